#pragma once

#include <QKeySequence>
#include <QObject>
#include <cstdint>
#include <functional>

#include "core/common/signal.h"

class QMainWindow;

namespace nalvo {

class ChatOverlay;
class QtTextMeasurer;
class TrayIcon;
class ConversationPane;
class MainArea;
class NalvoClient;
class TPickerpanel;
class Tpickeritem;

/// The desktop comforts around the main window: unread counts on the picker rows, the
/// marker line over each chat view, and whether the window is being looked at.
class DesktopShell : public QObject {
    Q_OBJECT
  public:
    DesktopShell(NalvoClient& client, QMainWindow& window, MainArea& area, TPickerpanel& picker,
                 QtTextMeasurer& measurer);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attach(Tpickeritem& record);
    void buildShortcuts();
    void shortcut(const QKeySequence& keys, std::function<void()> action);
    void showConversation(Tpickeritem* record);
    /// The pane displayed filling the main area, or none.
    ConversationPane* displayedPane() const;
    void refreshOverlays();
    void windowStateChanged();
    void openFindBar();
    void raiseWindow();

    NalvoClient& m_client;
    QMainWindow& m_window;
    MainArea& m_area;
    TPickerpanel& m_picker;
    QtTextMeasurer& m_measurer;
    Signal<Tpickeritem&>::Connection m_added;
    Signal<>::Connection m_attentionChanged;
    Signal<std::uint64_t>::Connection m_raiseRequested;
    TrayIcon* m_tray = nullptr;
};

}  // namespace nalvo
