#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>

#include "core/chat/chat_pointer.h"
#include "core/common/signal.h"
#include "gui/file_chooser.h"

class QLabel;

namespace nalvo {

class ConversationMenuPopup;
class DesktopShell;
class MainArea;
class MainMenus;
class MainToolBar;
class NalvoClient;
class Network;
class NetworkActions;
class NetworkInView;
class QtMenuDialogs;
class QtPlatform;
class SendQueueHint;
class SettingsPages;
class StatusLineWidget;
class TPickerpanel;

/// The main window: the status line on top, the conversation picker on the left and the
/// main area with the pages and conversations beside it, the switches in the toolbar.
/// With several networks open, the title, a label before the status line and the raw
/// console name the network in view, and the Server menu and the connect page act on it;
/// each pane's nick button is the user's nickname on its own network. Closing the window
/// shuts the client down in order.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// Width of the picker when the window opens.
    static constexpr int kPickerWidth = 150;
    /// The size of the window on the first run (where the screen has room for it).
    static constexpr QSize kDefaultSize{1100, 760};

    MainWindow(NalvoClient& client, QtPlatform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Places the window where it stood when the program last closed.
    void restorePlacement();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    ChatLinkHandlers linkHandlers(std::uint64_t id);
    /// The network of a record's conversation; the first for a record gone.
    Network& networkOf(std::uint64_t id);
    void askNewNickname(std::uint64_t id);
    void rememberPlacement();
    void followNetworkInView();

    NalvoClient& m_client;
    QtPlatform& m_platform;
    StatusLineWidget* m_statusLine = nullptr;
    QLabel* m_networkLabel = nullptr;
    SettingsPages* m_settingsPages = nullptr;
    TPickerpanel* m_picker = nullptr;
    MainArea* m_mainArea = nullptr;
    MainToolBar* m_toolBar = nullptr;
    DialogFileChooser m_fileChooser;
    std::unique_ptr<QtMenuDialogs> m_menuDialogs;
    ConversationMenuPopup* m_menuPopup = nullptr;
    DesktopShell* m_desktop = nullptr;
    MainMenus* m_menus = nullptr;
    SendQueueHint* m_queueHint = nullptr;
    Signal<>::Connection m_posterChanged;
    Signal<>::Connection m_networksChanged;
    std::unique_ptr<NetworkInView> m_inView;
    std::unique_ptr<NetworkActions> m_networkActions;
    Signal<>::Connection m_inViewChanged;
    Signal<>::Connection m_inViewConnection;
};

}  // namespace nalvo
