/*
 * Connects the main window to the client's conversations, attention and desktop alerts. It
 * attaches a chat overlay, a find bar and a nick-colour function to the pane of each conversation,
 * both those already present and each one added later. It redraws the overlays, picker and tray
 * when attention changes, and raises the window when an alert asks for it. As the window's event
 * filter, it tracks whether the window is being looked at and turns closing into hiding to the
 * tray when the settings ask for it. It also creates the numbered shortcuts and the window actions
 * collected in Commands.
 */
#include "gui/desktop_shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMainWindow>
#include <QShortcut>

#include "core/app/nalvo_client.h"
#include "core/chat/conversation_keys.h"
#include "core/chat/readable_colours.h"
#include "gui/app_icon.h"
#include "gui/chat_overlay.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/find_bar.h"
#include "gui/main_area.h"
#include "gui/settings_pages.h"
#include "gui/tnicklistbox.h"
#include "gui/tpickerpanel.h"
#include "gui/tray_icon.h"
#include "qt/qt_colour.h"

namespace nalvo {

DesktopShell::DesktopShell(NalvoClient& client, QMainWindow& window, MainArea& area,
                           TPickerpanel& picker, QtTextMeasurer& measurer)
    : QObject(&window),
      m_client(client),
      m_window(window),
      m_area(area),
      m_picker(picker),
      m_measurer(measurer) {
    ConversationRegistry& conversations = client.conversations();
    m_picker.setAttention(&client.attention());
    // The main area made its pane for the record before this listener runs.
    m_added = conversations.added.connect([this](Tpickeritem& record) { attach(record); });
    // Connecting before this loop means a conversation added between the two steps is not missed.
    for (std::size_t i = 0; i < conversations.count(); ++i)
        attach(conversations.at(i));
    m_window.setWindowIcon(appIcon());
    // Made before the attention listener below, which calls m_tray->refresh.
    m_tray = new TrayIcon(client, window);
    m_attentionChanged = client.attention().changed.connect([this] {
        refreshOverlays();
        m_picker.update();
        m_tray->refresh();
    });
    m_raiseRequested =
        client.desktopAlerts().raiseRequested.connect([this](std::uint64_t) { raiseWindow(); });
    // The Desktop page is made later, in the background: its section passes its changes on.
    if (auto* pages = window.findChild<SettingsPages*>())
        connect(pages, &SettingsPages::desktopChanged, this, [this] {
            m_tray->refresh();
            m_client.conversations().applyViewOptions();
        });
    m_window.installEventFilter(this);
    // Sets the attention state at once instead of waiting for the first window event.
    windowStateChanged();
    buildShortcuts();
}

void DesktopShell::raiseWindow() {
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void DesktopShell::openFindBar() {
    ConversationPane* pane = displayedPane();
    if (!pane) return;
    if (auto* bar = pane->chatView()->findChild<FindBar*>()) bar->open();
}

void DesktopShell::shortcut(const QKeySequence& keys, std::function<void()> action) {
    // Parented to the window, and WindowShortcut keeps it active wherever focus is inside that
    // window.
    auto* made = new QShortcut(keys, &m_window);
    made->setContext(Qt::WindowShortcut);
    connect(made, &QShortcut::activated, this, std::move(action));
}

// A command is an action of the window, so its keys work with or without the menu bar.
QAction* DesktopShell::command(const char* name, const QString& text, const QKeySequence& keys,
                               std::function<void()> action) {
    auto* made = new QAction(text, &m_window);
    made->setObjectName(QString::fromLatin1(name));
    made->setShortcut(keys);
    made->setShortcutContext(Qt::WindowShortcut);
    m_window.addAction(made);
    connect(made, &QAction::triggered, this, std::move(action));
    return made;
}

void DesktopShell::buildShortcuts() {
    ConversationRegistry& conversations = m_client.conversations();
    // Key_0 to Key_9 are consecutive codes, so Key_0 + number gives the digit; for example, number
    // 3 makes Alt+3, which passes 3 to numberedConversation.
    for (int number = 1; number <= 9; ++number)
        shortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + number)),
                 [this, &conversations, number] {
                     showConversation(numberedConversation(conversations, number));
                 });
    // The lambdas capture the client's registry by reference, so the client must outlive the
    // shell.
    m_commands.previous = command(
        "previousAction", tr("&Previous"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        [this, &conversations] { showConversation(neighbourConversation(conversations, -1)); });
    m_commands.next = command(
        "nextAction", tr("&Next"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this, &conversations] { showConversation(neighbourConversation(conversations, 1)); });
    // Leaving goes the way of a control+click on the row: a channel is parted, a chat closed,
    // a further network's server messages close that network (once the user confirms).
    m_commands.leave =
        command("leaveAction", tr("&Leave"), QKeySequence(Qt::CTRL | Qt::Key_W), [&conversations] {
            if (Tpickeritem* shown = displayedConversation(conversations))
                conversations.picker().requestClose(*shown);
        });
    m_commands.clear =
        command("clearAction", tr("&Clear"), QKeySequence(Qt::CTRL | Qt::Key_L), [&conversations] {
            // Only a record with a chat view can be cleared; any other is skipped.
            if (Tpickeritem* shown = displayedConversation(conversations); shown && shown->chatview)
                shown->chatview->clear();
        });
    m_commands.find =
        command("findAction", tr("&Find..."), QKeySequence::Find, [this] { openFindBar(); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_PageUp), [this] {
        if (ConversationPane* pane = displayedPane()) pane->chatView()->scrollPages(-1);
    });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_PageDown), [this] {
        if (ConversationPane* pane = displayedPane()) pane->chatView()->scrollPages(1);
    });
}

void DesktopShell::showConversation(Tpickeritem* record) {
    // A null record, for example from a neighbour or number lookup that found nothing, is ignored.
    if (record) m_client.conversations().show(*record);
}

ConversationPane* DesktopShell::displayedPane() const {
    const Tpickeritem* shown = displayedConversation(m_client.conversations());
    // Returns null when nothing is displayed, when the area has no pane for the id, or when the
    // pane has no chat view, so callers can use chatView() freely.
    ConversationPane* pane = shown ? m_area.paneOf(shown->id()) : nullptr;
    return pane && pane->chatView() ? pane : nullptr;
}

void DesktopShell::attach(Tpickeritem& record) {
    ConversationPane* pane = m_area.paneOf(record.id());
    // A record that lacks a pane, a pane chat view or a record chat view gets no overlay, nick
    // colours or find bar.
    if (!pane || !pane->chatView() || !record.chatview) return;
    auto* overlay = new ChatOverlay(*record.chatview, pane->chatView());
    const std::uint64_t id = record.id();
    // The record is looked up by id on each call instead of being captured, so a conversation that
    // has gone yields no marker.
    overlay->markerLine = [this, id]() -> std::optional<std::size_t> {
        const Tpickeritem* shown = m_client.conversations().findbypanel(id);
        return shown ? m_client.attention().marker(*shown) : std::nullopt;
    };
    overlay->markerColour = [this, id, overlay] {
        const Tpickeritem* shown = m_client.conversations().findbypanel(id);
        // Red is the fallback when the conversation or its view has gone.
        if (!shown || !shown->chatview) return QColor(Qt::red);
        return toQColor(shown->chatview->look().highlightColor, overlay->palette());
    };
    if (Tnicklistbox* nicks = pane->nickList()) {
        nicks->nickColour = [this, id](const std::string& nick,
                                       Colour back) -> std::optional<Colour> {
            const Tpickeritem* shown = m_client.conversations().findbypanel(id);
            // No colour when the setting is off or the view has gone; otherwise the palette is
            // first narrowed to colours readable on the given background, and the nick picks from
            // that.
            if (!shown || !shown->chatview || !m_client.settings().desktop.nickColours)
                return std::nullopt;
            const std::optional<int> number =
                nickColour(nick, readablePalette(shown->chatview->look().nickColors, back));
            if (!number) return std::nullopt;
            return mircColour(*number);
        };
    }
    auto* bar = new FindBar(*record.chatview, *pane->chatView(), *overlay, m_measurer);
    // The overlay asks the find bar to paint its matches on top of the chat view.
    overlay->paintMarks = [bar](QPainter& painter) { bar->paintMatches(painter); };
}

void DesktopShell::refreshOverlays() {
    for (ChatOverlay* overlay : m_area.findChildren<ChatOverlay*>())
        overlay->update();
}

bool DesktopShell::eventFilter(QObject* watched, QEvent* event) {
    // Closing can put the window away in the tray instead of ending the program.
    if (watched == &m_window && event->type() == QEvent::Close && !m_tray->quitting() &&
        m_client.settings().desktop.closeToTray && m_tray->isShown()) {
        // Ignoring the event keeps the window alive, and returning true stops further handling.
        event->ignore();
        m_window.hide();
        return true;
    }
    // Each of these four events can change whether the window is visible, active or minimised.
    if (watched == &m_window &&
        (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange ||
         event->type() == QEvent::Hide || event->type() == QEvent::Show))
        windowStateChanged();
    return QObject::eventFilter(watched, event);
}

void DesktopShell::windowStateChanged() {
    // Looked at means visible, active and not minimised; a window that is active but minimised
    // counts as not looked at.
    const bool lookedAt =
        m_window.isVisible() && m_window.isActiveWindow() && !m_window.isMinimized();
    m_client.attention().setWindowActive(lookedAt);
}

}  // namespace nalvo
