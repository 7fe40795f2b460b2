#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QSystemTrayIcon;

namespace nalvo {

class NalvoClient;

/// The icon in the desktop's system tray: it shows the unread mentions, its menu offers
/// Show/Hide, Away/Back and Quit, and a click brings the window up or puts it away.
class TrayIcon : public QObject {
    Q_OBJECT
  public:
    TrayIcon(NalvoClient& client, QMainWindow& window);

    /// Shows or hides the icon as the settings say (and as the desktop allows).
    void refresh();
    /// The icon is in the tray.
    bool isShown() const;
    /// The user chose Quit: the window closes for good.
    bool quitting() const { return m_quitting; }

  private:
    void toggleWindow();
    void raiseWindow();

    NalvoClient& m_client;
    QMainWindow& m_window;
    QSystemTrayIcon* m_icon = nullptr;
    QAction* m_show = nullptr;
    QAction* m_away = nullptr;
    int m_shownUnread = -1;
    bool m_quitting = false;
};

}  // namespace nalvo
