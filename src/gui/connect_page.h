#pragma once

#include <QWidget>
#include <functional>

#include "core/common/signal.h"

class QMenu;
class QPushButton;

namespace nalvo {

class ConnectionControl;
class IdentityPanel;
class Launcher;
class PasswordKeeper;
class Prompts;
class RawConsole;
class RawConsolePanel;
class RecentConnections;
class ServerListPanel;
class ServerTree;
struct ServerNode;
struct Settings;

/// What the connect page shows and whom it tells about the user's input.
struct ConnectPageModels {
    ServerTree& serverTree;
    RecentConnections& recent;
    Settings& settings;
    ConnectionControl& connection;
    RawConsole& rawConsole;
    Prompts& prompts;
    Launcher& launcher;
    /// Where the server editor puts the passwords; none keeps them in the list file.
    PasswordKeeper* passwords = nullptr;
};

/// The connect page: the server list, the connect, disconnect and recent buttons, the user's
/// identity and the raw console.
class ConnectPage : public QWidget {
    Q_OBJECT
  public:
    /// Connects to a server of the list whatever state the connection is in.
    using ServerConnector = std::function<void(const ServerNode& server)>;

    explicit ConnectPage(const ConnectPageModels& models, QWidget* parent = nullptr);

    ServerListPanel* serverList() const { return m_serverList; }
    RawConsolePanel* rawConsole() const { return m_rawConsole; }
    /// Connects to the server selected in the list, as the "Connect" button, Enter and a
    /// double click in the list do; nothing when no server is selected. Without a connector,
    /// nothing either while a connection is made.
    void connectToSelected();
    /// From now on the connector connects to the servers chosen, and "Connect" stays enabled
    /// while a connection is made (the connector decides what then happens).
    void setServerConnector(ServerConnector connector);
    /// The connect, disconnect and recent buttons act on another connection from now on.
    void follow(ConnectionControl& connection);
    /// Shows the settings' identity again after something else changed it (an import).
    void showIdentity();

  private:
    QWidget* buildConnectionBox();
    void rebuildRecentMenu();
    void followState();

    ConnectPageModels m_models;
    ConnectionControl* m_connection;
    ServerConnector m_connector;
    ServerListPanel* m_serverList = nullptr;
    IdentityPanel* m_identity = nullptr;
    RawConsolePanel* m_rawConsole = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_disconnect = nullptr;
    QPushButton* m_recent = nullptr;
    QMenu* m_recentMenu = nullptr;
    Signal<>::Connection m_recentChanged;
    Signal<>::Connection m_stateChanged;
};

}  // namespace nalvo
