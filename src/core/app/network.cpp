/*
 * Builds one network from the parts the client lends it and runs the few actions that span several
 * of its subsystems. The constructor gives each subsystem its collaborators. Wiring that must
 * reach a later member or the network itself goes through lambdas capturing this, which find their
 * target only when called; shared parts are captured by reference. Once every member exists, the
 * body hands the connection's server features to the conversation registry and watches the
 * connection's state, to keep the caption and tell the client. The methods route URL opens, server
 * changes and queries through the connection, the conversation handle and typed text.
 */
#include "core/app/network.h"

#include "core/common/program_info.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_transfers.h"
#include "core/events/event_engine.h"
#include "core/ports/platform.h"
#include "core/settings/ignore_list.h"
#include "core/settings/notify_list.h"
#include "core/settings/settings.h"

namespace nalvo {

// Each subsystem gets its collaborators named where they are set. Some are made later in this
// list (the cycles between the connection and the handlers of its lines); they are only
// stored during construction and first used once the network is whole.
Network::Network(Parts parts)
    : m_id(parts.id),
      m_conversations(parts.registry, parts.id),
      m_timeouts(parts.platform.timers),
      m_raw(parts.platform.clock, parts.status, parts.programFolder),
      m_channelListPage(
          {.list = m_channelList,
           .connection = m_connection,
           .conversations = m_conversations,
           .favourites = parts.favourites,
           .joinchannel = [this](const std::string& channel) { m_typed.joinchannel(channel); },
           .programFolder = parts.programFolder}),
      m_requestPeers({.prompts = parts.platform.prompts,
                      .events = parts.events,
                      .dns = m_dns,
                      .ignore = parts.ignore,
                      .notify = parts.notify,
                      .network = parts.id}),
      m_requests({.conversations = m_conversations,
                  .clock = parts.platform.clock,
                  .settings = parts.settings,
                  .peers = m_requestPeers,
                  .sender = m_connection}),
      m_dns(parts.platform.hostLookup, m_requests, parts.raiseEvent),
      // The DCC sweeps run on every connected network's clock: each gives up what is older
      // than its limit, so a second turn in one interval finds nothing more to do.
      m_lagTimer(parts.platform.timers,
                 {.isonquery = [this] { m_notifyWatch.poll(); },
                  .expirerequests = [this] { m_requests.expirerequests(); },
                  .sweeppendingchats = [&chats = parts.dccChats] { chats.sweeppendingchats(); },
                  .sweeppendingresumes =
                      [&transfers = parts.dccTransfers] { transfers.sweeppendingresumes(); }}),
      m_peers({.conversations = m_conversations,
               .messages = m_messages,
               .numerics = m_numericReplies,
               .events = parts.events,
               .interpreter = m_interpreter,
               .ident = parts.ident,
               .raw = m_raw,
               .lagTimer = m_lagTimer,
               .requests = m_requests,
               .dns = m_dns,
               .dccChats = parts.dccChats,
               .dccChatRequests = parts.dccChatRequests,
               .dccTransfers = parts.dccTransfers,
               .fileServer = parts.fileServer,
               .notify = m_notifyWatch,
               .channelListPage = m_channelListPage,
               .sharedPartsHere = parts.id == kFirstNetwork}),
      m_connection({.sockets = parts.platform.sockets,
                    .hostLookup = parts.platform.hostLookup,
                    .timeouts = m_timeouts,
                    .prompts = parts.platform.prompts,
                    .status = parts.status,
                    .raw = m_raw,
                    .settings = parts.settings,
                    .serverTree = parts.serverTree,
                    .recent = parts.recent,
                    .peers = m_peers,
                    .timers = parts.platform.timers,
                    .clock = parts.platform.clock,
                    .jitter = parts.jitter,
                    .crypto = parts.platform.crypto,
                    .passwords = &parts.passwords}),
      m_requestReplies(m_requests, parts.raiseEvent),
      m_notifyWatch(
          {.list = parts.notify,
           .network = parts.id,
           .sender = m_connection,
           .networkName = [this] { return name(); },
           .announce = [this, seen = parts.watchedNickSeen](
                           const std::string& nick,
                           const std::string& text) { seen(m_id, nick, text); },
           .raiseEvent = [raise = parts.raiseEvent](
                             const std::string& event,
                             const std::string& nick) { raise(event, {nick}); },
           .radarquery = [this](const std::string& nick) { m_requests.radarquery(nick); },
           .sameNick = [this](std::string_view a,
                              std::string_view b) { return m_connection.features().same(a, b); },
           .monitorLimit = [this] { return m_connection.features().monitorLimit(); },
           .serverMessage =
               [this](const std::string& text) { m_conversations.servermessage(text); }}),
      m_numericPeers({.events = parts.events,
                      .messages = m_messages,
                      .replies = m_requestReplies,
                      .notify = m_notifyWatch,
                      .channelListPage = m_channelListPage}),
      m_numericReplies({.conversations = m_conversations,
                        .session = m_connection,
                        .channelList = m_channelList,
                        .peers = m_numericPeers,
                        .programFolder = parts.programFolder,
                        .clock = &parts.platform.clock}),
      m_typed({.conversations = m_conversations,
               .settings = parts.settings,
               .events = parts.events,
               .session = m_connection,
               .runcommand =
                   [this](Tpickeritem* record, ConversationClass classCode,
                          const std::string& target, const std::string& text) {
                       // m_interpreter is constructed after m_typed, so it is reached through this
                       // at call time rather than bound here; typed text may only run commands
                       // once the network is whole.
                       m_interpreter.runcommand(record, classCode, target, text);
                   },
               .writedccchat = [&chats = parts.dccChats](
                                   Tpickeritem& record,
                                   const std::string& bytes) { chats.writedccchat(record, bytes); },
               .confirm =
                   [&prompts = parts.platform.prompts](const std::string& question) {
                       // Each confirmation is asked under the program's caption as its title,
                       // whichever network asks it.
                       return prompts.confirm(std::string(kProgramCaption), question);
                   }}),
      m_interpreter(
          {.conversations = m_conversations,
           .settings = parts.settings,
           .aliases = parts.aliases,
           .requests = m_requests,
           .events = parts.events,
           .sounds = parts.sounds,
           .prompts = parts.platform.prompts,
           .launcher = parts.platform.launcher,
           .session = m_connection,
           .joinchannel = [this](const std::string& channel) { m_typed.joinchannel(channel); },
           .writedccchat = [&chats = parts.dccChats](
                               Tpickeritem& record,
                               const std::string& bytes) { chats.writedccchat(record, bytes); },
           .startdccchat = [id = parts.id, &chats = parts.dccChats](
                               const std::string& nick,
                               int /*theme*/) { chats.startdccchat(id, nick, false); },
           .sendfile = [id = parts.id, &transfers = parts.dccTransfers](
                           const std::string& nick, const std::string& file,
                           const std::string& folder,
                           int theme) { transfers.sendfile(id, nick, file, folder, theme); },
           .programFolder = parts.programFolder,
           .query = [this](const std::string& nick, const std::string& text) { query(nick, text); },
           .setAway =
               [this, &settings = parts.settings](bool away, const std::string& text) {
                   // A non-empty text replaces the away message in the shared settings, so every
                   // network and later sessions see it; an empty text keeps the previous message,
                   // and going back (away false) never touches it.
                   if (away && !text.empty()) settings.messages.away = text;
                   m_typed.setAway(away);
               },
           .ignore = [&ignore = parts.ignore](const std::string& nick,
                                              int minutes) { ignore.ignoreadd(nick, {}, minutes); },
           .unignore =
               [&ignore = parts.ignore](const std::string& nick) {
                   // rowOf gives a negative row for a nick that is not listed. For example, an
                   // unlisted nick gives -1: nothing is removed and false goes back, so the caller
                   // can report that the nick was not ignored.
                   const int row = ignore.rowOf(nick);
                   if (row >= 0) ignore.unignore(static_cast<std::size_t>(row));
                   return row >= 0;
               },
           .listChannels =
               [this](const std::string& filter) { m_channelListPage.listChannels(filter); },
           .connectServer = [this](const IrcUrl& server) { replaceServer(server); },
           .connectNetwork = parts.openNetwork}),
      m_messagePeers({.typed = m_typed,
                      .events = parts.events,
                      .sounds = parts.sounds,
                      .requests = m_requests,
                      .interpreter = m_interpreter,
                      .ignore = parts.ignore,
                      .flood = parts.flood,
                      .dccChats = parts.dccChats,
                      .dccChatRequests = parts.dccChatRequests,
                      .dccTransfers = parts.dccTransfers,
                      .fileServer = parts.fileServer,
                      .dccOffered = parts.dccOffered,
                      .networkName = [this] { return name(); },
                      .network = parts.id}),
      m_messages({.conversations = m_conversations,
                  .session = m_connection,
                  .settings = parts.settings,
                  .clock = parts.platform.clock,
                  .peers = m_messagePeers,
                  .programFolder = parts.programFolder}) {
    // This is done in the body because the connection and its features exist only once every
    // member is constructed; the registry gets the feature set under this network's id.
    parts.registry.useServerFeatures(m_id, m_connection.features());
    // Until its server names the network, the host it is connected to does.
    m_stateChanged = std::move(parts.stateChanged);
    // Runs on each state change: connecting, logged in and down.
    m_stateWatch = m_connection.stateChanged.connect([this] {
        // An empty network name means the server has not yet sent NETWORK=, so the picker row
        // shows the host. Once the name is known, the caption is no longer overwritten here.
        if (m_connection.features().network().empty())
            m_conversations.setCaption(m_connection.host());
        // The client's callback is optional and is checked on each call. It is moved in before the
        // watch is connected, so the first change already finds it.
        if (m_stateChanged) m_stateChanged();
    });
}

// The same fallback the state watch uses for the caption, so the row and name() agree. Before
// NETWORK= arrives, name() is the host; after it, the server's name, even if the host changes.
std::string Network::name() const {
    // Taken by reference, because the features object outlives this call; the result is copied
    // into the returned string.
    const std::string& named = m_connection.features().network();
    return named.empty() ? m_connection.host() : named;
}

void Network::connectToUrl(const IrcUrl& url) {
    // The user named the channel: it is shown when joined, like one joined by "/join".
    if (!url.channel.empty()) m_conversations.expectJoin(url.channel);
    // The whole URL goes to the connection; the expected join above was registered first, so a
    // join following the login is already known when it comes.
    m_connection.connectToUrl(url);
}

void Network::joinFromUrl(const IrcUrl& url) {
    // A link without a channel has nothing to do on a network that is already in use.
    if (url.channel.empty()) return;
    // Logged in: the join goes through typed text, the same path "/join" takes.
    if (m_connection.isLoggedIn()) {
        m_typed.joinchannel(url.channel);
        return;
    }
    // Not logged in yet: the channel is marked as expected and the join is left to the connection,
    // which sends it after the login.
    m_conversations.expectJoin(url.channel);
    m_connection.joinAfterLogin(url.channel);
}

void Network::replaceServer(const IrcUrl& url) {
    // Only a connection that reports it can be disconnected is dropped; an idle one goes straight
    // to the new server.
    if (m_connection.canDisconnect()) m_connection.Disconnect();
    // Reuses connectToUrl, so the new URL's channel is expected and shown when joined, like any
    // other connect.
    connectToUrl(url);
}

void Network::query(const std::string& nick, const std::string& text) {
    // The chat is opened or shown first, so the lookup below finds it. An empty text stops after
    // this, which is "/query nick" with no message.
    m_typed.startprivatechat(nick);
    if (text.empty()) return;
    // If no private chat is found for the nick after starting one, the text is dropped without
    // sending.
    if (Tpickeritem* chat = m_conversations.findprivate(nick))
        m_typed.sendtyped(*chat, ConversationClass::Private, text);
}

}  // namespace nalvo
