#pragma once

#include <QMainWindow>

namespace nalvo {

class NalvoClient;
class StatusLineWidget;

/// The main window: the status line on top and the client's pages below. Closing it shuts
/// the client down in order.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(NalvoClient& client, QWidget* parent = nullptr);

    /// Places the window where it stood when the program last closed.
    void restorePlacement();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void rememberPlacement();

    NalvoClient& m_client;
    StatusLineWidget* m_statusLine = nullptr;
};

}  // namespace nalvo
