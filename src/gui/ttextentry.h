#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

#include "core/chat/conversation_codes.h"
#include "core/chat/entry_look.h"
#include "core/chat/nick_completion.h"

namespace nalvo {

class EntryHistory;
class NickList;

/// The text entry box of a conversation: one line, Enter hands the line on, Up and Down walk
/// the conversation's history of sent lines, Tab completes a nick of the channel, Page Up and
/// Page Down (with or without Shift) scroll the chat view above.
class Ttextentry : public QLineEdit {
    Q_OBJECT
  public:
    Ttextentry(EntryHistory& history, ConversationClass classCode, QWidget* parent = nullptr);

    /// The class code of the conversation (0 channel, 1 private chat, 2 DCC chat, -1 fixed).
    ConversationClass classCode() const { return m_classCode; }
    /// The conversation is closing: the history goes with it, keys no longer reach it.
    void detach() {
        m_history = nullptr;
        m_nicks = nullptr;
    }
    /// The nicks Tab completes from (a channel's list); none leaves Tab without effect.
    void setNickList(const NickList* nicks) { m_nicks = nicks; }
    /// Height of the entry font's line plus a small margin.
    int rowHeight() const;
    /// Takes a theme's colours and font; the box takes the font's height.
    void setLook(const EntryLook& look);

  signals:
    /// A line the user typed and entered, code escapes expanded, as UTF-8 bytes.
    void lineEntered(const std::string& line);
    /// Page Up (-1) or Page Down (+1) was pressed: the chat view scrolls by a page.
    void pageScroll(int pages);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void enter();
    void completeNick();

    EntryHistory* m_history;
    ConversationClass m_classCode;
    const NickList* m_nicks = nullptr;
    NickCompletion m_completion;
};

}  // namespace nalvo
