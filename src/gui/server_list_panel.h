#pragma once

#include <QGroupBox>
#include <QStyle>

#include "core/settings/server_tree.h"

class QAction;
class QLabel;
class QToolBar;

namespace nalvo {

class Launcher;
class PasswordKeeper;
class Prompts;
class ServerTreeView;
struct Settings;

/// The server list of the connect page: the tree, its editing toolbar and the details of the
/// selected server.
class ServerListPanel : public QGroupBox {
    Q_OBJECT
  public:
    ServerListPanel(ServerTree& tree, Settings& settings, Prompts& prompts, Launcher& launcher,
                    QWidget* parent = nullptr);

    ServerTreeView* treeView() const { return m_view; }
    /// Where the editor puts the passwords; without it they stay in the list file.
    void setPasswords(PasswordKeeper* passwords) { m_passwords = passwords; }

    void newFolder();
    /// Adds a server below the selection and opens it in the editor.
    void newServer();
    /// The editor for a server; a new name for a folder.
    void editSelected();
    /// Asks first; a folder goes with everything in it.
    void deleteSelected();
    void moveSelectedUp();
    void moveSelectedDown();

  signals:
    /// Enter was pressed in the tree.
    void connectRequested();

  private:
    QAction* addToolAction(const char* name, const QString& text, const QString& toolTip,
                           QStyle::StandardPixmap icon, void (ServerListPanel::*handler)());
    void openEditor(ServerNode& server);
    void renameFolder(ServerNode& folder);
    void showDetails();
    void updateActions();

    ServerTree& m_tree;
    PasswordKeeper* m_passwords = nullptr;
    Prompts& m_prompts;
    Launcher& m_launcher;
    ServerTreeView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_details = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_moveUp = nullptr;
    QAction* m_moveDown = nullptr;
};

}  // namespace nalvo
