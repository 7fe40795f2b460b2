#include "core/app/network_in_view.h"

#include "core/app/nalvo_client.h"
#include "core/chat/conversation_keys.h"

namespace nalvo {

namespace {

std::string stateWords(const IrcConnection& connection) {
    switch (connection.state()) {
        case ConnectionState::LookingUp:
        case ConnectionState::Connecting:
            return "connecting";
        case ConnectionState::Registering:
        case ConnectionState::Registered:
            return "logging in";
        case ConnectionState::LoggedIn:
            return "connected";
        default:
            return connection.reconnectPending() ? "reconnecting" : "not connected";
    }
}

// A network being closed leaves the conversations before the client's list of networks: the
// row renamed on its way out is to read as the only network's.
bool severalNetworks(NalvoClient& client) {
    std::size_t open = 0;
    for (std::size_t i = 0; i < client.networkCount(); ++i)
        if (client.conversations().hasNetwork(client.networkAt(i).id())) ++open;
    return open > 1;
}

}  // namespace

NetworkInView::NetworkInView(NalvoClient& client) : m_client(client) {
    ConversationRegistry& conversations = client.conversations();
    m_displayChanged = conversations.picker().displayChanged.connect([this] {
        const Tpickeritem* shown = displayedConversation(m_client.conversations());
        if (shown && shown->chatview) follow(m_client.networkOf(*shown).id());
    });
    // A network's row takes its name, and opening or closing a network renames the first.
    m_rowChanged = conversations.rowChanged.connect([this](std::uint64_t id) {
        const Tpickeritem* row = m_client.conversations().findbypanel(id);
        if (row && row->kind == PickerKind::ServerMessages) refresh();
    });
    m_removed = conversations.removed.connect([this](std::uint64_t) {
        if (!m_client.findNetwork(m_id) || !m_client.conversations().serverMessages(m_id))
            follow(kFirstNetwork);
        refresh();
    });
    watchConnection();
    refresh();
}

Network& NetworkInView::network() const {
    Network* network = m_client.findNetwork(m_id);
    return network ? *network : m_client.firstNetwork();
}

std::string NetworkInView::name() const {
    const Tpickeritem* row = m_client.conversations().serverMessages(m_id);
    if (!severalNetworks(m_client) || !row || network().connection().host().empty()) return {};
    return row->name;
}

std::string NetworkInView::windowTitle() const {
    const std::string named = name();
    return named.empty() ? m_client.caption() : m_client.caption() + " - " + named;
}

std::string NetworkInView::connectionText() const {
    const std::string named = name();
    return named.empty() ? std::string() : named + ": " + stateWords(network().connection());
}

void NetworkInView::follow(NetworkId id) {
    if (id == m_id) return;
    m_id = id;
    watchConnection();
    refresh();
    connectionChanged();
}

void NetworkInView::watchConnection() {
    m_stateChanged = network().connection().stateChanged.connect([this] {
        refresh();
        connectionChanged();
    });
}

void NetworkInView::refresh() {
    std::string title = windowTitle();
    std::string text = connectionText();
    if (title == m_title && text == m_connectionText) return;
    m_title = std::move(title);
    m_connectionText = std::move(text);
    changed();
}

}  // namespace nalvo
