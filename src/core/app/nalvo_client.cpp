#include "core/app/nalvo_client.h"

#include "core/common/program_info.h"
#include "core/net/irc_url.h"
#include "core/net/ison_query.h"
#include "core/settings/settings_store.h"

namespace nalvo {

NalvoClient::NalvoClient(Platform& platform, std::filesystem::path programFolder)
    : m_platform(platform),
      m_programFolder(std::move(programFolder)),
      m_settings(defaultSettings(m_programFolder)),
      m_timeouts(platform.timers),
      m_raw(platform.clock, m_statusLine, m_programFolder),
      m_conversations(
          {platform.measurer, platform.clock, m_statusLine, m_settings, m_programFolder}),
      m_requestPeers(platform.prompts),
      m_requests({m_conversations, platform.clock, m_settings, m_requestPeers,
                  [this](const std::string& line) { m_connection.SendLine(line); }}),
      m_dns(platform.hostLookup, m_requests,
            [this](const std::string& name, const std::vector<std::string>& values) {
                raiseEvent(name, values);
            }),
      m_ident({platform.sockets, m_raw, m_statusLine, m_settings}),
      m_lagTimer(platform.timers,
                 {[this] { isonquery(); }, [this] { m_requests.expirerequests(); },
                  [this] { sweeppendingchats(); }, [this] { sweeppendingresumes(); }}),
      m_peers(m_conversations),
      m_connection({platform.sockets, platform.hostLookup, m_timeouts, platform.eventLoop,
                    platform.prompts, m_statusLine, m_raw, m_settings, m_serverTree, m_recent,
                    m_peers}),
      m_requestReplies(m_requests,
                       [this](const std::string& name, const std::vector<std::string>& values) {
                           raiseEvent(name, values);
                       }),
      m_numericReplies(
          {m_conversations, m_connection, m_channelList, m_numericPeers, m_programFolder}),
      m_eventSounds(platform.sound, m_settings.sound, m_programFolder),
      m_typed(
          {m_conversations, m_settings, m_events,
           [this](const std::string& line) { m_connection.SendLine(line); },
           [this] { return m_connection.currentNickname(); },
           [this] { return m_connection.isConnected(); },
           [this](Tpickeritem* record, ConversationClass classCode, const std::string& target,
                  const std::string& text) {
               m_interpreter.runcommand(record, classCode, target, text);
           },
           [this](Tpickeritem& record, const std::string& bytes) { writedccchat(record, bytes); }}),
      m_interpreter(
          {m_conversations, m_settings, m_aliases, m_requests, m_events, m_eventSounds,
           platform.prompts, platform.launcher,
           [this](const std::string& line) { m_connection.SendLine(line); },
           [this] { return m_connection.currentNickname(); },
           [this](const std::string& channel) { m_typed.joinchannel(channel); },
           [this](const std::string& nick) { m_connection.ChangeNickname(nick); },
           [this](Tpickeritem& record, const std::string& bytes) { writedccchat(record, bytes); },
           [this](const std::string& nick, int theme) { startdccchat(nick, theme); },
           [this](const std::string& nick, const std::string& file, const std::string& folder,
                  int theme) { sendfile(nick, file, folder, theme); },
           m_programFolder}),
      m_messagePeers(m_typed),
      m_messages({m_conversations, m_connection, m_settings, platform.clock, m_messagePeers,
                  m_programFolder}),
      m_links(m_conversations, m_settings, platform.launcher,
              [this](const std::string& line) { m_connection.SendLine(line); }) {
    m_peers.setNumericReplies(&m_numericReplies);
    m_peers.setEvents(&m_events);
    m_numericPeers.setEvents(&m_events);
    m_numericPeers.setRequestReplies(&m_requestReplies);
    m_requestPeers.setEvents(&m_events);
    m_requestPeers.setDnsLookup(&m_dns);
    m_peers.setIdentResponder(&m_ident);
    m_peers.setLagTimer(&m_lagTimer);
    m_peers.setRequests(&m_requests, &m_dns);
    m_peers.setMessageHandler(&m_messages);
    m_numericPeers.setMessageHandler(&m_messages);
    m_messagePeers.setEvents(&m_events, &m_eventSounds);
    m_messagePeers.setRequests(&m_requests);
    m_messagePeers.setInterpreter(&m_interpreter);
    m_peers.setInterpreter(&m_interpreter);
}

void NalvoClient::connectAtStart(const IrcUrl& url) {
    // The user named the channel: it is shown when joined, like one joined by "/join".
    if (!url.channel.empty()) m_conversations.expectJoin(url.channel);
    m_connection.connectToUrl(url);
}

NalvoClient::~NalvoClient() = default;

void NalvoClient::raiseEvent(const std::string& name, const std::vector<std::string>& values) {
    m_events.RaiseEvent(nullptr, name, values);
}

// The notify list's query, read from the stored list until the notify list itself is here.
void NalvoClient::isonquery() {
    if (const auto line = isonLine(m_settings.notify.notifies)) m_connection.SendLine(*line);
}

void NalvoClient::startUp() {
    if (m_started) return;
    m_started = true;
    applyPoster();
    setUpPicker();
    showWelcome();
    pointFileListsAtFolders();
    fillChannelWordFilter();
    loadSettings();
    loadCreditFile();
    loadLastScript();
    openLastEditedTheme();
    loadMenuModification();
    loadServerList();
}

void NalvoClient::shutDown() {
    if (!m_started || m_shutDown) return;
    m_shutDown = true;
    m_statusLine.add("Shutting Down...");
    stopRawLogging();
    sendQuitAndClose();
    releaseTransfers();
    saveServerList();
    saveSettings();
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
    std::string error;
    m_settings = loadSettingsFile(settingsPath(), m_programFolder, &error);
    if (!error.empty()) m_statusLine.add("Can't read the settings (" + error + ").");
    m_recent.setEntries({m_settings.servers.recent.begin(), m_settings.servers.recent.end()});
    m_connection.loadNickname();
    m_eventSounds.load();
    m_aliases.changed();
}

void NalvoClient::loadServerList() {
    if (!m_serverTree.load(serverListPath()))
        m_platform.prompts.message(std::string(kProgramCaption),
                                   std::string(ServerTree::kMissingMessage));
    m_serverTreeChanged = false;
    m_serverTreeWatch = m_serverTree.changed.connect([this] { m_serverTreeChanged = true; });
}

void NalvoClient::saveServerList() {
    if (!m_serverTreeChanged) return;
    const std::string error = m_serverTree.save(serverListPath());
    if (!error.empty())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   "Can't save the Server List (" + error + ").");
}

void NalvoClient::saveSettings() {
    const std::vector<RecentConnection> recent = m_recent.connections();
    for (std::size_t slot = 0; slot < m_settings.servers.recent.size(); ++slot)
        m_settings.servers.recent[slot] = slot < recent.size() ? recent[slot] : RecentConnection{};
    m_eventSounds.store();
    const std::string error = saveSettingsFile(settingsPath(), m_settings);
    // The window is about to go: say so in a box, or the run's changes vanish unnoticed.
    if (!error.empty())
        m_platform.prompts.message(std::string(kProgramCaption),
                                   "Can't save the settings (" + error + ").");
}

void NalvoClient::showWelcome() {
    m_caption = std::string(kProgramCaption);
    m_statusLine.add("Welcome to NalvoIRC!");
}

// The steps below belong to subsystems that are not part of the client yet; each is the
// single place where its subsystem joins start-up or shutdown.
void NalvoClient::applyPoster() {}
void NalvoClient::pointFileListsAtFolders() {}
void NalvoClient::fillChannelWordFilter() {}
void NalvoClient::loadCreditFile() {}
void NalvoClient::loadLastScript() {}
void NalvoClient::openLastEditedTheme() {}
void NalvoClient::loadMenuModification() {}
void NalvoClient::stopRawLogging() {
    if (m_raw.isLogging()) m_raw.stopLogging(true);
}

void NalvoClient::sendQuitAndClose() {
    m_connection.closeForShutdown();
}

void NalvoClient::releaseTransfers() {}
void NalvoClient::writedccchat(Tpickeritem& /*record*/, const std::string& /*bytes*/) {}
void NalvoClient::startdccchat(const std::string& /*nick*/, int /*theme*/) {}
void NalvoClient::sendfile(const std::string& /*nick*/, const std::string& /*file*/,
                           const std::string& /*folder*/, int /*theme*/) {}
void NalvoClient::sweeppendingchats() {}
void NalvoClient::sweeppendingresumes() {}
void NalvoClient::setUpPicker() {
    m_conversations.pickersetup();
}

void NalvoClient::closeAllConversations() {
    m_conversations.closeall();
}

}  // namespace nalvo
