#include "gui/settings_pages.h"

#include <QScrollArea>
#include <QTimer>
#include <chrono>

#include "core/app/nalvo_client.h"
#include "gui/alias_page.h"
#include "gui/connect_page.h"
#include "gui/connection_page.h"
#include "gui/conversation_menu_popup.h"
#include "gui/dcc_page.h"
#include "gui/desktop_page.h"
#include "gui/file_server_page.h"
#include "gui/ignore_page.h"
#include "gui/import_page.h"
#include "gui/link_launcher.h"
#include "gui/menu_mod_page.h"
#include "gui/messages_page.h"
#include "gui/notify_page.h"
#include "gui/qt_platform.h"
#include "gui/script_page.h"
#include "gui/sound_page.h"
#include "gui/theme_editor_page.h"

namespace nalvo {

namespace {
constexpr std::chrono::milliseconds kBackgroundStart{300};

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
    : QTabWidget(parent), m_links(client.links(), platform.platform().launcher) {
    setDocumentMode(true);
    // The first page is on screen when the window opens; the others are made afterwards, one
    // per pass of the event loop once the first passes (the first paint, the connection made
    // at start) are through, so that they never hold either up.
    auto* connectPage = new ConnectPage(
        {client.serverTree(), client.recentConnections(), client.settings(), client.connection(),
         client.rawConsole(), platform.prompts(), m_links, &client.passwords()});
    addTab(scrolling(connectPage), tr("Connect"));
    addDeferred(tr("Messages"), [&client] {
        return scrolling(new MessagesPage(client.settings(), client.typed()));
    });
    addDeferred(tr("Sounds"), [this, &client] {
        return scrolling(
            new SoundPage(client.eventSounds(), client.settings().sound, m_fileChooser));
    });
    addDeferred(tr("Aliases"), [&client] { return scrolling(new AliasPage(client.aliases())); });
    addDeferred(tr("DCC"), [&client] {
        return scrolling(new DccPage(client.settings(), client.programFolder()));
    });
    addDeferred(tr("Notify"), [&client, &platform] {
        return new NotifyPage(client.notifyList(), client.notifyEditor(), platform.measurer());
    });
    addDeferred(tr("Ignore"), [&client] {
        return new IgnorePage(client.ignoreList(), client.floodGuard(), client.settings().ignore);
    });
    addDeferred(tr("Themes"), [this, &client, &platform] {
        return scrolling(new ThemeEditorPage(
            {client.themeEditor(), client.themes(), platform.measurer(), platform.platform().timers,
             m_fileChooser, [&client] { return client.connection().currentNickname(); }}));
    });
    addDeferred(tr("Scripting"), [this, &client] {
        return scrolling(new ScriptPage(client.scripts(), m_scriptDialogs));
    });
    addDeferred(tr("File Server"), [&client] {
        return scrolling(new FileServerPage(client.fileServer(), client.settings()));
    });
    addDeferred(tr("Import"), [&client, connectPage] {
        auto* page = new ImportPage(client.serverTree(), client.settings(), &client.passwords(),
                                    &client.notifyList());
        // The connect page shows the identity an import brought at once, not after a restart.
        connect(page, &ImportPage::imported, connectPage, &ConnectPage::showIdentity);
        return scrolling(page);
    });
    addDeferred(tr("Menu Mods"), [this, &client, &platform] {
        auto* preview =
            new ConversationMenuPopup(client.conversationMenu(), client.menuMods(), this);
        return new MenuModPage({client.menuMods(), m_fileChooser, platform.prompts(),
                                [preview](const QPoint& at) { preview->preview(at); }});
    });
    addDeferred(tr("Desktop"),
                [&client] { return scrolling(new DesktopPage(client.settings().desktop)); });
    addDeferred(tr("Connection"), [&client] {
        return scrolling(new ConnectionPage(client.settings(), &client.passwords()));
    });
    QTimer::singleShot(kBackgroundStart, this, &SettingsPages::buildNext);
}

void SettingsPages::addDeferred(const QString& title, DeferredPage::Factory factory) {
    auto* page = new DeferredPage(std::move(factory));
    m_deferred.push_back(page);
    addTab(page, title);
}

void SettingsPages::buildNext() {
    while (m_nextDeferred < m_deferred.size() && m_deferred[m_nextDeferred]->built())
        ++m_nextDeferred;
    if (m_nextDeferred == m_deferred.size()) return;
    m_deferred[m_nextDeferred++]->build();
    QTimer::singleShot(0, this, &SettingsPages::buildNext);
}

void SettingsPages::buildAll() {
    for (DeferredPage* page : m_deferred)
        page->build();
}

}  // namespace nalvo
