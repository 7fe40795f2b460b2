#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/chat/chat_pointer.h"

class QPushButton;
class QToolButton;

namespace nalvo {

class ChatView;
class ColumnSplitter;
class NickListHeader;
class QtTextMeasurer;
class TimerFactory;
class Tnicklistbox;
class Tpickeritem;
class TitleBar;
class SpellCheck;
class Ttextentry;

/// The pane of one conversation. A channel has a title bar, the chat view and the entry box,
/// and right of a splitter a column with the nick list and the "Control" button; a private or
/// DCC chat has a title bar, the chat view and a bottom row with the entry box and the
/// "Control" button; "Server Msgs." has its chat view and an entry box.
class ConversationPane : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTitleHeight = 15;
    static constexpr int kColumnWidth = 80;
    static constexpr int kColumnMinimum = 65;
    static constexpr int kControlPanelHeight = 22;
    static constexpr int kChatControlWidth = 70;
    static constexpr int kChatRowMinimum = 22;
    /// Keeps the entry box apart from a chat view of the same colour.
    static constexpr int kEntryGap = 2;

    struct Parts {
        QtTextMeasurer& measurer;
        TimerFactory& timers;
        std::function<std::string()> currentNick;
        /// The link actions of a conversation's chat view, made per conversation id.
        std::function<ChatLinkHandlers(std::uint64_t id)> linkHandlers = {};
        /// Where themes keep their background pictures.
        std::filesystem::path themeFolder = {};
        /// Spell checking of the entry box; none leaves it unchecked.
        SpellCheck* spelling = nullptr;
    };

    ConversationPane(const Parts& parts, Tpickeritem& record, QWidget* parent = nullptr);

    std::uint64_t id() const { return m_id; }
    ChatView* chatView() const { return m_chatView; }
    Ttextentry* entry() const { return m_entry; }
    /// The button beside the entry that shows the user's nick and changes it.
    QToolButton* nickButton() const { return m_nickButton; }
    /// Shows the user's nick on its button as it is now.
    void refreshNick();
    /// The nick list (channels only).
    Tnicklistbox* nickList() const { return m_nickList; }
    /// The column of the nick list and its "Control" button (channels only).
    QWidget* rightColumn() const { return m_rightColumn; }
    ColumnSplitter* splitter() const { return m_splitter; }
    /// The caption above the chat view (none for "Server Msgs.").
    TitleBar* titleBar() const { return m_title; }

    /// Shows the record's title again (the topic or caption changed).
    void refreshTitle(const Tpickeritem& record);
    /// Dresses the nick list, entry box and chat background in the record's theme.
    void applyTheme(const Tpickeritem& record);
    /// Shows or hides the column of the nick list and its "Control" button (channels only).
    void setNickListShown(bool shown);
    /// Widens or narrows the nick list column to show every nick.
    void fitNickColumn();
    /// The conversation is closing: lets go of its models at once; the pane itself goes
    /// once the event that closed it has finished.
    void detach();

  signals:
    /// The user entered a line in this conversation's entry box.
    void lineEntered(std::uint64_t id, const std::string& line);
    /// The "Control" button was pressed (the conversation menu opens from here).
    void controlClicked(std::uint64_t id);
    /// The nick button was clicked: the user wants another nick.
    void nickClicked(std::uint64_t id);
    /// The conversation menu is wanted at a screen position: below the "Control" button, or
    /// where the nick list or chat view was clicked with the right button.
    void menuRequested(std::uint64_t id, const QPoint& globalPos);

  private:
    QWidget* buildCentre(const Parts& parts, Tpickeritem& record, bool withEntry);
    void buildChannel(const Parts& parts, Tpickeritem& record);
    void buildChat(const Parts& parts, Tpickeritem& record);
    QPushButton* makeControlButton(QWidget* parent);

    std::uint64_t m_id;
    std::filesystem::path m_themeFolder;
    QWidget* m_bottomRow = nullptr;  // private and DCC chats: the entry and "Control"
    TitleBar* m_title = nullptr;
    ChatView* m_chatView = nullptr;
    Ttextentry* m_entry = nullptr;
    QWidget* m_entryRow = nullptr;  // the nick button and the entry
    QToolButton* m_nickButton = nullptr;
    std::function<std::string()> m_currentNick;
    Tnicklistbox* m_nickList = nullptr;
    NickListHeader* m_nickCounts = nullptr;
    QWidget* m_rightColumn = nullptr;
    ColumnSplitter* m_splitter = nullptr;
};

}  // namespace nalvo
