/*
 * Builds the main window's menu bar and a quick switcher over the places and commands the user can
 * go to. The constructor makes the Server, View, Conversation and Help menus in that order and
 * records each one in m_menus. It then ties the Disconnect and Close Network items to the
 * connection state of the network in view. Several items open a settings section through
 * showSettings, which also brings the Settings entry into view. The switcher is given
 * switcherEntries as the function that builds its list, from the conversations, the servers of the
 * list and the enabled menu items.
 */
#include "gui/main_menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "core/app/nalvo_client.h"
#include "core/app/network_actions.h"
#include "core/app/network_in_view.h"
#include "core/chat/conversation_keys.h"
#include "core/common/program_info.h"
#include "core/settings/server_tree.h"
#include "gui/chat_view.h"
#include "gui/connect_page.h"
#include "gui/conversation_menu_popup.h"
#include "gui/conversation_pane.h"
#include "gui/desktop_page.h"
#include "gui/main_area.h"
#include "gui/raw_console_panel.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "gui/settings_pages.h"
#include "qt/irc_text.h"

namespace nalvo {
namespace {

// The label the switcher shows beside a conversation; any other kind, such as the section pages,
// is called a page.
QString kindOf(const Tpickeritem& record) {
    switch (record.kind) {
        case PickerKind::Channel:
            return QObject::tr("channel");
        case PickerKind::Private:
            return QObject::tr("private chat");
        case PickerKind::Dcc:
            return QObject::tr("DCC chat");
        default:
            return QObject::tr("page");
    }
}

// "&Find..." as the switcher lists it: "Find".
QString plainText(QString text) {
    // Every ampersand is removed, which drops the access-key marker, and only a trailing three-dot
    // ellipsis is cut, so "Close &Network..." becomes "Close Network".
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("..."))) text.chop(3);
    return text;
}

}  // namespace

MainMenus::MainMenus(const Parts& parts) : QObject(&parts.window), m_parts(parts) {
    m_switcher = new QuickSwitcher([this] { return switcherEntries(); }, &m_parts.window);
    buildServerMenu();
    buildViewMenu();
    buildConversationMenu();
    buildHelpMenu();
    m_stateChanged = m_parts.inView.connectionChanged.connect([this] { followConnection(); });
    // This runs once now so the two items start in the right enabled state, not only after the
    // first change.
    followConnection();
}

// With an empty action the item stays unconnected, for callers that connect toggled themselves.
// The object name lets the item be found by name, and the key sequence may be empty.
QAction* MainMenus::add(QMenu& menu, const QString& text, const char* name,
                        const QKeySequence& keys, std::function<void()> action) {
    QAction* made = menu.addAction(text);
    if (action) connect(made, &QAction::triggered, this, std::move(action));
    made->setObjectName(QString::fromLatin1(name));
    made->setShortcut(keys);
    return made;
}

void MainMenus::buildServerMenu() {
    QMenu* menu = m_parts.window.menuBar()->addMenu(tr("&Server"));
    menu->setObjectName(QStringLiteral("serverMenu"));
    m_menus.push_back(menu);
    // Connecting is always offered: while the network in view is in use, the user chooses
    // between a new network and replacing its server.
    add(*menu, tr("&Connect"), "connectAction", {}, [this] {
        // The Connect section is shown first, and then its page connects to the server selected in
        // its list.
        showSettings(QStringLiteral("Connect"));
        m_parts.settings.connectPage()->connectToSelected();
    });
    // Both items are kept as members so followConnection can enable or disable them.
    m_disconnect = add(*menu, tr("&Disconnect"), "disconnectAction", {},
                       [this] { m_parts.inView.network().connection().Disconnect(); });
    m_closeNetwork = add(*menu, tr("Close &Network..."), "closeNetworkAction", {},
                         [this] { m_parts.networks.closeNetwork(m_parts.inView.network().id()); });
    menu->addSeparator();
    add(*menu, tr("Server &List"), "serverListAction",
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
            showSettings(QStringLiteral("Connect"));
            m_parts.settings.connectPage()->serverList()->treeView()->setFocus(
                Qt::ShortcutFocusReason);
        });
    add(*menu, tr("&Raw Console"), "rawConsoleAction",
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] {
            showSettings(QStringLiteral("Connect"));
            m_parts.settings.connectPage()->rawConsole()->focusInput();
        });
    menu->addSeparator();
    // QuitRole lets Qt put the item where the platform expects quitting to be, such as the
    // application menu on macOS.
    QAction* quit = add(*menu, tr("&Quit"), "quitAction", QKeySequence(Qt::CTRL | Qt::Key_Q),
                        [this] { m_parts.window.close(); });
    quit->setMenuRole(QAction::QuitRole);
}

void MainMenus::buildViewMenu() {
    QMenu* menu = m_parts.window.menuBar()->addMenu(tr("&View"));
    menu->setObjectName(QStringLiteral("viewMenu"));
    m_menus.push_back(menu);
    // The Find command is a QAction owned by the shell's commands; this menu only lists it.
    menu->addAction(m_parts.commands.find);
    // The lambdas below hold this reference, so the client's settings must outlive the menus.
    DesktopSettings& desktop = m_parts.client.settings().desktop;
    QAction* stamps = add(*menu, tr("&Time Stamps"), "timestampsAction", {}, {});
    stamps->setCheckable(true);
    // toggled fires on setChecked as well as on clicks, but only when the state actually changes.
    // So when follow() changes a switch, the same value is written back and the Desktop page or
    // the nick lists are refreshed.
    connect(stamps, &QAction::toggled, this, [this, &desktop](bool on) {
        desktop.timestamps = on;
        // The Desktop page holds the same switch.
        if (DesktopPage* page = m_parts.settings.desktopPage()) page->showSettings();
    });
    QAction* nicks = add(*menu, tr("&Nick List"), "nickListAction", QKeySequence(Qt::Key_F7), {});
    nicks->setCheckable(true);
    connect(nicks, &QAction::toggled, this, [this, &desktop](bool on) {
        desktop.nickListShown = on;
        m_parts.area.showNickLists();
    });
    // The switches follow the settings, which the Desktop page changes too.
    const auto follow = [stamps, nicks, &desktop] {
        stamps->setChecked(desktop.timestamps);
        nicks->setChecked(desktop.nickListShown);
    };
    // Each change reported by the settings pages re-reads both switches from the desktop settings.
    connect(&m_parts.settings, &SettingsPages::desktopChanged, this, follow);
    follow();
    menu->addSeparator();
    add(*menu, tr("T&hemes..."), "themesAction", {},
        [this] { showSettings(QStringLiteral("Themes")); });
}

void MainMenus::buildConversationMenu() {
    QMenu* menu = m_parts.window.menuBar()->addMenu(tr("&Conversation"));
    menu->setObjectName(QStringLiteral("conversationMenu"));
    m_menus.push_back(menu);
    const DesktopShell::Commands& commands = m_parts.commands;
    // These are the shell's shared commands, added to this menu as they are.
    for (QAction* command : {commands.next, commands.previous, commands.leave, commands.clear})
        menu->addAction(command);
    menu->addSeparator();
    add(*menu, tr("Conversation &Menu"), "conversationMenuAction",
        QKeySequence(Qt::SHIFT | Qt::Key_F10), [this] {
            // Nothing happens when no conversation is displayed, or when the displayed record has
            // no pane.
            const Tpickeritem* shown = displayedConversation(m_parts.client.conversations());
            ConversationPane* pane = shown ? m_parts.area.paneOf(shown->id()) : nullptr;
            if (!pane) return;
            // The menu opens at 8 pixels right of and below the chat view's top-left corner on
            // screen, or the pane's corner when the pane has no chat view.
            QWidget* under = pane->chatView() ? static_cast<QWidget*>(pane->chatView()) : pane;
            m_parts.conversationMenu.openFor(shown->id(), under->mapToGlobal(QPoint(8, 8)));
        });
    // The property set below makes switcherEntries skip this item, so the switcher never lists an
    // entry that opens itself.
    QAction* goTo = add(*menu, tr("&Go To..."), "quickSwitcherAction",
                        QKeySequence(Qt::CTRL | Qt::Key_K), [this] { m_switcher->open(); });
    // Not a place of its own to go to.
    goTo->setProperty("notSwitched", true);
}

void MainMenus::buildHelpMenu() {
    QMenu* menu = m_parts.window.menuBar()->addMenu(tr("&Help"));
    menu->setObjectName(QStringLiteral("helpMenu"));
    m_menus.push_back(menu);
    add(*menu, tr("&Help Topics"), "helpTopics", QKeySequence::HelpContents,
        [this] { m_parts.client.links().openHelp(); });
    add(*menu, tr("&About NalvoIRC"), "aboutAction", {}, [this] {
        QMessageBox::about(
            &m_parts.window, tr("About NalvoIRC"),
            QString::fromStdString(std::string(kProgramCaption)) + tr("\nA desktop IRC client."));
    });
}

// Selects the named settings section, then shows every registry record of the Settings kind, so
// the area shows the page that holds the settings.
void MainMenus::showSettings(const QString& page) {
    m_parts.settings.showPage(page);
    ConversationRegistry& conversations = m_parts.client.conversations();
    for (std::size_t i = 0; i < conversations.count(); ++i)
        if (conversations.at(i).kind == PickerKind::Settings)
            conversations.show(conversations.at(i));
}

void MainMenus::followConnection() {
    Network& network = m_parts.inView.network();
    // Close Network stays disabled while the network in view is the first network.
    m_disconnect->setEnabled(network.connection().canDisconnect());
    m_closeNetwork->setEnabled(network.id() != kFirstNetwork);
}

std::vector<SwitcherEntry> MainMenus::switcherEntries() {
    std::vector<SwitcherEntry> entries;
    // Conversations first: going to one is what the switcher is mostly for.
    ConversationRegistry& conversations = m_parts.client.conversations();
    for (std::size_t i = 0; i < conversations.count(); ++i) {
        const Tpickeritem& record = conversations.at(i);
        // Each entry captures the record's id, not the record, and looks it up again when chosen,
        // so an entry for a conversation closed in the meantime does nothing.
        entries.push_back(
            {ircTextToQString(record.name), kindOf(record), [&conversations, id = record.id()] {
                 if (Tpickeritem* found = conversations.findbypanel(id)) conversations.show(*found);
             }});
    }
    // Each server of the list: chosen in the list and connected to, as its Connect button does.
    ServerTree& tree = m_parts.client.serverTree();
    for (int i = 0; i < tree.nodeCount(); ++i) {
        const ServerNode* node = tree.nodeAt(i);
        // Nodes of any other kind are not offered.
        if (tree.kind(*node) != ServerNodeKind::Server) continue;
        entries.push_back(
            {ircTextToQString(tree.description(*node)), tr("network"), [this, &tree, i] {
                 const ServerNode* server = tree.nodeAt(i);
                 if (!server) return;
                 showSettings(QStringLiteral("Connect"));
                 ConnectPage* page = m_parts.settings.connectPage();
                 page->serverList()->treeView()->selectNode(*server);
                 page->connectToSelected();
             }});
    }
    // Items are read at the moment the list is built, so disabled ones, such as Disconnect when
    // nothing can disconnect, are left out. Each entry triggers the very same action and shows its
    // menu's title as its kind, so "&Server" becomes "Server".
    for (QMenu* menu : m_menus)
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() ||
                action->property("notSwitched").toBool())
                continue;
            entries.push_back({plainText(action->text()), plainText(menu->title()),
                               [action] { action->trigger(); }});
        }
    return entries;
}

}  // namespace nalvo
