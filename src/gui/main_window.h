#pragma once

#include <QMainWindow>

namespace nalvo {

class ConnectPage;
class NalvoClient;
class QtPlatform;
class StatusLineWidget;

/// The main window: the status line on top and the client's pages below. Closing it shuts
/// the client down in order.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(NalvoClient& client, QtPlatform& platform, QWidget* parent = nullptr);

    /// Places the window where it stood when the program last closed.
    void restorePlacement();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void rememberPlacement();

    NalvoClient& m_client;
    QtPlatform& m_platform;
    StatusLineWidget* m_statusLine = nullptr;
    ConnectPage* m_connectPage = nullptr;
};

}  // namespace nalvo
