#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/common/signal.h"

class QAction;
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
    /// The window's keyboard commands on the shown conversation, for the menus to hold.
    struct Commands {
        QAction* find = nullptr;
        QAction* next = nullptr;
        QAction* previous = nullptr;
        QAction* leave = nullptr;
        QAction* clear = nullptr;
    };

    DesktopShell(NalvoClient& client, QMainWindow& window, MainArea& area, TPickerpanel& picker,
                 QtTextMeasurer& measurer);

    const Commands& commands() const { return m_commands; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attach(Tpickeritem& record);
    void buildShortcuts();
    void shortcut(const QKeySequence& keys, std::function<void()> action);
    QAction* command(const char* name, const QString& text, const QKeySequence& keys,
                     std::function<void()> action);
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
    Commands m_commands;
};

}  // namespace nalvo
