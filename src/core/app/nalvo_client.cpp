/*
 * Builds and runs the client. NalvoClient owns the parts every network shares: conversations,
 * themes, DCC chats and transfers, ignore, flood and notify lists, file server, links, scripts and
 * menus. It also holds a list of Network objects, each built from networkParts with those shared
 * parts. Callbacks handed to the parts find the network of a conversation record or network id and
 * fall back to the first network, which exists from construction and is never closed. startUp
 * loads settings, lists and scripts in a fixed order and then starts auto-saving; shutDown stops
 * it, closes the connections and saves. Closed networks are parked until a zero-delay timer
 * destroys them.
 */
#include "core/app/nalvo_client.h"

#include "core/common/calendar.h"

#include "core/app/program_folder.h"

#include "core/common/program_info.h"
#include "core/common/text.h"
#include "core/net/irc_url.h"
#include "core/net/port_selection.h"
#include "core/scripts/placeholders.h"
#include "core/settings/ini_file.h"
#include "core/settings/server_passwords.h"
#include "core/settings/settings_store.h"

#include <algorithm>
#include <random>

namespace nalvo {

namespace {

// Spreads the reconnect attempts of many clients over a few seconds.
std::function<double()> randomFraction() {
    // The engine sits in a shared_ptr so the copied std::function keeps it alive; seeded once, it
    // yields a new fraction in [0, 1) on each call.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace

// Every subsystem gets the collaborators it needs in its constructor, each named where it is
// set. Some of them are made later in this list (the cycles between the connection and the
// handlers of its lines); they are only stored during construction and first used once the
// client is whole. A subsystem refuses to be built with a link left unset.
NalvoClient::NalvoClient(Platform& platform, std::filesystem::path programFolder)
    : m_platform(platform),
      m_programFolder(std::move(programFolder)),
      m_settings(defaultSettings(m_programFolder)),
      m_conversations({.measurer = platform.measurer,
                       .clock = platform.clock,
                       .status = m_statusLine,
                       .settings = m_settings,
                       .programFolder = m_programFolder}),
      m_networks(firstNetworkOnly()),
      m_themes({.measurer = platform.measurer,
                .status = m_statusLine,
                .settings = m_settings,
                .conversations = m_conversations,
                .programFolder = m_programFolder}),
      m_themeEditor(m_themes, m_settings, platform.prompts),
      m_dccChats({.sockets = platform.sockets,
                  .clock = platform.clock,
                  .timers = platform.timers,
                  .conversations = m_conversations,
                  .events = m_events,
                  .networks = *this,
                  .settings = m_settings,
                  .formatLine =
                      [this](Tpickeritem& record, const std::string& line) {
                          // networkOf falls back to the first network when the record's network is
                          // gone, so the line is still formatted.
                          return networkOf(record).messages().FormatDccChatLine(record, line);
                      }}),
      m_dccChatRequests({.chats = m_dccChats,
                         .prompts = platform.prompts,
                         .networks = *this,
                         .settings = m_settings,
                         .ignoreUser =
                             [this](const std::string& nick, const std::string& userHost) {
                                 m_ignore.ignoreadd(nick, userHost, -1);
                             }}),
      m_dccTransfers({.networks = *this,
                      .sockets = platform.sockets,
                      .timers = platform.timers,
                      .clock = platform.clock,
                      .status = m_statusLine,
                      .events = m_events,
                      .prompts = platform.prompts,
                      .launcher = platform.launcher,
                      .settings = m_settings,
                      .programFolder = m_programFolder,
                      .chatPorts = [this] { return m_dccChats.usedPorts(); },
                      .ignoreadd =
                          [this](const std::string& nick, const std::string& address) {
                              m_ignore.ignoreadd(nick, address, -1);
                          }}),
      m_ignore({.stored = m_settings.ignore,
                .timers = platform.timers,
                .statusline = [this](const std::string& text) { m_conversations.statusline(text); },
                .raiseEvent =
                    [this](const std::string& name, const std::string& nick,
                           const std::string& address) {
                        // Ignore events reach scripts as client-wide events, with the nick and
                        // address as their values.
                        raiseEvent(name, {nick, address});
                    },
                .sameNick =
                    [this](std::string_view a, std::string_view b) {
                        // Nicknames are compared by the first network's server rules, whatever
                        // network the ignore entry came from.
                        return firstNetwork().connection().features().same(a, b);
                    },
                .askNetwork =
                    [this](const std::string& nick, const std::string& network) {
                        return m_networkQuestion.ask(nick, network);
                    }}),
      m_flood({.clock = platform.clock,
               .stored = m_settings.ignore,
               .ignore = m_ignore,
               .statusline = [this](const std::string& text) { m_conversations.statusline(text); },
               .raiseEvent =
                   [this](const std::string& name, const std::string& nick,
                          const std::string& address) {
                       raiseEvent(name, {nick, address});
                   },
               .currentNickname =
                   [this](NetworkId network) {
                       // The id of a closed or unknown network lands on the first network instead
                       // of failing.
                       return networkOrFirst(network).connection().currentNickname();
                   },
               .nextNickname =
                   [this](NetworkId network, const std::string& nick) {
                       return networkOrFirst(network).connection().NextNickname(nick);
                   },
               .changeNickname =
                   [this](NetworkId network, const std::string& nick) {
                       networkOrFirst(network).connection().ChangeNickname(nick);
                   },
               .isChannel =
                   [this](NetworkId network, const std::string& target) {
                       return networkOrFirst(network).connection().features().isChannel(target);
                   }}),
      m_notify({.stored = m_settings.notify}),
      m_notifyEditor({.list = m_notify,
                      .prompts = platform.prompts,
                      .radarquery =
                          [this](NetworkId network, const std::string& nick) {
                              networkOrFirst(network).requests().radarquery(nick);
                          },
                      .startprivatechat =
                          [this](NetworkId network, const std::string& nick) {
                              networkOrFirst(network).typed().startprivatechat(nick);
                          },
                      .startdccchat =
                          [this](NetworkId network, const std::string& nick) {
                              m_dccChats.startdccchat(network, nick, false);
                          },
                      .askNetwork =
                          [this](const std::string& nick, const std::string& network) {
                              return m_networkQuestion.ask(nick, network);
                          }}),
      m_fileServer({.conversations = m_conversations,
                    .networks = *this,
                    .chats = m_dccChats,
                    .transfers = m_dccTransfers,
                    .timers = platform.timers,
                    .clock = platform.clock,
                    .settings = m_settings,
                    .programFolder = m_programFolder}),
      m_ident({.sockets = platform.sockets, .status = m_statusLine, .settings = m_settings}),
      m_eventSounds(platform.sound, m_settings.sound, m_programFolder),
      m_links(
          {.conversations = m_conversations,
           .settings = m_settings,
           .launcher = platform.launcher,
           .connection = firstNetwork().connection(),
           .sessionOf = [this](const Tpickeritem& record) -> IrcSession& {
               return networkOf(record).connection();
           },
           .prompts = platform.prompts,
           .dccChats = m_dccChats,
           .joinchannel =
               [this](const std::string& channel) { firstNetwork().typed().joinchannel(channel); },
           .programFolder = m_programFolder}),
      m_scriptEngine({.conversations = m_conversations,
                      .sessionOf = [this](NetworkId network) -> IrcSession& {
                          return networkOrFirst(network).connection();
                      },
                      .clock = platform.clock,
                      .statusLine = m_statusLine,
                      .activeobjects = [this]() -> const std::vector<ActiveObject>& {
                          // Each call reads the active objects from m_scripts as they are at that
                          // moment.
                          return m_scripts.activeobjects();
                      },
                      .sendfile =
                          [this](NetworkId network, const std::string& nick,
                                 const std::string& file, const std::string& folder) {
                              // Sends started from scripts pass theme 0; the menu passes its own
                              // theme.
                              m_dccTransfers.sendfile(network, nick, file, folder, 0);
                          },
                      .kickban =
                          [this](const std::string& nick, std::uint64_t conversation) {
                              // The panel id may name no conversation; the whois then goes through
                              // the first network with a null record.
                              Tpickeritem* record = m_conversations.findbypanel(conversation);
                              Network& network = record ? networkOf(*record) : firstNetwork();
                              network.requests().requestwhois(nick, RequestPurpose::Kickban,
                                                              record);
                          }}),
      m_menu({.conversations = m_conversations,
              .sessionOf = [this](const Tpickeritem& record) -> IrcSession& {
                  return networkOf(record).connection();
              },
              .requestsOf = [this](const Tpickeritem& record) -> PendingRequests& {
                  return networkOf(record).requests();
              },
              .prompts = platform.prompts,
              .themes = m_themes,
              .settings = m_settings,
              .mods = m_menuMods,
              .leave = [this](Tpickeritem& record) { networkOf(record).commands().leave(record); },
              .runcommand =
                  [this](Tpickeritem* record, ConversationClass classCode,
                         const std::string& target, const std::string& line) {
                      // A command with no record runs on the first network.
                      Network& network = record ? networkOf(*record) : firstNetwork();
                      network.commands().runcommand(record, classCode, target, line);
                  },
              .startprivatechat =
                  [this](const Tpickeritem& from, const std::string& nick) {
                      networkOf(from).typed().startprivatechat(nick);
                  },
              .startdccchat =
                  [this](const Tpickeritem& from, const std::string& nick) {
                      // The DCC chat opens on the network of the conversation it was asked from.
                      m_dccChats.startdccchat(from.network, nick, false);
                  },
              .sendfile =
                  [this](const Tpickeritem& from, const std::string& nick, const std::string& file,
                         const std::string& folder, int theme) {
                      m_dccTransfers.sendfile(from.network, nick, file, folder, theme);
                  },
              .playSound =
                  [this](const std::string& path) { m_eventSounds.PlaySoundFile(true, path); },
              .expandplaceholders =
                  [](const std::string& text, const std::string& nick, const std::string& me,
                     const std::string& channel) {
                      // The fourth placeholder value is always kNoWord here; menu items get the
                      // nick, own nick and channel.
                      return expandplaceholders(text, {nick, me, channel, kNoWord});
                  },
              .programFolder = m_programFolder}) {
    // Together with .chatPorts above, each DCC part can ask for the ports the other is using.
    m_dccChats.setTransferPorts([this] { return m_dccTransfers.usedPorts(); });
    // From here on script objects receive raised events; the destructor clears this first.
    m_events.setListener(&m_scriptEngine);
    m_conversations.setDresser([this](Tpickeritem& record) { m_themes.dress(record); });
    // Each line shown passes through the line decorator, together with the server time and replay
    // flag of the line being handled.
    m_conversations.setDecorator(
        [this](const Tpickeritem& record, std::string_view text, TextStyle style) {
            // A line that carried the server's own time is stamped with that time.
            const std::optional<std::int64_t> serverTime = m_conversations.lineTime();
            if (serverTime)
                m_lineDecorator.setLineTime(localTimeOf(m_platform.clock, *serverTime / 1000));
            m_lineDecorator.setLineReplayed(m_conversations.lineReplayed());
            DecoratedLine line = m_lineDecorator.decorate(record, text, style);
            // Both are reset after the line, so the next line, which may carry no server time, is
            // not stamped with this one's.
            m_lineDecorator.setLineTime(std::nullopt);
            m_lineDecorator.setLineReplayed(false);
            return line;
        });
    // Both DCC parts reach the file server through these pointers.
    m_dccChats.setFileServer(&m_fileServer);
    m_dccTransfers.setFileServer(&m_fileServer);
    // Whoever the list holds now (put there by the user, a prompt or the flood guard) gets no
    // more automatic answers, those already waiting in the send queue included.
    m_ignoreWatch = m_ignore.changed.connect([this] {
        // Each network filters its own send queue, passing its own name to isignored.
        for (const std::unique_ptr<Network>& network : m_networks)
            network->connection().dropAnswers([this, name = network->name()](const Asker& asker) {
                // An answer is dropped when its asker's nick and address are ignored on that
                // network.
                return m_ignore.isignored(asker.nick, asker.address, name);
            });
    });
}

// The URL always goes to the first network, whatever its state.
void NalvoClient::connectAtStart(const IrcUrl& url) {
    firstNetwork().connectToUrl(url);
}

void NalvoClient::openIrcUrl(const IrcUrl& url) {
    // A link to a server a network is on, or logging in to, joins its channel there; a link
    // that names another port of that host is another server (a bouncer's, a test server).
    for (const std::unique_ptr<Network>& network : m_networks) {
        const IrcConnection& connection = network->connection();
        if (!connection.canConnect() && equalsNoCase(connection.host(), url.host) &&
            (!url.portGiven || url.port == connection.port() % kLoggedInPortMarker)) {
            network->joinFromUrl(url);
            return;
        }
    }
    // With no network on that server, an idle first network takes the URL before a new network is
    // opened.
    if (firstNetwork().connection().canConnect()) {
        connectAtStart(url);
        return;
    }
    // Another server: a network of its own.
    openNetwork(url);
}

void NalvoClient::setLoginName(std::string_view login) {
    // The fallback is kept, so networks added later get it too.
    m_fallbackNick = nickFromLoginName(login);
    for (const std::unique_ptr<Network>& network : m_networks)
        network->connection().setFallbackNickname(m_fallbackNick);
}

Network& NalvoClient::addNetwork(const std::string& caption) {
    // The counter only grows here, so each network added gets a new id.
    const NetworkId id = ++m_lastNetworkId;
    // The conversation list learns the id and caption before the Network is built on it.
    m_conversations.addNetwork(id, caption);
    m_networks.push_back(std::make_unique<Network>(networkParts(id)));
    Network& network = *m_networks.back();
    // loadNickname runs first; the fallback from setLoginName, when one was set, comes after.
    network.connection().loadNickname();
    if (!m_fallbackNick.empty()) network.connection().setFallbackNickname(m_fallbackNick);
    return network;
}

Network& NalvoClient::openNetwork(const IrcUrl& url) {
    Network& network = addNetwork(url.host);
    // The new network's server messages are brought to view before it connects, when it has them.
    if (Tpickeritem* server = network.conversations().serverMessages())
        m_conversations.show(*server);
    network.connectToUrl(url);
    return network;
}

void NalvoClient::connectServersAtStart() {
    // Each server goes to the first network while that network can still start a connection, and
    // otherwise to a new network captioned with the server's address.
    for (const ServerNode* server : m_serverTree.serversToConnectAtStart()) {
        Network& network = firstNetwork().connection().canConnect()
                               ? firstNetwork()
                               : addNetwork(m_serverTree.record(*server).address);
        network.connection().ConnectToSelectedServer(*server);
    }
}

Network& NalvoClient::openNetworkForServer(const ServerNode& server) {
    // Unlike connectServersAtStart, this always opens a new network, even when the first one is
    // idle.
    Network& network = addNetwork(m_serverTree.record(server).address);
    if (Tpickeritem* row = network.conversations().serverMessages()) m_conversations.show(*row);
    network.connection().ConnectToSelectedServer(server);
    return network;
}

void NalvoClient::takeFirstIdentity(const FirstIdentity& identity) {
    applyFirstIdentity(identity, m_settings.user);
    // Chosen before anything connected: the new nickname is the one in use.
    IrcConnection& connection = firstNetwork().connection();
    if (connection.canConnect()) connection.loadNickname();
}

// Each network gets the shared parts, callbacks into this client, and a jitter generator of its
// own.
Network::Parts NalvoClient::networkParts(NetworkId id) {
    return {
        .id = id,
        .platform = m_platform,
        .settings = m_settings,
        .status = m_statusLine,
        .serverTree = m_serverTree,
        .recent = m_recent,
        .passwords = m_passwords,
        .registry = m_conversations,
        .events = m_events,
        .sounds = m_eventSounds,
        .aliases = m_aliases,
        .favourites = m_favourites,
        .ident = m_ident,
        .dccChats = m_dccChats,
        .dccChatRequests = m_dccChatRequests,
        .dccTransfers = m_dccTransfers,
        .fileServer = m_fileServer,
        .notify = m_notify,
        .ignore = m_ignore,
        .flood = m_flood,
        .programFolder = m_programFolder,
        .raiseEvent = [this](const std::string& name,
                             const std::vector<std::string>& values) { raiseEvent(name, values); },
        .dccOffered = [this](const std::string& nick,
                             const std::string& what) { m_desktopAlerts.dccOffered(nick, what); },
        .jitter = randomFraction(),
        .openNetwork = [this](const IrcUrl& url) { openNetwork(url); },
        .watchedNickSeen = [this](
                               NetworkId network, const std::string& nick,
                               const std::string& text) { watchedNickSeen(network, nick, text); },
        .stateChanged = [this] { networksChanged(); }};
}

// The first network is made while the client is being built: only the addresses of the parts
// it borrows are taken here.
std::vector<std::unique_ptr<Network>> NalvoClient::firstNetworkOnly() {
    std::vector<std::unique_ptr<Network>> networks;
    // kFirstNetwork is the id the first network always has; addNetwork gives later ones ids from
    // m_lastNetworkId.
    networks.push_back(std::make_unique<Network>(networkParts(kFirstNetwork)));
    return networks;
}

void NalvoClient::closeNetwork(NetworkId id) {
    // The first network is never closed; asking to close it does nothing, and so does an unknown
    // id.
    if (id == kFirstNetwork) return;
    const auto found = std::ranges::find_if(
        m_networks, [id](const std::unique_ptr<Network>& network) { return network->id() == id; });
    if (found == m_networks.end()) return;
    IrcConnection& connection = (*found)->connection();
    if (connection.canDisconnect()) connection.Disconnect();
    // Whatever DCC still holds of the network ends with it (a teardown already did, for a
    // network that was connected).
    m_dccChatRequests.resetPrompts(id);
    m_dccTransfers.resetPrompts(id);
    m_dccChats.closeNetwork(id);
    m_dccTransfers.closeNetwork(id);
    // The network's DCC prompts, chats, transfers and file-server visits end before its
    // conversations are removed.
    m_fileServer.closeVisits(id);
    m_conversations.removeNetwork(id);
    networksChanged();
    // The Network is moved out of the list rather than destroyed, so it stays alive until the
    // reaper timer fires, after this call has returned.
    m_closedNetworks.push_back(std::move(*found));
    m_networks.erase(found);
    // The timer is made on the first close and reused; each close restarts it with zero delay, and
    // it clears every parked network at once.
    if (!m_reaper) {
        m_reaper = m_platform.timers.createTimer();
        m_reaper->setCallback([this] { m_closedNetworks.clear(); });
    }
    m_reaper->start(0, false);
}

Network& NalvoClient::networkOf(const Tpickeritem& record) {
    return networkOrFirst(record.network);
}

Network& NalvoClient::networkOrFirst(NetworkId id) {
    Network* network = findNetwork(id);
    return network ? *network : firstNetwork();
}

// The address is trimmed before the case-insensitive compare; only networks that can't start a new
// connection count as using it.
bool NalvoClient::isServerInUse(const ServerNode& server) {
    const std::string address = trimmed(m_serverTree.record(server).address);
    return std::ranges::any_of(m_networks, [&](const std::unique_ptr<Network>& network) {
        const IrcConnection& connection = network->connection();
        return !connection.canConnect() && equalsNoCase(connection.host(), address);
    });
}

// Unlike networkOrFirst, an unknown id gives null here, and localAddress below gives an empty
// string.
IrcSession* NalvoClient::session(NetworkId network) {
    Network* found = findNetwork(network);
    return found ? &found->connection() : nullptr;
}

std::string NalvoClient::localAddress(NetworkId network) {
    Network* found = findNetwork(network);
    return found ? found->connection().localAddress() : std::string();
}

Network* NalvoClient::findNetwork(NetworkId id) {
    for (const std::unique_ptr<Network>& network : m_networks)
        if (network->id() == id) return network.get();
    return nullptr;
}

// The script objects go first; events raised while the rest is taken down reach none.
NalvoClient::~NalvoClient() {
    m_events.setListener(nullptr);
    // The connections go before the shared parts that serve them.
    m_closedNetworks.clear();
    m_networks.clear();
}

void NalvoClient::raiseEvent(const std::string& name, const std::vector<std::string>& values) {
    m_events.RaiseEvent(nullptr, name, values);
}

void NalvoClient::watchedNickSeen(NetworkId network, const std::string& nick, std::string text) {
    // With one network every sentence reads as it always did.
    if (m_networks.size() > 1) text += " (" + networkOrFirst(network).name() + ")";
    m_conversations.statusline(text);
    // The same text goes to the status line, to the network's server messages with "*** " in
    // front, and to a desktop alert.
    m_conversations.servermessage(network, "*** " + text);
    m_desktopAlerts.watchedNickSeen(nick, text);
}

std::vector<std::string> NalvoClient::openNetworkNames() const {
    std::vector<std::string> names;
    for (const std::unique_ptr<Network>& network : m_networks)
        if (!network->connection().host().empty()) names.push_back(network->name());
    return names;
}

void NalvoClient::startUp() {
    // startUp runs at most once, and shutDown does nothing unless it has run.
    if (m_started) return;
    m_started = true;
    // The poster is applied here with the default settings, and again inside loadSettings with the
    // user's.
    applyPoster();
    setUpPicker();
    showWelcome();
    // The script-object and channel-archive file lists read "scripts/objects" and "logs"
    // each time they are shown, and the adult-word filter is a fixed table: neither needs a
    // start-up step of its own.
    loadSettings();
    // The settings load before the last script, since loadLastScript reads
    // m_settings.scripts.last.
    m_spelling.reload();
    loadCreditFile();
    loadLastScript();
    openLastEditedTheme();
    loadMenuModification();
    loadServerList();
    // Auto-saving starts last, once everything it writes has been loaded.
    startAutoSave();
}

void NalvoClient::startAutoSave() {
    // Each entry pairs a caption with a function giving the current text and one that writes it;
    // the settings text comes from settingsText.
    m_autoSave.add(
        {"the settings", [this] { return settingsText(); }, [this] { return writeSettings(); }});
    m_autoSave.add({"the Server List", [this] { return m_serverTree.saveText(); },
                    [this] { return writeServerList(); }});
    m_autoSave.add({"creditinfo.dat", [this] { return m_fileServer.credits().text(); },
                    [this] { return m_fileServer.saveCredits(); }});
    m_autoSave.start();
}

void NalvoClient::shutDown() {
    // Runs once, and only after startUp.
    if (!m_started || m_shutDown) return;
    m_shutDown = true;
    m_statusLine.add("Shutting Down...");
    // Auto-saving stops first, so no timed save runs while the connections close and the saves
    // below run.
    m_autoSave.stop();
    stopRawLogging();
    sendQuitAndClose();
    m_dccTransfers.releaseTransfers();
    // A save that fails shows its own box, and shutdown still goes on to the next step.
    saveServerList();
    saveSettings();
    saveCreditFile();
    // Conversations close last, after every save.
    closeAllConversations();
}

WindowPlacement NalvoClient::windowPlacement() const {
    const Settings::Misc& misc = m_settings.misc;
    // winState 1 reads as maximized; any other stored value reads as not maximized.
    return {misc.winState == 1, misc.winX, misc.winY, misc.winWidth, misc.winHeight};
}

void NalvoClient::setWindowPlacement(const WindowPlacement& placement) {
    Settings::Misc& misc = m_settings.misc;
    misc.winState = placement.maximized ? 1 : 0;
    misc.winX = placement.x;
    misc.winY = placement.y;
    misc.winWidth = placement.width;
    misc.winHeight = placement.height;
}

void NalvoClient::loadSettings() {
    std::error_code ignored;
    // Whether the settings file exists is checked before it is read; on a first run the themes
    // choose their defaults from m_darkDesktop.
    const bool firstRun = !std::filesystem::exists(settingsPath(), ignored);
    const Result loaded = loadSettingsFile(settingsPath(), m_programFolder, m_settings);
    // A failed read is only reported on the status line; start-up goes on with whatever m_settings
    // holds.
    if (!loaded.ok()) m_statusLine.add("Can't read the settings (" + loaded.message() + ").");
    // The proxy password keys held now are remembered, so the next successful write can forget
    // those no longer in use.
    m_savedProxyKeys = proxyPasswordKeys(m_settings.connection);
    m_passwords.claim(m_savedProxyKeys);
    if (firstRun) m_themes.chooseFirstRunDefaults(m_darkDesktop);
    // The poster of the first step was the default one; now the user's is known.
    m_themes.applyPoster();
    // The fixed slots of recent servers are handed to the recent list; gatherSettings writes them
    // back.
    m_recent.setEntries({m_settings.servers.recent.begin(), m_settings.servers.recent.end()});
    for (const std::unique_ptr<Network>& network : m_networks)
        network->connection().loadNickname();
    m_notify.load();
    m_ignore.load();
    m_eventSounds.load();
    m_aliases.changed();
}

void NalvoClient::loadServerList() {
    // A missing or unreadable list is reported in a box, and start-up goes on.
    if (!m_serverTree.load(serverListPath()).ok())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   std::string(ServerTree::kMissingMessage));
    m_savedServerKeys = serverPasswordKeys(m_serverTree);
    m_passwords.claim(m_savedServerKeys);
    // The flag starts false after loading; any later change of the tree sets it, and
    // saveServerList writes only then.
    m_serverTreeChanged = false;
    m_serverTreeWatch = m_serverTree.changed.connect([this] { m_serverTreeChanged = true; });
}

void NalvoClient::saveServerList() {
    if (!m_serverTreeChanged) return;
    const Result saved = writeServerList();
    if (!saved.ok())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   "Can't save the Server List (" + saved.message() + ").");
}

Result NalvoClient::writeServerList() {
    // Passwords go to the keyring before the file is written.
    stowAllServerPasswords(m_serverTree, m_passwords);
    Result saved = m_serverTree.save(serverListPath());
    // On failure the remembered key set stays as it was, so the next successful save still forgets
    // the dropped keys.
    if (!saved.ok()) return saved;
    // Deleted servers and cleared passwords leave nothing behind in the keyring.
    std::set<std::string> now = serverPasswordKeys(m_serverTree);
    m_passwords.forgetDropped(kServerKeyPrefix, m_savedServerKeys, now);
    m_savedServerKeys = std::move(now);
    return saved;
}

void NalvoClient::saveSettings() {
    const Result saved = writeSettings();
    // The window is about to go: say so in a box, or the run's changes vanish unnoticed.
    if (!saved.ok())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   "Can't save the settings (" + saved.message() + ").");
}

void NalvoClient::gatherSettings() {
    const std::vector<RecentConnection> recent = m_recent.connections();
    // Every fixed slot is filled: with 10 slots and 3 recent connections, slots 0 to 2 take them
    // and slots 3 to 9 are cleared.
    for (std::size_t slot = 0; slot < m_settings.servers.recent.size(); ++slot)
        m_settings.servers.recent[slot] = slot < recent.size() ? recent[slot] : RecentConnection{};
    // Sounds, the last script name, and the notify and ignore lists are copied back into
    // m_settings before it is serialised or written.
    m_eventSounds.store();
    m_settings.scripts.last = m_scripts.lastName();
    m_notify.store();
    m_ignore.store();
}

std::string NalvoClient::settingsText() {
    // Gives the settings as they would be saved, serialised through IniFile, without writing a
    // file.
    gatherSettings();
    IniFile ini;
    SaveSettings(ini, m_settings);
    return ini.serialize();
}

Result NalvoClient::writeSettings() {
    gatherSettings();
    // The proxy password goes to the keyring before the file is written; keys are forgotten only
    // after a successful write, as in writeServerList.
    stowProxyPassword(m_settings.connection, m_passwords);
    Result saved = saveSettingsFile(settingsPath(), m_settings);
    if (!saved.ok()) return saved;
    std::set<std::string> now = proxyPasswordKeys(m_settings.connection);
    m_passwords.forgetDropped(kProxyKeyPrefix, m_savedProxyKeys, now);
    m_savedProxyKeys = std::move(now);
    return saved;
}

void NalvoClient::loadLastScript() {
    m_scripts.loadLast(m_settings.scripts.last);
}

void NalvoClient::loadCreditFile() {
    m_fileServer.loadCredits();
}

void NalvoClient::saveCreditFile() {
    const Result saved = m_fileServer.saveCredits();
    if (!saved.ok())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   "Can't save creditinfo.dat (" + saved.message() + ").");
}

void NalvoClient::showWelcome() {
    m_caption = std::string(kProgramCaption);
    m_statusLine.add("Welcome to NalvoIRC!");
    // A read-only folder is reported twice: on the status line and in a box.
    if (!programFolderWritable(m_programFolder)) {
        const std::string warning = "The program folder " + m_programFolder.string() +
                                    " is read-only: settings, lists, logs and received files "
                                    "will not be saved.";
        m_statusLine.add(warning);
        m_platform.prompts.message(std::string(kProgramCaption), warning);
    }
}

void NalvoClient::applyPoster() {
    m_themes.applyPoster();
}

void NalvoClient::openLastEditedTheme() {
    m_themeEditor.openLastEdited();
}

void NalvoClient::loadMenuModification() {
    m_menuMods.loadInUse();
}

void NalvoClient::stopRawLogging() {
    for (const std::unique_ptr<Network>& network : m_networks)
        if (network->rawConsole().isLogging()) network->rawConsole().stopLogging(true);
}

void NalvoClient::sendQuitAndClose() {
    for (const std::unique_ptr<Network>& network : m_networks)
        network->connection().closeForShutdown();
}

void NalvoClient::setUpPicker() {
    m_conversations.pickersetup();
}

void NalvoClient::closeAllConversations() {
    m_conversations.closeall();
}

}  // namespace nalvo
