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

// Every subsystem gets the collaborators it needs in its constructor. Some of them are made
// later in this list (the cycles between the connection and the handlers of its lines); they
// are only stored during construction and first used once the client is whole.
NalvoClient::NalvoClient(Platform& platform, std::filesystem::path programFolder)
    : m_platform(platform),
      m_programFolder(std::move(programFolder)),
      m_settings(defaultSettings(m_programFolder)),
      m_timeouts(platform.timers),
      m_raw(platform.clock, m_statusLine, m_programFolder),
      m_conversations(
          {platform.measurer, platform.clock, m_statusLine, m_settings, m_programFolder}),
      m_themes({platform.measurer, m_statusLine, m_settings, m_conversations, m_programFolder}),
      m_themeEditor(m_themes, m_settings, platform.prompts),
      m_dccChats({platform.sockets, platform.clock, platform.timers, m_conversations, m_events,
                  m_connection, m_settings, [this] { return m_connection.localAddress(); },
                  [this](Tpickeritem& record, const std::string& line) {
                      return m_messages.FormatDccChatLine(record, line);
                  }}),
      m_dccChatRequests({m_dccChats, platform.prompts, m_connection, m_settings,
                         [this](const std::string& nick, const std::string& userHost) {
                             m_ignore.ignoreadd(nick, userHost, -1);
                         }}),
      m_dccTransfers({m_connection, platform.sockets, platform.timers, platform.clock, m_statusLine,
                      m_events, platform.prompts, platform.launcher, m_settings, m_programFolder,
                      [this] { return m_connection.localAddress(); },
                      [this] { return m_dccChats.usedPorts(); },
                      [this](const std::string& nick, const std::string& address) {
                          m_ignore.ignoreadd(nick, address, -1);
                      }}),
      m_ignore(
          {m_settings.ignore, platform.timers,
           [this](const std::string& text) { m_conversations.statusline(text); },
           [this](const std::string& name, const std::string& nick, const std::string& address) {
               raiseEvent(name, {nick, address});
           },
           [this](std::string_view a, std::string_view b) {
               return m_connection.features().same(a, b);
           }}),
      m_flood(
          {platform.clock, m_settings.ignore, m_ignore,
           [this](const std::string& text) { m_conversations.statusline(text); },
           [this](const std::string& name, const std::string& nick, const std::string& address) {
               raiseEvent(name, {nick, address});
           },
           [this] { return m_connection.currentNickname(); },
           [this](const std::string& nick) { return m_connection.NextNickname(nick); },
           [this](const std::string& nick) { m_connection.ChangeNickname(nick); },
           [this](const std::string& target) {
               return m_connection.features().isChannel(target);
           }}),
      m_notify(
          {m_settings.notify, m_connection,
           [this](const std::string& nick, const std::string& text) {
               m_conversations.statusline(text);
               m_conversations.servermessage("*** " + text);
               m_desktopAlerts.watchedNickSeen(nick, text);
           },
           [this](const std::string& name, const std::string& nick) { raiseEvent(name, {nick}); },
           [this](const std::string& nick) { m_requests.radarquery(nick); },
           [this](std::string_view a, std::string_view b) {
               return m_connection.features().same(a, b);
           }}),
      m_notifyEditor({m_notify, platform.prompts,
                      [this](const std::string& nick) { m_requests.radarquery(nick); },
                      [this](const std::string& nick) { m_typed.startprivatechat(nick); },
                      [this](const std::string& nick) { m_dccChats.startdccchat(nick, false); }}),
      m_fileServer({m_conversations, m_connection, m_dccChats, m_dccTransfers, platform.timers,
                    platform.clock, m_settings, m_programFolder}),
      m_requestPeers({platform.prompts, m_events, m_dns, m_ignore, m_notify}),
      m_requests({m_conversations, platform.clock, m_settings, m_requestPeers, m_connection}),
      m_dns(platform.hostLookup, m_requests,
            [this](const std::string& name, const std::vector<std::string>& values) {
                raiseEvent(name, values);
            }),
      m_ident({platform.sockets, m_raw, m_statusLine, m_settings}),
      m_lagTimer(platform.timers,
                 {[this] { m_notify.isonquery(); }, [this] { m_requests.expirerequests(); },
                  [this] { m_dccChats.sweeppendingchats(); },
                  [this] { m_dccTransfers.sweeppendingresumes(); }}),
      m_peers({m_conversations, m_messages, m_numericReplies, m_events, m_interpreter, m_ident,
               m_lagTimer, m_requests, m_dns, m_dccChats, m_dccChatRequests, m_dccTransfers,
               m_fileServer, m_notify, m_channelListPage}),
      m_connection({platform.sockets, platform.hostLookup, m_timeouts, platform.prompts,
                    m_statusLine, m_raw, m_settings, m_serverTree, m_recent, m_peers,
                    platform.timers, platform.clock, randomFraction(), platform.crypto,
                    &m_passwords}),
      m_requestReplies(m_requests,
                       [this](const std::string& name, const std::vector<std::string>& values) {
                           raiseEvent(name, values);
                       }),
      m_numericPeers({m_events, m_messages, m_requestReplies, m_notify, m_channelListPage}),
      m_numericReplies({m_conversations, m_connection, m_channelList, m_numericPeers,
                        m_programFolder, &platform.clock}),
      m_eventSounds(platform.sound, m_settings.sound, m_programFolder),
      m_typed({m_conversations, m_settings, m_events, m_connection,
               [this](Tpickeritem* record, ConversationClass classCode, const std::string& target,
                      const std::string& text) {
                   m_interpreter.runcommand(record, classCode, target, text);
               },
               [this](Tpickeritem& record, const std::string& bytes) {
                   m_dccChats.writedccchat(record, bytes);
               },
               [&platform](const std::string& question) {
                   return platform.prompts.confirm(std::string(kProgramCaption), question);
               }}),
      m_interpreter(
          {m_conversations, m_settings, m_aliases, m_requests, m_events, m_eventSounds,
           platform.prompts, platform.launcher, m_connection,
           [this](const std::string& channel) { m_typed.joinchannel(channel); },
           [this](Tpickeritem& record, const std::string& bytes) {
               m_dccChats.writedccchat(record, bytes);
           },
           [this](const std::string& nick, int /*theme*/) { m_dccChats.startdccchat(nick, false); },
           [this](const std::string& nick, const std::string& file, const std::string& folder,
                  int theme) { m_dccTransfers.sendfile(nick, file, folder, theme); },
           m_programFolder,
           [this](const std::string& nick, const std::string& text) { query(nick, text); },
           [this](bool away, const std::string& text) {
               if (away && !text.empty()) m_settings.messages.away = text;
               m_typed.setAway(away);
           },
           [this](const std::string& nick, int minutes) { m_ignore.ignoreadd(nick, {}, minutes); },
           [this](const std::string& nick) {
               for (std::size_t row = 0; row < m_ignore.rows().size(); ++row)
                   if (equalsNoCase(m_ignore.rows()[row].nick, nick)) {
                       m_ignore.unignore(row);
                       return true;
                   }
               return false;
           },
           [this](const std::string& filter) { m_channelListPage.listChannels(filter); }}),
      m_messagePeers({m_typed, m_events, m_eventSounds, m_requests, m_interpreter, m_ignore,
                      m_flood, m_dccChats, m_dccChatRequests, m_dccTransfers, m_fileServer,
                      [this](const std::string& nick, const std::string& what) {
                          m_desktopAlerts.dccOffered(nick, what);
                      }}),
      m_messages({m_conversations, m_connection, m_settings, platform.clock, m_messagePeers,
                  m_programFolder}),
      m_links({m_conversations, m_settings, platform.launcher, m_connection, platform.prompts,
               m_dccChats, [this](const std::string& channel) { m_typed.joinchannel(channel); },
               m_programFolder}),
      m_scriptEngine(
          {m_conversations, m_connection, platform.clock, m_statusLine,
           [this]() -> const std::vector<ActiveObject>& { return m_scripts.activeobjects(); },
           [this](const std::string& nick, const std::string& file, const std::string& folder) {
               m_dccTransfers.sendfile(nick, file, folder, 0);
           },
           [this](const std::string& nick, std::uint64_t conversation) {
               m_requests.requestwhois(nick, RequestPurpose::Kickban,
                                       m_conversations.findbypanel(conversation));
           }}),
      m_menu({m_conversations, m_connection, m_requests, platform.prompts, m_themes, m_settings,
              m_menuMods, [this](Tpickeritem& record) { m_interpreter.leave(record); },
              [this](Tpickeritem* record, ConversationClass classCode, const std::string& target,
                     const std::string& line) {
                  m_interpreter.runcommand(record, classCode, target, line);
              },
              [this](const std::string& nick) { m_typed.startprivatechat(nick); },
              [this](const std::string& nick) { m_dccChats.startdccchat(nick, false); },
              [this](const std::string& nick, const std::string& file, const std::string& folder,
                     int theme) { m_dccTransfers.sendfile(nick, file, folder, theme); },
              [this](const std::string& path) { m_eventSounds.PlaySoundFile(true, path); },
              [this](const std::string& text, const std::string& nick, const std::string& channel) {
                  const std::string me = m_connection.currentNickname();
                  return expandplaceholders(text, {nick, me, channel, kNoWord});
              },
              m_programFolder}) {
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
