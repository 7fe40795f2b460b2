#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

namespace nalvo {

class EntryHistory;

/// The text entry box of a conversation: one line, Enter hands the line on, Up and Down walk
/// the conversation's history of sent lines.
class Ttextentry : public QLineEdit {
    Q_OBJECT
  public:
    Ttextentry(EntryHistory& history, int classCode, QWidget* parent = nullptr);

    /// The class code of the conversation (0 channel, 1 private chat, 2 DCC chat, -1 fixed).
    int classCode() const { return m_classCode; }
    /// The conversation is closing: the history goes with it, keys no longer reach it.
    void detach() { m_history = nullptr; }
    /// Height of the entry font's line plus a small margin.
    int rowHeight() const;

  signals:
    /// A line the user typed and entered, code escapes expanded, as UTF-8 bytes.
    void lineEntered(const std::string& line);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void enter();

    EntryHistory* m_history;
    int m_classCode;
};

}  // namespace nalvo
