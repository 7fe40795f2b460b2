#include "gui/settings_pages.h"

#include <QScrollArea>

#include "core/app/nalvo_client.h"
#include "gui/alias_page.h"
#include "gui/connect_page.h"
#include "gui/connection_page.h"
#include "gui/dcc_page.h"
#include "gui/file_server_page.h"
#include "gui/ignore_page.h"
#include "gui/import_page.h"
#include "gui/messages_page.h"
#include "gui/notify_page.h"
#include "gui/qt_platform.h"
#include "gui/script_page.h"
#include "gui/sound_page.h"
#include "gui/theme_editor_page.h"

namespace nalvo {

namespace {
// A page keeps the size its controls need and scrolls in a small window instead of squashing.
QWidget* scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}
}  // namespace

SettingsPages::SettingsPages(NalvoClient& client, QtPlatform& platform, QWidget* parent)
    : QTabWidget(parent) {
    setDocumentMode(true);
    addTab(scrolling(new ConnectPage({client.serverTree(), client.recentConnections(),
                                      client.settings(), client.connection(), client.rawConsole(),
                                      platform.prompts(), platform.platform().launcher})),
           tr("Connect"));
    addTab(scrolling(new MessagesPage(client.settings(), client.typed())), tr("Messages"));
    addTab(scrolling(new SoundPage(client.eventSounds(), client.settings().sound, m_fileChooser)),
           tr("Sounds"));
    addTab(scrolling(new AliasPage(client.aliases())), tr("Aliases"));
    addTab(scrolling(new DccPage(client.settings(), client.programFolder())), tr("DCC"));
    addTab(new NotifyPage(client.notifyList(), client.notifyEditor(), platform.measurer()),
           tr("Notify"));
    addTab(new IgnorePage(client.ignoreList(), client.floodGuard(), client.settings().ignore),
           tr("Ignore"));
    addTab(
        scrolling(new ThemeEditorPage(
            {client.themeEditor(), client.themes(), platform.measurer(), platform.platform().timers,
             m_fileChooser, [&client] { return client.connection().currentNickname(); }})),
        tr("Themes"));
    addTab(scrolling(new ScriptPage(client.scripts(), m_scriptDialogs)), tr("Scripting"));
    addTab(scrolling(new FileServerPage(client.fileServer(), client.settings())),
           tr("File Server"));
    addTab(scrolling(new ImportPage(client.serverTree(), client.settings())), tr("Import"));
    addTab(scrolling(new ConnectionPage(client.settings())), tr("Connection"));
}

}  // namespace nalvo
