/*
 * Lays out the connect page from its models: the server list, the connection buttons and the
 * identity panel on top, and the raw console below in a vertical splitter. The buttons follow one
 * ConnectionControl through its stateChanged signal, and the recent menu is rebuilt whenever the
 * recent connections change. connectToSelected hands the selected server node either to an
 * optional ServerConnector or to the followed connection, and follow switches the buttons to
 * another connection.
 */
#include "gui/connect_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "core/common/text.h"
#include "core/net/connection_control.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "gui/identity_panel.h"
#include "gui/raw_console_panel.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// "Net - Server  (host:port)", with " TLS" for a port kept with its "+" mark.
QString menuText(const RecentConnection& entry) {
    // A "&" in the name is doubled so the menu shows it instead of taking it as a mnemonic. A port
    // "+6697" on host "h" reads "(h:6697 TLS)".
    QString text = ircTextToQString(entry.display);
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    QString port = ircTextToQString(entry.port);
    const bool tls = port.startsWith(QLatin1Char('+'));
    if (tls) port.remove(0, 1);
    return QStringLiteral("%1  (%2:%3%4)")
        .arg(text, ircTextToQString(entry.host), port, tls ? QStringLiteral(" TLS") : QString());
}

}  // namespace

ConnectPage::ConnectPage(const ConnectPageModels& models, QWidget* parent)
    : QWidget(parent), m_models(models), m_connection(&models.connection) {
    m_serverList = new ServerListPanel(m_models.serverTree, m_models.settings, m_models.prompts,
                                       m_models.launcher, this);
    m_serverList->setPasswords(m_models.passwords);
    m_identity = new IdentityPanel(m_models.settings, m_models.connection, m_models.prompts, this);
    m_rawConsole = new RawConsolePanel(m_models.rawConsole, m_models.connection, this);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    side->addWidget(buildConnectionBox());
    side->addWidget(m_identity, 1);

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(10);
    topLayout->addWidget(m_serverList, 3);
    topLayout->addLayout(side, 2);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    splitter->addWidget(m_rawConsole);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(splitter);

    connect(m_serverList, &ServerListPanel::connectRequested, this,
            &ConnectPage::connectToSelected);
    m_recentChanged = m_models.recent.changed.connect([this] { rebuildRecentMenu(); });
    m_stateChanged = m_connection->stateChanged.connect([this] { followState(); });
    // Both run once here so the menu and the buttons match the state before any signal arrives.
    rebuildRecentMenu();
    followState();
}

void ConnectPage::setServerConnector(ServerConnector connector) {
    m_connector = std::move(connector);
    followState();
}

void ConnectPage::follow(ConnectionControl& connection) {
    // Following the same connection again changes nothing.
    if (&connection == m_connection) return;
    m_connection = &connection;
    // The stateChanged connection of the earlier ConnectionControl is replaced by the one of the
    // new connection.
    m_stateChanged = connection.stateChanged.connect([this] { followState(); });
    followState();
}

QWidget* ConnectPage::buildConnectionBox() {
    auto* box = new QGroupBox(tr("Connection"), this);
    m_connect = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), tr("&Connect"), box);
    m_connect->setObjectName(QStringLiteral("connect"));
    m_connect->setDefault(true);
    m_disconnect =
        new QPushButton(style()->standardIcon(QStyle::SP_MediaStop), tr("&Disconnect"), box);
    m_disconnect->setObjectName(QStringLiteral("disconnect"));
    m_recent = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), tr("&Recent"), box);
    m_recent->setObjectName(QStringLiteral("recent"));
    m_recentMenu = new QMenu(m_recent);
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    // The menu is parented to the button, which opens it on a press.
    m_recent->setMenu(m_recentMenu);

    connect(m_connect, &QPushButton::clicked, this, &ConnectPage::connectToSelected);
    // Acts on whichever connection m_connection points to at the time of the click, so it follows
    // later calls of follow.
    connect(m_disconnect, &QPushButton::clicked, this, [this] { m_connection->Disconnect(); });

    auto* layout = new QHBoxLayout(box);
    layout->setSpacing(6);
    layout->addWidget(m_connect);
    layout->addWidget(m_disconnect);
    layout->addWidget(m_recent);
    return box;
}

void ConnectPage::showIdentity() {
    // Nicknames brought into a list that did not hold the one in use: while not connected the
    // first becomes the one in use, as it would at the next start.
    const Settings::User& user = m_models.settings.user;
    // The comparison ignores case, so a list holding "Nick" counts the nickname "nick" as present.
    const bool inList = std::any_of(user.nicks.begin(), user.nicks.end(), [&](const auto& nick) {
        return equalsNoCase(nick, m_models.connection.currentNickname());
    });
    // With list {"a", "b"} and "c" in use while not connected, the nickname becomes "a"; while a
    // connection can be ended, it is left alone.
    if (!inList && !user.nicks.empty() && !m_models.connection.canDisconnect())
        m_models.connection.ChangeNickname(user.nicks.front());
    m_identity->showSettings();
}

void ConnectPage::connectToSelected() {
    // Enter in the tree must not start a second attempt while one is under way.
    if (!m_connector && !m_connection->canConnect()) return;
    const ServerNode* node = m_serverList->treeView()->selectedNode();
    // No selection, or a selected node that is not a server, does nothing.
    if (!node || m_models.serverTree.kind(*node) != ServerNodeKind::Server) return;
    if (m_connector)
        m_connector(*node);
    else
        m_connection->ConnectToSelectedServer(*node);
}

void ConnectPage::rebuildRecentMenu() {
    m_recentMenu->clear();
    const RecentConnections& recent = m_models.recent;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        QAction* action = m_recentMenu->addAction(menuText(recent.RecentEntry(i)));
        // Each action captures its index; the menu is rebuilt on every change, so the index
        // matches the list as shown, and canConnect is checked again when the entry is triggered.
        connect(action, &QAction::triggered, this, [this, i] {
            if (m_connection->canConnect()) m_connection->connectToRecent(i);
        });
    }
    // An empty list gets one disabled entry, so the menu never opens empty.
    if (recent.size() == 0) m_recentMenu->addAction(tr("No recent connections"))->setEnabled(false);
}

void ConnectPage::followState() {
    const ConnectionControl& connection = *m_connection;
    // With a connector, Connect stays enabled whatever the state, while Recent always goes through
    // m_connection and so follows canConnect alone.
    m_connect->setEnabled(m_connector || connection.canConnect());
    m_recent->setEnabled(connection.canConnect());
    m_disconnect->setEnabled(connection.canDisconnect());
}

}  // namespace nalvo
