/*
 * Owns the picker's conversation records in picker order, and one place per network holding its
 * server features, caption and the channels the user asked to join. A record is made by create
 * with the next id and placed by insert next to its group. finishOpening then gives it a chat
 * view, theme and log, and it is announced through added. addline sends each line through the
 * decorator to the view and log and marks the row as having new text. Closing first moves the
 * display away, then stops the log, has the picker forget the record and removes it. The first
 * network's Server Msgs. is looked for only at index 1, where pickersetup puts it.
 */
#include "core/chat/conversation_registry.h"

#include "core/chat/network_conversations.h"
#include "core/chat/status_line.h"
#include "core/common/calendar.h"
#include "core/common/text.h"
#include "core/settings/settings.h"

#include <algorithm>
#include <stdexcept>

namespace nalvo {

namespace {

// System colours as themes store them: the platform's colour number in a negative value.
constexpr Colour systemColour(int number) {
    // The top bit makes the value negative, which Colour::isSystem reads as a system colour, while
    // the low bits keep the colour number.
    return Colour::fromThemeValue(static_cast<std::int32_t>(0x80000000u | number));
}
constexpr Colour kWindowText = systemColour(8);
constexpr Colour kButtonFace = systemColour(15);

// Channels the user may be joining at one time; older requests the server never confirmed go.
constexpr std::size_t kMaxExpected = 32;

// "Server Msgs." does not take themes: it keeps this look for the whole run.
ChatLook serverMessagesLook() {
    ChatLook look;
    look.backColor = kButtonFace;
    for (ChatStyleLook& style : look.styles) {
        style.fontName = "terminal";
        style.size = 9;
        style.color = kWindowText;
    }
    look.linkColor = Colour::rgb(29, 152, 6);
    look.textScaleX1 = 5;
    look.textScaleY1 = 5;
    look.textScaleX2 = 995;
    look.textScaleY2 = 995;
    return look;
}

ChatViewOptions viewOptions(const Settings& settings) {
    return {settings.desktop.nickColumn, settings.desktop.monospaceFont};
}

}  // namespace

// Only the first network's place exists at the start, with the classic features; each further
// network comes through addNetwork.
ConversationRegistry::ConversationRegistry(Parts parts)
    : m_parts(std::move(parts)),
      m_picker(*this),
      m_networks{
          {.id = kFirstNetwork, .features = &m_classicFeatures, .caption = {}, .expected = {}}} {}

ConversationRegistry::~ConversationRegistry() = default;

void ConversationRegistry::pickersetup() {
    // Removing from the back keeps the remaining indexes valid, and the picker forgets each record
    // before it goes.
    while (!m_items.empty()) {
        m_picker.forget(*m_items.back());
        remove(m_items.size() - 1);
    }
    struct Fixed {
        PickerKind kind;
        const char* caption;
        const char* key;
    };
    static constexpr Fixed kFixed[] = {
        {PickerKind::Settings, "Settings", "Settings"},
        {PickerKind::ServerMessages, "Server Msgs.", "Server Msgs."},
        {PickerKind::PublicChat, "Public Chat", "Public Chat"},
        {PickerKind::PrivateChat, "Private Chat", "Private Chat"},
        {PickerKind::DccChat, "DCC Chat", "DCC Chat"},
        {PickerKind::Files, "Files", "Filest"},
    };
    // The fixed entries are added in this order, so Settings is index 0 and Server Msgs. is index
    // 1, where serverMessages looks for the first network's record.
    for (const Fixed& fixed : kFixed) {
        std::unique_ptr<Tpickeritem> record =
            create(fixed.kind, ConversationClass::Fixed, fixed.caption);
        record->key = fixed.key;
        // Of the fixed entries, only Server Msgs. gets a chat view, and it gets the fixed look
        // rather than a theme.
        if (fixed.kind == PickerKind::ServerMessages) {
            record->chatview = std::make_unique<Tchattext>(m_parts.measurer);
            record->chatview->setOptions(viewOptions(m_parts.settings));
            record->chatview->applyLook(serverMessagesLook());
        }
        m_items.push_back(std::move(record));
        added(*m_items.back());
    }
    // The further networks' Server Msgs. records went in the loop above, so their places and the
    // first network's caption are dropped with them.
    m_networks.resize(1);
    m_networks.front().caption.clear();
    m_picker.reset();
}

void ConversationRegistry::addNetwork(NetworkId network, const std::string& caption) {
    // The first network and a network already added are ignored, so no network gets a second
    // Server Msgs. row.
    if (network == kFirstNetwork || findNetwork(network)) return;
    m_networks.push_back(
        {.id = network, .features = &m_classicFeatures, .caption = caption, .expected = {}});
    // A further network's Server Msgs. goes at the end of the list and is named by the network's
    // caption; that network's conversations are later inserted after it.
    std::unique_ptr<Tpickeritem> record =
        create(PickerKind::ServerMessages, ConversationClass::Fixed, caption);
    record->key = "Server Msgs.";
    record->network = network;
    record->chatview = std::make_unique<Tchattext>(m_parts.measurer);
    record->chatview->setOptions(viewOptions(m_parts.settings));
    record->chatview->applyLook(serverMessagesLook());
    m_items.push_back(std::move(record));
    added(*m_items.back());
    // Once a second network exists, the first network's entry shows its own caption instead of
    // "Server Msgs.".
    captionFirstNetwork();
    m_picker.repaintNeeded();
}

void ConversationRegistry::removeNetwork(NetworkId network) {
    if (network == kFirstNetwork || !findNetwork(network)) return;
    // The place must still exist here, because closeNetwork calls place(), which throws for an
    // unknown network; it is erased last.
    closeNetwork(network);
    if (Tpickeritem* server = serverMessages(network)) closeconversation(*server, false);
    std::erase_if(m_networks, [network](const NetworkPlace& place) { return place.id == network; });
    captionFirstNetwork();
}

void ConversationRegistry::setNetworkCaption(NetworkId network, const std::string& caption) {
    NetworkPlace* where = const_cast<NetworkPlace*>(findNetwork(network));
    // An unknown network or an empty caption leaves everything as it was.
    if (!where || caption.empty()) return;
    where->caption = caption;
    if (network == kFirstNetwork) {
        captionFirstNetwork();
        return;
    }
    Tpickeritem* server = serverMessages(network);
    if (!server || server->name == caption) return;
    server->name = caption;
    rowChanged(server->id());
    m_picker.repaintNeeded();
}

// Two further networks of one name (two logins to one network) must not write one file: the
// later one's folder carries its number.
std::string ConversationRegistry::logFolder(NetworkId network) const {
    // Example: if networks 2 and 3 both have the caption "Net", network 2 keeps "Net" and network
    // 3 gets "Net-3". The first network is skipped, since its logs take no network folder.
    const NetworkPlace& where = place(network);
    for (const NetworkPlace& other : m_networks)
        if (other.id != kFirstNetwork && other.id < network && other.caption == where.caption)
            return where.caption + "-" + std::to_string(network);
    return where.caption;
}

void ConversationRegistry::captionFirstNetwork() {
    Tpickeritem* server = serverMessages(kFirstNetwork);
    if (!server) return;
    const std::string& name = m_networks.front().caption;
    // With one network the row reads "Server Msgs."; with two networks and a first caption "Net"
    // it reads "Net"; an empty caption keeps "Server Msgs.".
    const std::string caption = m_networks.size() > 1 && !name.empty() ? name : "Server Msgs.";
    if (server->name == caption) return;
    server->name = caption;
    rowChanged(server->id());
    m_picker.repaintNeeded();
}

NetworkConversations ConversationRegistry::network(NetworkId network) {
    return NetworkConversations(*this, network);
}

const ConversationRegistry::NetworkPlace* ConversationRegistry::findNetwork(
    NetworkId network) const {
    for (const NetworkPlace& place : m_networks)
        if (place.id == network) return &place;
    return nullptr;
}

ConversationRegistry::NetworkPlace& ConversationRegistry::place(NetworkId network) {
    for (NetworkPlace& place : m_networks)
        if (place.id == network) return place;
    // A network's handlers only run while it is there; anything else is a wiring fault.
    throw std::logic_error("No conversations for network " + std::to_string(network));
}

const ConversationRegistry::NetworkPlace& ConversationRegistry::place(NetworkId network) const {
    // The const form reuses the other one, so it also throws for an unknown network.
    return const_cast<ConversationRegistry*>(this)->place(network);
}

void ConversationRegistry::useServerFeatures(NetworkId network, const ServerFeatures& features) {
    place(network).features = &features;
}

const ServerFeatures& ConversationRegistry::serverFeatures(NetworkId network) const {
    const NetworkPlace* found = findNetwork(network);
    // An unknown network falls back to the classic features, so the finders can still compare
    // names.
    return found ? *found->features : m_classicFeatures;
}

std::unique_ptr<Tpickeritem> ConversationRegistry::create(PickerKind kind,
                                                          ConversationClass classCode,
                                                          const std::string& name) {
    // Each record takes the next value of m_lastId, so a closed record's id is not handed to a
    // later record while the counter rises.
    return std::make_unique<Tpickeritem>(++m_lastId, kind, classCode, name, m_parts.clock,
                                         m_parts.status, m_parts.programFolder);
}

Tpickeritem& ConversationRegistry::insert(std::unique_ptr<Tpickeritem> record,
                                          std::initializer_list<PickerKind> after) {
    // Searching from the end, the record goes after the last record of its own network whose kind
    // is its own or one of the `after` kinds, or at the end when none is found. Example: a
    // first-network channel lands after the last open channel, or right after "Public Chat" when
    // none is open.
    std::size_t at = m_items.size();
    for (std::size_t i = m_items.size(); i-- > 0;) {
        const Tpickeritem& item = *m_items[i];
        if (item.network != record->network) continue;
        if (item.kind == record->kind || std::ranges::find(after, item.kind) != after.end()) {
            at = i + 1;
            break;
        }
    }
    return **m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
}

Tpickeritem& ConversationRegistry::openchannel(NetworkId network, const std::string& name) {
    const NetworkPlace& where = place(network);
    std::unique_ptr<Tpickeritem> made =
        create(PickerKind::Channel, ConversationClass::Channel, name);
    made->network = network;
    made->channel = name;
    made->title = name + ": ";
    made->nicklist = std::make_unique<NickList>();
    made->nicklist->useFeatures(where.features);
    made->hidejoins = made->hideparts = made->hidequits = m_parts.settings.misc.hideTraffic;
    // The first network's channels follow "Public Chat"; a further network's channels follow its
    // own Server Msgs. or its last channel.
    Tpickeritem& record = network == kFirstNetwork
                              ? insert(std::move(made), {PickerKind::PublicChat})
                              : insert(std::move(made), {PickerKind::ServerMessages});
    finishOpening(record, ConversationLog::Kind::Channel);
    // A channel the user asked to join is shown at once; one joined without a request opens hidden
    // and marked as having new text.
    if (takeExpected(network, name)) show(record);
    return record;
}

void ConversationRegistry::expectJoin(NetworkId network, std::string_view channels) {
    NetworkPlace& where = place(network);
    channels = trimBlanks(channels);
    // Example: "#a,#b key" keeps "#a,#b", which the loop splits into "#a" and "#b".
    channels = channels.substr(0, channels.find(' '));  // a key may follow the names
    while (!channels.empty()) {
        const std::size_t comma = channels.find(',');
        const std::string_view name = channels.substr(0, comma);
        // Names are folded by the network's features, so takeExpected matches the server's
        // spelling of the same name; empty names from ",," are skipped.
        if (!name.empty()) where.expected.push_back(where.features->fold(name));
        // Beyond 32 waiting names the oldest is dropped, so requests the server never answers
        // cannot grow the queue without end.
        if (where.expected.size() > kMaxExpected) where.expected.pop_front();
        if (comma == std::string_view::npos) break;
        channels.remove_prefix(comma + 1);
    }
}

bool ConversationRegistry::takeExpected(NetworkId network, std::string_view channel) {
    NetworkPlace& where = place(network);
    const std::string name = where.features->fold(channel);
    for (auto it = where.expected.begin(); it != where.expected.end(); ++it) {
        if (*it == name) {
            where.expected.erase(it);
            return true;
        }
    }
    return false;
}

void ConversationRegistry::show(Tpickeritem& record) {
    const int index = indexOf(record);
    // Showing goes through the picker's left click, as if the user had picked the row; a record
    // not in the list is ignored.
    if (index >= 0) m_picker.leftClick(static_cast<std::size_t>(index));
}

Tpickeritem& ConversationRegistry::openprivate(NetworkId network, const std::string& nick,
                                               const std::string& address) {
    // place() throws for an unknown network, so no private chat is made for one.
    place(network);  // a network that is not there has no conversations
    std::unique_ptr<Tpickeritem> made =
        create(PickerKind::Private, ConversationClass::Private, nick);
    made->network = network;
    made->nick = nick;
    made->address = address;
    made->title = "Private Chat with " + nick;
    Tpickeritem& record =
        network == kFirstNetwork
            ? insert(std::move(made), {PickerKind::PrivateChat})
            : insert(std::move(made), {PickerKind::Channel, PickerKind::ServerMessages});
    finishOpening(record, ConversationLog::Kind::PrivateChat);
    return record;
}

Tpickeritem& ConversationRegistry::opendccchat(NetworkId network, const std::string& nick,
                                               const std::string& host) {
    std::unique_ptr<Tpickeritem> made = create(PickerKind::Dcc, ConversationClass::Dcc, nick);
    made->network = network;
    made->nick = nick;
    made->address = host;
    made->title = "DCC Chat with " + nick;
    made->dccSide = DccSide::Connecting;
    // The first network's chats are under "DCC Chat"; a further network's end its group.
    Tpickeritem& record = network == kFirstNetwork
                              ? insert(std::move(made), {PickerKind::DccChat})
                              : insert(std::move(made), {PickerKind::Private, PickerKind::Channel,
                                                         PickerKind::ServerMessages});
    finishOpening(record, ConversationLog::Kind::DccChat);
    return record;
}

Tpickeritem& ConversationRegistry::opendccchatlisten(NetworkId network, const std::string& nick,
                                                     const std::string& host) {
    Tpickeritem& record = opendccchat(network, nick, host);
    // The record is made as connecting by opendccchat and only then switched to listening.
    record.dccSide = DccSide::Listening;
    return record;
}

void ConversationRegistry::finishOpening(Tpickeritem& record, ConversationLog::Kind logKind) {
    record.chatview = std::make_unique<Tchattext>(m_parts.measurer);
    record.chatview->setOptions(viewOptions(m_parts.settings));
    // The theme comes before the first line and before the pane that shows it.
    if (m_dress) m_dress(record);
    // Every new conversation starts hidden, marked as having new text, inactive, with sound on and
    // with no operator or voice status.
    record.pickerstate = RowState::Hidden;
    record.newtext = true;
    record.active = false;
    record.soundon = true;
    record.mystatus = MyStatus::Slime;
    // Only a further network's log goes to its own folder, named by logFolder; the first network's
    // logs stay directly in "logs".
    if (record.network != kFirstNetwork) record.log.setNetworkFolder(logFolder(record.network));
    if (m_parts.settings.misc.autoLog) record.log.start(logKind, record.name);
    // Listeners hear of the record only once it has its view, theme and log.
    added(record);
    m_picker.repaintNeeded();
}

Tpickeritem* ConversationRegistry::findchannel(NetworkId network, std::string_view name) const {
    const ServerFeatures& features = serverFeatures(network);
    for (const auto& record : m_items)
        if (record->network == network && record->classCode == ConversationClass::Channel &&
            features.same(record->channel, name))
            return record.get();
    return nullptr;
}

Tpickeritem* ConversationRegistry::findprivate(NetworkId network, std::string_view nick) const {
    const ServerFeatures& features = serverFeatures(network);
    for (const auto& record : m_items)
        if (record->network == network && record->classCode == ConversationClass::Private &&
            features.same(record->nick, nick))
            return record.get();
    return nullptr;
}

Tpickeritem* ConversationRegistry::findbyview(const Tchattext* chatview) const {
    // Most fixed records hold a null view, so a null argument would otherwise match "Settings".
    if (!chatview) return nullptr;
    for (const auto& record : m_items)
        if (record->chatview.get() == chatview) return record.get();
    return nullptr;
}

Tpickeritem* ConversationRegistry::findbypanel(std::uint64_t id) const {
    for (const auto& record : m_items)
        if (record->id() == id) return record.get();
    return nullptr;
}

int ConversationRegistry::indexOf(const Tpickeritem& record) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &record) return static_cast<int>(i);
    return -1;
}

Tpickeritem* ConversationRegistry::serverMessages(NetworkId network) const {
    if (network == kFirstNetwork) {
        // Only index 1 is checked for the first network; a list that pickersetup has not filled
        // yields none.
        if (m_items.size() < 2 || m_items[1]->kind != PickerKind::ServerMessages) return nullptr;
        return m_items[1].get();
    }
    for (const auto& record : m_items)
        if (record->network == network && record->kind == PickerKind::ServerMessages)
            return record.get();
    return nullptr;
}

std::vector<Tpickeritem*> ConversationRegistry::records(NetworkId network) const {
    std::vector<Tpickeritem*> found;
    // The network's Server Msgs. comes first, then its other conversations in list order; fixed
    // records are left out.
    if (Tpickeritem* server = serverMessages(network)) found.push_back(server);
    for (const auto& record : m_items)
        if (record->network == network && record->kind != PickerKind::ServerMessages &&
            !record->isFixed())
            found.push_back(record.get());
    return found;
}

void ConversationRegistry::addline(Tpickeritem& record, std::string_view text, TextStyle style) {
    DecoratedLine line;
    if (m_decorate) {
        line = m_decorate(record, text, style);
    } else {
        // Without a decorator, the line is shown and logged exactly as given.
        line.text = std::string(text);
        line.shown = line.logged = line.text;
    }
    // Each switch between replayed history and live lines adds one marker line, "history" or
    // "now", to the view.
    if (line.replayed != record.inhistory) {
        record.inhistory = line.replayed;
        if (record.chatview)
            record.chatview->addline(TextStyle::Server,
                                     line.replayed ? "\u2014 history \u2014" : "\u2014 now \u2014");
    }
    if (record.chatview) record.chatview->addline(style, line.shown, line.head);
    // The log receives the logged form of the line, which the decorator may make different from
    // the shown one.
    record.log.write(line.logged);
    // History was there before; only news makes the row bold.
    const bool marks = !record.active && !record.newtext && !line.replayed;
    if (marks) record.newtext = true;
    // lineAdded runs for every line, even when the row needs no repaint.
    lineAdded(record, line);
    if (!marks) return;
    rowChanged(record.id());
    m_picker.repaintNeeded();
}

void ConversationRegistry::applyViewOptions() {
    const ChatViewOptions options = viewOptions(m_parts.settings);
    for (const auto& record : m_items)
        if (record->chatview) record->chatview->setOptions(options);
}

void ConversationRegistry::servermessage(NetworkId network, std::string_view text) {
    // A network without a Server Msgs. record drops the message.
    if (Tpickeritem* record = serverMessages(network)) addline(*record, text, TextStyle::Other);
}

void ConversationRegistry::statusline(const std::string& text) {
    m_parts.status.add(text);
}

void ConversationRegistry::setTitle(Tpickeritem& record, std::string title) {
    record.title = std::move(title);
    rowChanged(record.id());
}

void ConversationRegistry::startLogging(Tpickeritem& record) {
    // Fixed records match none of the three classes and are never logged from here.
    if (record.classCode == ConversationClass::Channel)
        record.log.start(ConversationLog::Kind::Channel, record.channel);
    else if (record.classCode == ConversationClass::Private)
        record.log.start(ConversationLog::Kind::PrivateChat, record.nick);
    else if (record.classCode == ConversationClass::Dcc)
        record.log.start(ConversationLog::Kind::DccChat, record.nick);
}

void ConversationRegistry::stopLogging(Tpickeritem& record) {
    record.log.stop();
}

void ConversationRegistry::closeconversation(Tpickeritem& record, bool quitting) {
    const std::uint64_t id = record.id();
    // When quitting, the display is left as it is; otherwise it first moves away from the closing
    // row.
    if (!quitting) {
        const int index = indexOf(record);
        if (index < 0) return;
        const auto row = static_cast<std::size_t>(index);
        // The neighbours are the rows listed: a folded group's rows are passed over.
        const std::vector<std::size_t> listed = m_picker.rows();
        // The listed rows are sorted, so upper_bound gives the first listed row below the closing
        // one and lower_bound the first at or below it; prev of that is the listed row just above.
        const auto after = std::ranges::upper_bound(listed, row);
        const auto before = std::ranges::lower_bound(listed, row);
        // A tile goes through the picker's right click. The top row hands the display to the next
        // listed row, or to row + 1 when none follows. Any other row hands it to the listed row
        // above, so with listed {0,1,4,5}, closing 4 shows 1.
        if (record.isTile())
            m_picker.rightClick(row);
        else if (row == m_picker.topRow())
            m_picker.leftClick(after != listed.end() ? *after : row + 1);
        else if (before != listed.begin())
            m_picker.leftClick(*std::prev(before));
    }
    // Moving the display lets listeners run; the record may have gone meanwhile.
    Tpickeritem* closing = findbypanel(id);
    if (!closing) return;
    // The footer is written before the record leaves the list, while it is still alive.
    closing->log.stop();
    m_picker.forget(*closing);
    const int index = indexOf(*closing);
    if (index >= 0) remove(static_cast<std::size_t>(index));
    // The picker is reset after removal, since the indexes of the later rows have shifted by one.
    m_picker.reset();
}

// The fixed entries have no channel or nick, nor do chats a channel or channels a nick: an
// empty name from a mangled line must not close "Settings" or "Server Msgs." or a chat.
void ConversationRegistry::closechannel(NetworkId network, std::string_view name) {
    if (name.empty()) return;
    const ServerFeatures& features = serverFeatures(network);
    for (const auto& record : m_items) {
        // Records of the network are matched on their channel field through features.same; the
        // first match is closed and the search ends.
        if (record->network == network && !record->isFixed() &&
            features.same(record->channel, name)) {
            closeconversation(*record, false);
            return;
        }
    }
}

void ConversationRegistry::closeprivate(NetworkId network, std::string_view nick) {
    if (nick.empty()) return;
    const ServerFeatures& features = serverFeatures(network);
    for (const auto& record : m_items) {
        // The first record of the network whose nick field matches is closed, whatever its class,
        // and the search ends.
        if (record->network == network && !record->isFixed() && features.same(record->nick, nick)) {
            closeconversation(*record, false);
            return;
        }
    }
}

// The chat's connection goes with its conversation (DCC chat follows `removed`); the file
// server's slot is released here once the file server is part of the client.
void ConversationRegistry::closedccchat(std::string_view nick) {
    for (const auto& record : m_items) {
        // Only DCC records are tested, on every network, each compared by its own network's rules;
        // the first match is closed.
        if (record->dccSide != DccSide::None &&
            serverFeatures(record->network).same(record->nick, nick)) {
            closeconversation(*record, false);
            return;
        }
    }
}

void ConversationRegistry::closeall(FixedEntries fixed) {
    // The joins the user asked for went with the connections.
    for (NetworkPlace& where : m_networks)
        where.expected.clear();
    for (std::size_t i = m_items.size(); i-- > 0;) {
        if (i >= m_items.size()) continue;  // closing let listeners remove more
        // A non-fixed record is closed as in quitting, without moving the display; a fixed record
        // goes only under Remove, without closing, by being forgotten and removed.
        if (!m_items[i]->isFixed()) {
            closeconversation(*m_items[i], true);
        } else if (fixed == FixedEntries::Remove) {
            m_picker.forget(*m_items[i]);
            remove(i);
        }
    }
    if (fixed == FixedEntries::Remove) {
        // With the fixed entries gone, only the first network's place is kept.
        m_networks.resize(1);
        m_picker.reset();
    }
}

void ConversationRegistry::closeNetwork(NetworkId network) {
    place(network).expected.clear();  // the joins the user asked for went with the connection
    for (std::size_t i = m_items.size(); i-- > 0;) {
        if (i >= m_items.size()) continue;  // closing let listeners remove more
        // Fixed records, including the network's own Server Msgs., stay here; removeNetwork closes
        // that one itself.
        if (m_items[i]->network == network && !m_items[i]->isFixed())
            closeconversation(*m_items[i], true);
    }
}

// The record stays alive while `removed` runs, so a widget may still detach from its models.
void ConversationRegistry::remove(std::size_t index) {
    std::unique_ptr<Tpickeritem> record = std::move(m_items[index]);
    // The record leaves the list before `removed` runs, so listeners already see the list without
    // it.
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    removed(record->id());
}

}  // namespace nalvo
