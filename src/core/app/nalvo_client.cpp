#include "core/app/nalvo_client.h"

#include "core/common/calendar.h"

#include "core/app/program_folder.h"

#include "core/common/program_info.h"
#include "core/common/text.h"
#include "core/net/irc_url.h"
#include "core/scripts/placeholders.h"
#include "core/settings/ini_file.h"
#include "core/settings/server_passwords.h"
#include "core/settings/settings_store.h"

#include <random>

namespace nalvo {

namespace {

// Spreads the reconnect attempts of many clients over a few seconds.
std::function<double()> randomFraction() {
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
      m_timeouts(platform.timers),
      m_raw(platform.clock, m_statusLine, m_programFolder),
      m_conversations({.measurer = platform.measurer,
                       .clock = platform.clock,
                       .status = m_statusLine,
                       .settings = m_settings,
                       .programFolder = m_programFolder}),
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
                  .session = m_connection,
                  .settings = m_settings,
                  .localAddress = [this] { return m_connection.localAddress(); },
                  .formatLine =
                      [this](Tpickeritem& record, const std::string& line) {
                          return m_messages.FormatDccChatLine(record, line);
                      }}),
      m_dccChatRequests({.chats = m_dccChats,
                         .prompts = platform.prompts,
                         .session = m_connection,
                         .settings = m_settings,
                         .ignoreUser =
                             [this](const std::string& nick, const std::string& userHost) {
                                 m_ignore.ignoreadd(nick, userHost, -1);
                             }}),
      m_dccTransfers({.session = m_connection,
                      .sockets = platform.sockets,
                      .timers = platform.timers,
                      .clock = platform.clock,
                      .status = m_statusLine,
                      .events = m_events,
                      .prompts = platform.prompts,
                      .launcher = platform.launcher,
                      .settings = m_settings,
                      .programFolder = m_programFolder,
                      .localAddress = [this] { return m_connection.localAddress(); },
                      .chatPorts = [this] { return m_dccChats.usedPorts(); },
                      .ignoreadd =
                          [this](const std::string& nick, const std::string& address) {
                              m_ignore.ignoreadd(nick, address, -1);
                          }}),
      m_ignore(
          {.stored = m_settings.ignore,
           .timers = platform.timers,
           .statusline = [this](const std::string& text) { m_conversations.statusline(text); },
           .raiseEvent =
               [this](const std::string& name, const std::string& nick,
                      const std::string& address) {
                   raiseEvent(name, {nick, address});
               },
           .sameNick = [this](std::string_view a,
                              std::string_view b) { return m_connection.features().same(a, b); }}),
      m_flood(
          {.clock = platform.clock,
           .stored = m_settings.ignore,
           .ignore = m_ignore,
           .statusline = [this](const std::string& text) { m_conversations.statusline(text); },
           .raiseEvent =
               [this](const std::string& name, const std::string& nick,
                      const std::string& address) {
                   raiseEvent(name, {nick, address});
               },
           .currentNickname = [this] { return m_connection.currentNickname(); },
           .nextNickname =
               [this](const std::string& nick) { return m_connection.NextNickname(nick); },
           .changeNickname = [this](const std::string& nick) { m_connection.ChangeNickname(nick); },
           .isChannel =
               [this](const std::string& target) {
                   return m_connection.features().isChannel(target);
               }}),
      m_notify(
          {.stored = m_settings.notify,
           .sender = m_connection,
           .announce =
               [this](const std::string& nick, const std::string& text) {
                   m_conversations.statusline(text);
                   m_conversations.servermessage("*** " + text);
                   m_desktopAlerts.watchedNickSeen(nick, text);
               },
           .raiseEvent = [this](const std::string& name,
                                const std::string& nick) { raiseEvent(name, {nick}); },
           .radarquery = [this](const std::string& nick) { m_requests.radarquery(nick); },
           .sameNick = [this](std::string_view a,
                              std::string_view b) { return m_connection.features().same(a, b); }}),
      m_notifyEditor(
          {.list = m_notify,
           .prompts = platform.prompts,
           .radarquery = [this](const std::string& nick) { m_requests.radarquery(nick); },
           .startprivatechat = [this](const std::string& nick) { m_typed.startprivatechat(nick); },
           .startdccchat =
               [this](const std::string& nick) { m_dccChats.startdccchat(nick, false); }}),
      m_fileServer({.conversations = m_conversations,
                    .session = m_connection,
                    .chats = m_dccChats,
                    .transfers = m_dccTransfers,
                    .timers = platform.timers,
                    .clock = platform.clock,
                    .settings = m_settings,
                    .programFolder = m_programFolder}),
      m_requestPeers({.prompts = platform.prompts,
                      .events = m_events,
                      .dns = m_dns,
                      .ignore = m_ignore,
                      .notify = m_notify}),
      m_requests({.conversations = m_conversations,
                  .clock = platform.clock,
                  .settings = m_settings,
                  .peers = m_requestPeers,
                  .sender = m_connection}),
      m_dns(platform.hostLookup, m_requests,
            [this](const std::string& name, const std::vector<std::string>& values) {
                raiseEvent(name, values);
            }),
      m_ident({.sockets = platform.sockets,
               .raw = m_raw,
               .status = m_statusLine,
               .settings = m_settings}),
      m_lagTimer(platform.timers,
                 {.isonquery = [this] { m_notify.isonquery(); },
                  .expirerequests = [this] { m_requests.expirerequests(); },
                  .sweeppendingchats = [this] { m_dccChats.sweeppendingchats(); },
                  .sweeppendingresumes = [this] { m_dccTransfers.sweeppendingresumes(); }}),
      m_peers({.conversations = m_conversations,
               .messages = m_messages,
               .numerics = m_numericReplies,
               .events = m_events,
               .interpreter = m_interpreter,
               .ident = m_ident,
               .lagTimer = m_lagTimer,
               .requests = m_requests,
               .dns = m_dns,
               .dccChats = m_dccChats,
               .dccChatRequests = m_dccChatRequests,
               .dccTransfers = m_dccTransfers,
               .fileServer = m_fileServer,
               .notify = m_notify,
               .channelListPage = m_channelListPage}),
      m_connection({.sockets = platform.sockets,
                    .hostLookup = platform.hostLookup,
                    .timeouts = m_timeouts,
                    .prompts = platform.prompts,
                    .status = m_statusLine,
                    .raw = m_raw,
                    .settings = m_settings,
                    .serverTree = m_serverTree,
                    .recent = m_recent,
                    .peers = m_peers,
                    .timers = platform.timers,
                    .clock = platform.clock,
                    .jitter = randomFraction(),
                    .crypto = platform.crypto,
                    .passwords = &m_passwords}),
      m_requestReplies(m_requests,
                       [this](const std::string& name, const std::vector<std::string>& values) {
                           raiseEvent(name, values);
                       }),
      m_numericPeers({.events = m_events,
                      .messages = m_messages,
                      .replies = m_requestReplies,
                      .notify = m_notify,
                      .channelListPage = m_channelListPage}),
      m_numericReplies({.conversations = m_conversations,
                        .session = m_connection,
                        .channelList = m_channelList,
                        .peers = m_numericPeers,
                        .programFolder = m_programFolder,
                        .clock = &platform.clock}),
      m_eventSounds(platform.sound, m_settings.sound, m_programFolder),
      m_typed({.conversations = m_conversations,
               .settings = m_settings,
               .events = m_events,
               .session = m_connection,
               .runcommand =
                   [this](Tpickeritem* record, ConversationClass classCode,
                          const std::string& target, const std::string& text) {
                       m_interpreter.runcommand(record, classCode, target, text);
                   },
               .writedccchat =
                   [this](Tpickeritem& record, const std::string& bytes) {
                       m_dccChats.writedccchat(record, bytes);
                   },
               .confirm =
                   [&platform](const std::string& question) {
                       return platform.prompts.confirm(std::string(kProgramCaption), question);
                   }}),
      m_interpreter(
          {.conversations = m_conversations,
           .settings = m_settings,
           .aliases = m_aliases,
           .requests = m_requests,
           .events = m_events,
           .sounds = m_eventSounds,
           .prompts = platform.prompts,
           .launcher = platform.launcher,
           .session = m_connection,
           .joinchannel = [this](const std::string& channel) { m_typed.joinchannel(channel); },
           .writedccchat =
               [this](Tpickeritem& record, const std::string& bytes) {
                   m_dccChats.writedccchat(record, bytes);
               },
           .startdccchat = [this](const std::string& nick,
                                  int /*theme*/) { m_dccChats.startdccchat(nick, false); },
           .sendfile = [this](const std::string& nick, const std::string& file,
                              const std::string& folder,
                              int theme) { m_dccTransfers.sendfile(nick, file, folder, theme); },
           .programFolder = m_programFolder,
           .query = [this](const std::string& nick, const std::string& text) { query(nick, text); },
           .setAway =
               [this](bool away, const std::string& text) {
                   if (away && !text.empty()) m_settings.messages.away = text;
                   m_typed.setAway(away);
               },
           .ignore = [this](const std::string& nick,
                            int minutes) { m_ignore.ignoreadd(nick, {}, minutes); },
           .unignore =
               [this](const std::string& nick) {
                   for (std::size_t row = 0; row < m_ignore.rows().size(); ++row)
                       if (equalsNoCase(m_ignore.rows()[row].nick, nick)) {
                           m_ignore.unignore(row);
                           return true;
                       }
                   return false;
               },
           .listChannels =
               [this](const std::string& filter) { m_channelListPage.listChannels(filter); }}),
      m_messagePeers({.typed = m_typed,
                      .events = m_events,
                      .sounds = m_eventSounds,
                      .requests = m_requests,
                      .interpreter = m_interpreter,
                      .ignore = m_ignore,
                      .flood = m_flood,
                      .dccChats = m_dccChats,
                      .dccChatRequests = m_dccChatRequests,
                      .dccTransfers = m_dccTransfers,
                      .fileServer = m_fileServer,
                      .dccOffered =
                          [this](const std::string& nick, const std::string& what) {
                              m_desktopAlerts.dccOffered(nick, what);
                          }}),
      m_messages({.conversations = m_conversations,
                  .session = m_connection,
                  .settings = m_settings,
                  .clock = platform.clock,
                  .peers = m_messagePeers,
                  .programFolder = m_programFolder}),
      m_links({.conversations = m_conversations,
               .settings = m_settings,
               .launcher = platform.launcher,
               .connection = m_connection,
               .prompts = platform.prompts,
               .dccChats = m_dccChats,
               .joinchannel = [this](const std::string& channel) { m_typed.joinchannel(channel); },
               .programFolder = m_programFolder}),
      m_scriptEngine(
          {.conversations = m_conversations,
           .session = m_connection,
           .clock = platform.clock,
           .statusLine = m_statusLine,
           .activeobjects = [this]() -> const std::vector<ActiveObject>& {
               return m_scripts.activeobjects();
           },
           .sendfile =
               [this](const std::string& nick, const std::string& file, const std::string& folder) {
                   m_dccTransfers.sendfile(nick, file, folder, 0);
               },
           .kickban =
               [this](const std::string& nick, std::uint64_t conversation) {
                   m_requests.requestwhois(nick, RequestPurpose::Kickban,
                                           m_conversations.findbypanel(conversation));
               }}),
      m_menu(
          {.conversations = m_conversations,
           .session = m_connection,
           .requests = m_requests,
           .prompts = platform.prompts,
           .themes = m_themes,
           .settings = m_settings,
           .mods = m_menuMods,
           .leave = [this](Tpickeritem& record) { m_interpreter.leave(record); },
           .runcommand =
               [this](Tpickeritem* record, ConversationClass classCode, const std::string& target,
                      const std::string& line) {
                   m_interpreter.runcommand(record, classCode, target, line);
               },
           .startprivatechat = [this](const std::string& nick) { m_typed.startprivatechat(nick); },
           .startdccchat =
               [this](const std::string& nick) { m_dccChats.startdccchat(nick, false); },
           .sendfile = [this](const std::string& nick, const std::string& file,
                              const std::string& folder,
                              int theme) { m_dccTransfers.sendfile(nick, file, folder, theme); },
           .playSound =
               [this](const std::string& path) { m_eventSounds.PlaySoundFile(true, path); },
           .expandplaceholders =
               [this](const std::string& text, const std::string& nick,
                      const std::string& channel) {
                   const std::string me = m_connection.currentNickname();
                   return expandplaceholders(text, {nick, me, channel, kNoWord});
               },
           .programFolder = m_programFolder}) {
    m_dccChats.setTransferPorts([this] { return m_dccTransfers.usedPorts(); });
    m_events.setListener(&m_scriptEngine);
    m_conversations.setDresser([this](Tpickeritem& record) { m_themes.dress(record); });
    m_conversations.setDecorator(
        [this](const Tpickeritem& record, std::string_view text, TextStyle style) {
            // A line that carried the server's own time is stamped with that time.
            const std::optional<std::int64_t> serverTime = m_conversations.lineTime();
            if (serverTime)
                m_lineDecorator.setLineTime(localTimeOf(m_platform.clock, *serverTime / 1000));
            m_lineDecorator.setLineReplayed(m_conversations.lineReplayed());
            DecoratedLine line = m_lineDecorator.decorate(record, text, style);
            m_lineDecorator.setLineTime(std::nullopt);
            m_lineDecorator.setLineReplayed(false);
            return line;
        });
    m_conversations.useServerFeatures(m_connection.features());
    m_dccChats.setFileServer(&m_fileServer);
    m_dccTransfers.setFileServer(&m_fileServer);
    // Whoever the list holds now (put there by the user, a prompt or the flood guard) gets no
    // more automatic answers, those already waiting in the send queue included.
    m_ignoreWatch = m_ignore.changed.connect([this] {
        m_connection.dropAnswers(
            [this](const Asker& asker) { return m_ignore.isignored(asker.nick, asker.address); });
    });
}

void NalvoClient::connectAtStart(const IrcUrl& url) {
    // The user named the channel: it is shown when joined, like one joined by "/join".
    if (!url.channel.empty()) m_conversations.expectJoin(url.channel);
    m_connection.connectToUrl(url);
}

void NalvoClient::openIrcUrl(const IrcUrl& url) {
    if (m_connection.canConnect()) {
        connectAtStart(url);
        return;
    }
    if (!equalsNoCase(m_connection.host(), url.host)) {
        m_statusLine.add("Already connected to " + m_connection.host() +
                         ".  Disconnect first to open a link to " + url.host + ".");
        return;
    }
    if (url.channel.empty()) return;
    if (m_connection.isLoggedIn()) {
        m_typed.joinchannel(url.channel);
        return;
    }
    m_conversations.expectJoin(url.channel);
    m_connection.joinAfterLogin(url.channel);
}

void NalvoClient::takeFirstIdentity(const FirstIdentity& identity) {
    applyFirstIdentity(identity, m_settings.user);
    // Chosen before anything connected: the new nickname is the one in use.
    if (m_connection.canConnect()) m_connection.loadNickname();
}

// The script objects go first; events raised while the rest is taken down reach none.
NalvoClient::~NalvoClient() {
    m_events.setListener(nullptr);
}

void NalvoClient::raiseEvent(const std::string& name, const std::vector<std::string>& values) {
    m_events.RaiseEvent(nullptr, name, values);
}

void NalvoClient::query(const std::string& nick, const std::string& text) {
    m_typed.startprivatechat(nick);
    if (text.empty()) return;
    if (Tpickeritem* chat = m_conversations.findprivate(nick))
        m_typed.sendtyped(*chat, ConversationClass::Private, text);
}

void NalvoClient::startUp() {
    if (m_started) return;
    m_started = true;
    applyPoster();
    setUpPicker();
    showWelcome();
    // The script-object and channel-archive file lists read "scripts/objects" and "logs"
    // each time they are shown, and the adult-word filter is a fixed table: neither needs a
    // start-up step of its own.
    loadSettings();
    m_spelling.reload();
    loadCreditFile();
    loadLastScript();
    openLastEditedTheme();
    loadMenuModification();
    loadServerList();
    startAutoSave();
}

void NalvoClient::startAutoSave() {
    m_autoSave.add(
        {"the settings", [this] { return settingsText(); }, [this] { return writeSettings(); }});
    m_autoSave.add({"the Server List", [this] { return m_serverTree.saveText(); },
                    [this] { return writeServerList(); }});
    m_autoSave.add({"creditinfo.dat", [this] { return m_fileServer.credits().text(); },
                    [this] { return m_fileServer.saveCredits(); }});
    m_autoSave.start();
}

void NalvoClient::shutDown() {
    if (!m_started || m_shutDown) return;
    m_shutDown = true;
    m_statusLine.add("Shutting Down...");
    m_autoSave.stop();
    stopRawLogging();
    sendQuitAndClose();
    m_dccTransfers.releaseTransfers();
    saveServerList();
    saveSettings();
    saveCreditFile();
    closeAllConversations();
}

WindowPlacement NalvoClient::windowPlacement() const {
    const Settings::Misc& misc = m_settings.misc;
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
    const bool firstRun = !std::filesystem::exists(settingsPath(), ignored);
    const Result loaded = loadSettingsFile(settingsPath(), m_programFolder, m_settings);
    if (!loaded.ok()) m_statusLine.add("Can't read the settings (" + loaded.message() + ").");
    m_savedProxyKeys = proxyPasswordKeys(m_settings.connection);
    m_passwords.claim(m_savedProxyKeys);
    if (firstRun) m_themes.chooseFirstRunDefaults(m_darkDesktop);
    // The poster of the first step was the default one; now the user's is known.
    m_themes.applyPoster();
    m_recent.setEntries({m_settings.servers.recent.begin(), m_settings.servers.recent.end()});
    m_connection.loadNickname();
    m_notify.load();
    m_ignore.load();
    m_eventSounds.load();
    m_aliases.changed();
}

void NalvoClient::loadServerList() {
    if (!m_serverTree.load(serverListPath()).ok())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   std::string(ServerTree::kMissingMessage));
    m_savedServerKeys = serverPasswordKeys(m_serverTree);
    m_passwords.claim(m_savedServerKeys);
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
    stowAllServerPasswords(m_serverTree, m_passwords);
    Result saved = m_serverTree.save(serverListPath());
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
    for (std::size_t slot = 0; slot < m_settings.servers.recent.size(); ++slot)
        m_settings.servers.recent[slot] = slot < recent.size() ? recent[slot] : RecentConnection{};
    m_eventSounds.store();
    m_settings.scripts.last = m_scripts.lastName();
    m_notify.store();
    m_ignore.store();
}

std::string NalvoClient::settingsText() {
    gatherSettings();
    IniFile ini;
    SaveSettings(ini, m_settings);
    return ini.serialize();
}

Result NalvoClient::writeSettings() {
    gatherSettings();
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
    if (m_raw.isLogging()) m_raw.stopLogging(true);
}

void NalvoClient::sendQuitAndClose() {
    m_connection.closeForShutdown();
}

void NalvoClient::setUpPicker() {
    m_conversations.pickersetup();
}

void NalvoClient::closeAllConversations() {
    m_conversations.closeall();
}

}  // namespace nalvo
