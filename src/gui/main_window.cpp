/*
 * Builds the main window around a client and keeps it pointed at the network in view. The
 * constructor creates the status row, settings pages, picker, main area, toolbar, desktop shell
 * and menus, and sends the main area's typed lines, menu requests and nick clicks to the network
 * of the pane they came from. A NetworkInView decides which connection the title, network label,
 * send-queue hint, connect page and raw console follow, and followNetworkInView reapplies all of
 * them whenever it or its connection changes. restorePlacement fits the saved placement to the
 * current screens, and closing the window records it again before the client shuts down.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/app/nalvo_client.h"
#include "core/app/network_actions.h"
#include "core/app/network_in_view.h"
#include "core/app/window_fit.h"
#include "core/menus/menu_dialogs.h"
#include "gui/connect_page.h"
#include "gui/conversation_menu_popup.h"
#include "gui/dcc_chat_page.h"
#include "gui/desktop_shell.h"
#include "gui/file_server_status.h"
#include "gui/files_page.h"
#include "gui/main_area.h"
#include "gui/main_menus.h"
#include "gui/main_toolbar.h"
#include "gui/private_chat_page.h"
#include "gui/public_chat_page.h"
#include "gui/qt_menu_dialogs.h"
#include "gui/qt_platform.h"
#include "gui/raw_console_panel.h"
#include "gui/send_queue_hint.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "gui/settings_pages.h"
#include "gui/status_line_widget.h"
#include "gui/tpickerpanel.h"
#include "qt/irc_text.h"

namespace nalvo {

MainWindow::MainWindow(NalvoClient& client, QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent), m_client(client), m_platform(platform) {
    // A fault that reached the event loop is told where the user looks, and the run goes on.
    m_platform.faultGuard().setReporter(
        [this](const std::string& text) { m_client.statusLine().add(text); });

    // The entry boxes check the spelling of the locale's language unless the user chose one.
    if (const QString locale = QLocale::system().name(); locale.contains('_'))
        m_client.spelling().setLocaleLanguage(locale.toStdString());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    m_statusLine = new StatusLineWidget(m_client.statusLine(), central);
    // The label takes room only while several networks are open.
    m_networkLabel = new QLabel(central);
    m_networkLabel->setObjectName(QStringLiteral("networkInView"));
    m_networkLabel->hide();
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_networkLabel);
    statusRow->addWidget(m_statusLine, 1);
    layout->addLayout(statusRow);
    auto* settingsPages = new SettingsPages(m_client, m_platform, central);
    m_settingsPages = settingsPages;
    m_inView = std::make_unique<NetworkInView>(m_client);
    m_networkActions = std::make_unique<NetworkActions>(m_client, *m_inView, m_platform.prompts());
    // The connect page may be absent; then no connector or in-use marks are set, and
    // followNetworkInView and the networks handler below skip it as well.
    if (ConnectPage* page = settingsPages->connectPage()) {
        page->setServerConnector(
            [this](const ServerNode& server) { m_networkActions->connectToServer(server); });
        // The servers the networks are on are marked in the list.
        ServerTreeView* servers = page->serverList()->treeView();
        servers->setInUse(
            [this](const ServerNode& server) { return m_client.isServerInUse(server); });
    }

    ConversationRegistry& conversations = m_client.conversations();
    auto* split = new QSplitter(Qt::Horizontal, central);
    split->setChildrenCollapsible(false);
    m_picker = new TPickerpanel(conversations, split);
    m_picker->setPoster(m_client.themes().poster());
    // The poster is set once now and again on each posterChanged; the connection is kept in
    // m_posterChanged so the subscription stays with the window.
    m_posterChanged = m_client.themes().posterChanged.connect(
        [this] { m_picker->setPoster(m_client.themes().poster()); });
    auto* filesPage = new FilesPage(m_client.transfers(), m_client.settings(), m_fileChooser,
                                    m_platform.platform().timers, central);
    filesPage->tabs()->addTab(new FileServerStatus(m_client.fileServer(), filesPage),
                              tr("File Server"));
    // The nickname and link-handler callbacks take a pane id and resolve its network on every
    // call, so each pane follows its own network rather than the one in view.
    m_mainArea = new MainArea(
        {conversations, m_platform.measurer(), m_platform.platform().timers, m_client.settings(),
         [this](std::uint64_t id) { return networkOf(id).connection().currentNickname(); },
         settingsPages, [this](std::uint64_t id) { return linkHandlers(id); },
         new PrivateChatPage(m_client.typed(), central),
         new DccChatPage(m_client.dccChats(), conversations, central), filesPage,
         m_client.themes().folder(), new PublicChatPage(m_client, nullptr, central),
         &m_client.spelling()},
        split);
    connect(m_mainArea, &MainArea::nickClicked, this, &MainWindow::askNewNickname);
    // The hint starts on the in-view connection and is moved by followNetworkInView; it has to
    // exist before that first call at the end of the constructor.
    m_queueHint = new SendQueueHint(m_inView->network().connection(), this);
    connect(m_mainArea, &MainArea::lineEntered, this,
            [this](std::uint64_t id, const std::string& line) {
                // A line from a pane whose record is gone is dropped; otherwise it goes through
                // the typed text of that record's own network, with the record's class code.
                if (Tpickeritem* record = m_client.conversations().findbypanel(id))
                    m_client.networkOf(*record).typed().sendtyped(*record, record->classCode, line);
            });
    m_menuDialogs = std::make_unique<QtMenuDialogs>(this, m_fileChooser);
    // Paired with the destructor, which puts other dialogs in place before these are destroyed.
    m_client.conversationMenu().setDialogs(*m_menuDialogs);
    m_menuPopup = new ConversationMenuPopup(m_client.conversationMenu(), m_client.menuMods(), this);
    connect(m_mainArea, &MainArea::menuRequested, this,
            [this](std::uint64_t id, const QPoint& at) { m_menuPopup->openFor(id, at); });
    split->addWidget(m_picker);
    split->addWidget(m_mainArea);
    // With stretch factors 0 and 1, a change of the splitter's width goes to the main area and the
    // picker keeps its width.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({kPickerWidth, 10000});
    layout->addWidget(split, 1);
    setCentralWidget(central);

    m_toolBar = new MainToolBar(m_client.settings(), this);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_desktop = new DesktopShell(m_client, *this, *m_mainArea, *m_picker, m_platform.measurer());
    // The menus take references to the settings pages, main area, popup, network in view, network
    // actions and the desktop shell's commands, so they are built after all of them.
    m_menus = new MainMenus({m_client, *this, *settingsPages, *m_mainArea, m_desktop->commands(),
                             *m_menuPopup, *m_inView, *m_networkActions});

    // The window opens on the first row (the settings) until the user picks another.
    PickerState& picker = conversations.picker();
    // leftClick(0) runs only while no pane is shown and no tiles are open, and only if row 0
    // exists.
    if (picker.shownPane() == 0 && picker.tiles().empty() && conversations.count() > 0)
        picker.leftClick(0);

    m_inViewChanged = m_inView->changed.connect([this] { followNetworkInView(); });
    // The nickname is told in lines before the connection takes it: the buttons follow the
    // connection too.
    m_inViewConnection = m_inView->connectionChanged.connect([this] {
        followNetworkInView();
        m_mainArea->refreshNicks();
    });
    // Every network's: the panes of networks not in view, and the marks of the server list.
    m_networksChanged = m_client.networksChanged.connect([this] {
        m_mainArea->refreshNicks();
        if (ConnectPage* page = m_settingsPages->connectPage())
            page->serverList()->treeView()->refreshInUse();
    });
    // The signals fire only on later changes, so this call gives the title, label, hint and
    // connect page their first network.
    followNetworkInView();
}

void MainWindow::followNetworkInView() {
    setWindowTitle(ircTextToQString(m_inView->windowTitle()));
    const QString text = ircTextToQString(m_inView->connectionText());
    m_networkLabel->setText(text);
    m_networkLabel->setVisible(!text.isEmpty());
    Network& network = m_inView->network();
    // The hint, the connect page and the raw console are moved to the new network's connection;
    // the raw console is also given the network's name.
    m_queueHint->follow(network.connection());
    if (ConnectPage* page = m_settingsPages->connectPage()) {
        page->follow(network.connection());
        page->rawConsole()->follow(network.rawConsole(), network.connection(),
                                   ircTextToQString(m_inView->name()));
    }
}

void MainWindow::askNewNickname(std::uint64_t id) {
    // Only the id is kept across the prompt; a Network reference taken here could dangle if the
    // network closed while the question was open.
    const NetworkId networkId = networkOf(id).id();
    const std::optional<std::string> nick = m_platform.prompts().askText(
        m_client.caption(),
        "Change your nickname to:", networkOf(id).connection().currentNickname());
    // The question let other work in: the network may have closed meanwhile.
    Network* network = m_client.findNetwork(networkId);
    // A cancelled prompt (no value) or an empty answer changes nothing.
    if (network && nick && !nick->empty()) network->connection().ChangeNickname(*nick);
}

Network& MainWindow::networkOf(std::uint64_t id) {
    const Tpickeritem* record = m_client.conversations().findbypanel(id);
    return record ? m_client.networkOf(*record) : m_client.firstNetwork();
}

// The client outlives the window: its menu must not keep the window's dialogs.
MainWindow::~MainWindow() {
    // The reporter lambda captures this; clearing it keeps a later fault from writing through a
    // destroyed window.
    m_platform.faultGuard().setReporter({});
    m_client.conversationMenu().setDialogs(cancellingMenuDialogs());
}

ChatLinkHandlers MainWindow::linkHandlers(std::uint64_t id) {
    ChatLinkHandlers handlers;
    // Each pane acts on the network its conversation belongs to.
    const auto network = [this, id]() -> Network& { return networkOf(id); };
    handlers.currentNick = [network] { return network().connection().currentNickname(); };
    handlers.requestSound = [this, id](const std::string& nick, const std::string& file) {
        m_client.links().requestSound(id, nick, file);
    };
    handlers.joinChannel = [network](const std::string& channel) {
        network().typed().joinchannel(channel);
    };
    handlers.privateChat = [network](const std::string& nick) {
        network().typed().startprivatechat(nick);
    };
    handlers.openWebLink = [this](const std::string& address) {
        m_client.links().openWebLink(address);
    };
    handlers.dccChatQuestion = [this, id](const std::string& nick) {
        m_client.links().dccChatQuestion(id, nick);
    };
    return handlers;
}

void MainWindow::restorePlacement() {
    // Qt's window coordinates are device-independent already: what was saved at one scale
    // opens at the same size at another, fitted to the screens there are now.
    const WindowPlacement placement = m_client.windowPlacement();
    // The saved place is the window's inside; its frame, where the platform knows it once the
    // window exists, must fit on the screen too.
    create();
    // create() above makes the native window, so frameGeometry now includes the platform's frame;
    // the margins are the frame's thickness on each side, e.g. inside at x 108 and outside at x
    // 100 give a left margin of 8.
    const QRect inside = geometry();
    const QRect outside = frameGeometry();
    const QMargins frameMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                                outside.right() - inside.right(),
                                outside.bottom() - inside.bottom());
    std::vector<DesktopRect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Each screen's free area is shrunk by the frame margins, so fitWindow fits the inside
        // rectangle while the frame still lands on the screen.
        const QRect area = screen->availableGeometry().marginsRemoved(frameMargins);
        const DesktopRect rect{area.x(), area.y(), area.width(), area.height()};
        // The primary screen goes first in the list; the others keep Qt's order.
        screens.insert(screen == primary ? screens.begin() : screens.end(), rect);
    }
    const QSize minimum = minimumSizeHint();
    // expandedTo takes the larger of each dimension: a size hint of 1200x700 with the default
    // 1100x760 gives 1200x760.
    const QSize preferred = kDefaultSize.expandedTo(sizeHint());
    const DesktopRect frame =
        fitWindow(placement, screens,
                  {minimum.width(), minimum.height(), preferred.width(), preferred.height()});
    // A screen smaller than the contents' minimum still gets the whole window on it.
    const QSize fitted(frame.width, frame.height);
    // If the fitted frame is smaller than the minimum in either dimension, the minimum is lowered
    // to match: minimum 800x600 and fitted 1024x540 give a new minimum of 800x540, so the old
    // minimum cannot override setGeometry.
    if (minimum.boundedTo(fitted) != minimum) setMinimumSize(minimum.boundedTo(fitted));
    setGeometry(frame.x, frame.y, frame.width, frame.height);
    if (placement.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::rememberPlacement() {
    WindowPlacement placement;
    placement.maximized = isMaximized();
    // A maximized window saves its normal geometry, the frame it returns to when un-maximized,
    // rather than the screen-filling one.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    placement.x = normal.x();
    placement.y = normal.y();
    placement.width = normal.width();
    placement.height = normal.height();
    m_client.setWindowPlacement(placement);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The placement is recorded while the window still has its geometry, before the client shuts
    // down; the close is always accepted.
    rememberPlacement();
    m_client.shutDown();
    event->accept();
}

}  // namespace nalvo
