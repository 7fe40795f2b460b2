#pragma once

#include <QGroupBox>

#include "core/common/signal.h"
#include "core/net/raw_console.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace nalvo {

class ConnectionControl;

/// The raw console: the protocol lines exchanged with the server (sent ones in bold), an input
/// line for raw commands with its history, and the switches for showing and logging the lines.
/// It shows the console of one network at a time, named in its title when there are several.
class RawConsolePanel : public QGroupBox {
    Q_OBJECT
  public:
    RawConsolePanel(RawConsole& console, ConnectionControl& connection, QWidget* parent = nullptr);

    /// Shows the console of another network (its lines, switches and history), named in the
    /// title; an empty name leaves the title plain.
    void follow(RawConsole& console, ConnectionControl& connection, const QString& network);

    /// Puts the keyboard focus in the line for raw commands (in the lines shown while the
    /// line is off).
    void focusInput();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void append(const RawViewLine& line);
    void submit();
    void toggleLogging(bool on);

    RawConsole* m_console = nullptr;
    ConnectionControl* m_connection = nullptr;
    QPlainTextEdit* m_view = nullptr;
    QLineEdit* m_input = nullptr;
    QCheckBox* m_show = nullptr;
    QCheckBox* m_log = nullptr;
    bool m_empty = true;  // the view's first block waits for the first line
    Signal<const RawViewLine&>::Connection m_lineAdded;
    Signal<>::Connection m_viewCleared;
    Signal<bool>::Connection m_loggingChanged;
    Signal<>::Connection m_stateChanged;
};

}  // namespace nalvo
