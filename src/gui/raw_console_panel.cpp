/*
 * Shows one RawConsole's kept lines in a read-only text view and sends typed raw commands through
 * a ConnectionControl. follow() switches which console and connection are shown. It refills the
 * view from the console, sets the two check boxes without firing their signals, and reconnects to
 * the console's line, clear and logging signals and to the connection's state. Enter, Up and Down
 * in the input line are caught in eventFilter and become a submit or a step through the history.
 */
#include "gui/raw_console_panel.h"

#include "qt/irc_text.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "core/net/connection_control.h"

namespace nalvo {

RawConsolePanel::RawConsolePanel(RawConsole& console, ConnectionControl& connection,
                                 QWidget* parent)
    : QGroupBox(tr("Raw Console"), parent) {
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("rawView"));
    m_view->setReadOnly(true);
    m_view->setUndoRedoEnabled(false);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The console keeps a bounded view; the widget drops its oldest lines in step.
    m_view->setMaximumBlockCount(static_cast<int>(RawConsole::kViewLimit));
    m_view->setAccessibleName(tr("Raw data"));

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("rawInput"));
    // Input is held to the console's own length limit.
    m_input->setMaxLength(static_cast<int>(RawConsole::kMaxInput));
    m_input->setPlaceholderText(tr("Raw command, e.g. PRIVMSG nick :|VERSION|"));
    m_input->setFont(m_view->font());
    m_input->installEventFilter(this);

    m_show = new QCheckBox(tr("Show Raw Data"), this);
    m_show->setObjectName(QStringLiteral("showRawData"));
    // m_console is read at the time of the toggle, so after follow() the switch acts on the
    // console now shown.
    connect(m_show, &QCheckBox::toggled, this, [this](bool on) { m_console->setShowRawData(on); });
    m_log = new QCheckBox(tr("Log Raw Data to File"), this);
    m_log->setObjectName(QStringLiteral("logRawData"));
    // clicked fires only on user action, so the setChecked calls made while syncing never start or
    // stop logging.
    connect(m_log, &QCheckBox::clicked, this, [this](bool on) { toggleLogging(on); });
    auto* clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clearRaw"));
    connect(clear, &QPushButton::clicked, this, [this] { m_console->clearView(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_show);
    controls->addWidget(m_log);
    controls->addStretch(1);
    controls->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_input);

    // m_console starts null, so this first call cannot take the early return and sets up
    // everything.
    follow(console, connection, {});
}

void RawConsolePanel::follow(RawConsole& console, ConnectionControl& connection,
                             const QString& network) {
    setTitle(network.isEmpty() ? tr("Raw Console") : tr("Raw Console - %1").arg(network));
    // Same console and connection: only the title changes, and the existing subscriptions stay as
    // they are.
    if (&console == m_console && &connection == m_connection) return;
    m_console = &console;
    m_connection = &connection;
    m_view->clear();
    // Reset with the clear, so the first refilled line goes into the document's single empty
    // block.
    m_empty = true;
    for (const RawViewLine& line : m_console->view())
        append(line);
    {
        const QSignalBlocker showBlocker(m_show);
        const QSignalBlocker logBlocker(m_log);
        m_show->setChecked(m_console->showRawData());
        m_log->setChecked(m_console->isLogging());
    }
    m_lineAdded = m_console->lineAdded.connect([this](const RawViewLine& line) { append(line); });
    m_viewCleared = m_console->viewCleared.connect([this] {
        m_view->clear();
        m_empty = true;
    });
    // A failed open or write switches logging off behind the user's back.
    m_loggingChanged = m_console->loggingChanged.connect([this](bool on) {
        const QSignalBlocker blocker(m_log);
        m_log->setChecked(on);
    });
    m_stateChanged = m_connection->stateChanged.connect(
        [this] { m_input->setEnabled(m_connection->rawInputEnabled()); });
    // Set here as well, since stateChanged reports only changes that come later.
    m_input->setEnabled(m_connection->rawInputEnabled());
}

void RawConsolePanel::append(const RawViewLine& line) {
    QScrollBar* bar = m_view->verticalScrollBar();
    // Scrolled up by more than a screenful: the user is reading, leave the view where it is.
    const bool follow = bar->maximum() - bar->value() <= bar->pageStep();
    int kept = bar->value();
    // At the limit the oldest line goes, and the lines the user reads move up by one.
    if (!m_empty && m_view->document()->blockCount() >= m_view->maximumBlockCount()) --kept;

    QTextCharFormat format;
    // Sent lines are bold and received lines normal.
    format.setFontWeight(line.sent ? QFont::Bold : QFont::Normal);
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    // The first line fills the existing empty block and each later line opens a new block, so the
    // view never ends in an empty line.
    if (!m_empty) cursor.insertBlock();
    m_empty = false;
    cursor.insertText(ircTextToQString(line.text), format);

    // Following jumps to the new end; otherwise the saved position, already shifted for a dropped
    // line, is restored.
    if (follow)
        bar->setValue(bar->maximum());
    else
        bar->setValue(kept);
}

void RawConsolePanel::submit() {
    // submitInput decides what counts as blank and returns the line to send.
    const std::optional<std::string> line = m_console->submitInput(m_input->text().toStdString());
    if (!line) return;  // blank input stays as it was
    m_input->clear();
    m_connection->SendLine(*line);
}

void RawConsolePanel::toggleLogging(bool on) {
    if (on)
        m_console->startLogging();
    else
        m_console->stopLogging();
    const QSignalBlocker blocker(m_log);
    // Reads the state back, since starting can fail and leave logging off; the box then shows what
    // actually happened.
    m_log->setChecked(m_console->isLogging());
}

bool RawConsolePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_input || event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            submit();
            return true;
        case Qt::Key_Up:
            // When historyUp gives nothing, the line keeps its current text.
            if (const std::optional<std::string> entry = m_console->historyUp())
                m_input->setText(ircTextToQString(*entry));
            return true;
        case Qt::Key_Down:
            // Down always replaces the text with whatever historyDown returns.
            m_input->setText(ircTextToQString(m_console->historyDown()));
            return true;
        default:
            // Other keys reach the line edit as usual.
            return false;
    }
}

void RawConsolePanel::focusInput() {
    // Not connected, the line takes no commands: the lines exchanged are there to read.
    (m_input->isEnabled() ? static_cast<QWidget*>(m_input) : m_view)
        ->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace nalvo
