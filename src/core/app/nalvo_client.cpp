#include "core/app/nalvo_client.h"

#include "core/app/program_info.h"

namespace nalvo {

NalvoClient::NalvoClient(Platform& platform, std::filesystem::path programFolder)
    : m_platform(platform), m_programFolder(std::move(programFolder)) {}

NalvoClient::~NalvoClient() = default;

void NalvoClient::startUp() {
    if (m_started) return;
    m_started = true;
    applyPoster();
    setUpPicker();
    resetConnectionState();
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
    return m_placement;
}

void NalvoClient::setWindowPlacement(const WindowPlacement& placement) {
    m_placement = placement;
}

void NalvoClient::showWelcome() {
    m_caption = std::string(kProgramCaption);
    m_statusLine.add("Welcome to NalvoIRC!");
}

// The steps below belong to subsystems that are not part of the client yet; each is the
// single place where its subsystem joins start-up or shutdown.
void NalvoClient::applyPoster() {}
void NalvoClient::setUpPicker() {}
void NalvoClient::resetConnectionState() {}
void NalvoClient::pointFileListsAtFolders() {}
void NalvoClient::fillChannelWordFilter() {}
void NalvoClient::loadSettings() {}
void NalvoClient::loadCreditFile() {}
void NalvoClient::loadLastScript() {}
void NalvoClient::openLastEditedTheme() {}
void NalvoClient::loadMenuModification() {}
void NalvoClient::loadServerList() {}
void NalvoClient::stopRawLogging() {}
void NalvoClient::sendQuitAndClose() {}
void NalvoClient::releaseTransfers() {}
void NalvoClient::saveServerList() {}
void NalvoClient::saveSettings() {}
void NalvoClient::closeAllConversations() {}

}  // namespace nalvo
