#pragma once

#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "core/chat/conversation_codes.h"
#include "core/chat/entry_look.h"
#include "core/chat/nick_completion.h"
#include "core/common/signal.h"

namespace nalvo {

class EntryHistory;
class NickList;
class SpellCheck;

/// The text entry box of a conversation: one line, Enter hands the line on, Up and Down walk
/// the conversation's history of sent lines, Tab completes a nick of the channel, Page Up and
/// Page Down (with or without Shift) scroll the chat view above. With spell checking, misspelt
/// words are underlined as they are typed (nicks of the channel and channel names never are),
/// and the context menu offers the dictionary's suggestions and adding the word to it.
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
    /// Checks the spelling of what is typed; none leaves the box unchecked.
    void setSpelling(SpellCheck* spelling);
    /// The misspelt words underlined now, as (position, length) in the shown text.
    const std::vector<std::pair<int, int>>& misspelt() const { return m_misspelt; }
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
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void enter();
    void completeNick();
    std::vector<std::string> nicks() const;
    void checkSpelling();

    EntryHistory* m_history;
    ConversationClass m_classCode;
    const NickList* m_nicks = nullptr;
    NickCompletion m_completion;
    SpellCheck* m_spelling = nullptr;
    Signal<>::Connection m_spellingChanged;
    std::vector<std::pair<int, int>> m_misspelt;
};

}  // namespace nalvo
