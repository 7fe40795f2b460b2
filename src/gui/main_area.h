#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/chat/chat_pointer.h"
#include "core/chat/decorated_line.h"
#include "core/common/signal.h"

namespace nalvo {

class ConversationPane;
class ConversationRegistry;
class QtTextMeasurer;
class TimerFactory;
class SpellCheck;
class Tpickeritem;
struct Settings;

/// The area right of the picker: one page or pane per registry record, placed where the
/// picker's state says (one filling the area, or the tiles), and the frame around the tile
/// whose row is under the pointer. Panes come and go with their records.
class MainArea : public QWidget {
    Q_OBJECT
  public:
    /// Width of each of the four strips of the tile frame.
    static constexpr int kFrameWidth = 2;

    struct Parts {
        ConversationRegistry& registry;
        QtTextMeasurer& measurer;
        TimerFactory& timers;
        const Settings& settings;
        /// The user's nickname on the network of a record's conversation.
        std::function<std::string(std::uint64_t id)> currentNick;
        /// The page of the "Settings" entry; a placeholder when none is given.
        QWidget* settingsPage = nullptr;
        /// The link actions of each conversation's chat view.
        std::function<ChatLinkHandlers(std::uint64_t id)> linkHandlers = {};
        /// The page of the "Private Chat" entry; a placeholder when none is given.
        QWidget* privateChatPage = nullptr;
        /// The page of the "DCC Chat" entry; a placeholder when none is given.
        QWidget* dccChatPage = nullptr;
        /// The page of the "Files" entry; a placeholder when none is given.
        QWidget* filesPage = nullptr;
        /// Where themes keep their background pictures.
        std::filesystem::path themeFolder = {};
        /// The page of the "Public Chat" entry; a placeholder when none is given.
        QWidget* publicChatPage = nullptr;
        /// Spell checking of the entry boxes; none leaves them unchecked.
        SpellCheck* spelling = nullptr;
    };

    MainArea(const Parts& parts, QWidget* parent = nullptr);

    /// The page or pane of a record, or none.
    QWidget* pageOf(std::uint64_t id) const;
    /// The pane of a conversation (and of "Server Msgs."), or none.
    ConversationPane* paneOf(std::uint64_t id) const;
    /// Shows or hides the nick lists of the channels, as the desktop settings say.
    void showNickLists();
    /// The nick buttons show the user's nicknames as they are now.
    void refreshNicks();

  signals:
    /// A line typed in a conversation's entry box.
    void lineEntered(std::uint64_t id, const std::string& line);
    /// A conversation's "Control" button was pressed.
    void controlClicked(std::uint64_t id);
    /// A conversation's menu is wanted at a screen position.
    void menuRequested(std::uint64_t id, const QPoint& globalPos);
    /// The nick button beside an entry box was clicked.
    void nickClicked(std::uint64_t id);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void addPage(Tpickeritem& record);
    void removePage(std::uint64_t id);
    QWidget* makeFixedPage(const Tpickeritem& record);
    /// The section pages given by the window, kept for its whole life.
    bool isGivenPage(const QWidget* page) const;
    void layOut();
    void placeTileFrame();
    void focusEntry(std::uint64_t id);

    ConversationRegistry& m_registry;
    QtTextMeasurer& m_measurer;
    TimerFactory& m_timers;
    const Settings& m_settings;
    std::function<std::string(std::uint64_t id)> m_currentNick;
    QWidget* m_settingsPage;
    QWidget* m_privateChatPage;
    QWidget* m_dccChatPage;
    QWidget* m_filesPage;
    std::filesystem::path m_themeFolder;
    QWidget* m_publicChatPage;
    std::function<ChatLinkHandlers(std::uint64_t id)> m_linkHandlers;
    SpellCheck* m_spelling;
    std::map<std::uint64_t, QWidget*> m_pages;
    std::array<QWidget*, 4> m_frame{};  // top, right, left, bottom
    Signal<Tpickeritem&>::Connection m_added;
    Signal<std::uint64_t>::Connection m_removed;
    Signal<std::uint64_t>::Connection m_rowChanged;
    Signal<std::uint64_t>::Connection m_restyled;
    Signal<Tpickeritem&, const DecoratedLine&>::Connection m_lineAdded;
    Signal<>::Connection m_displayChanged;
    Signal<std::uint64_t>::Connection m_focusRequested;
    Signal<>::Connection m_tileFrameChanged;
};

}  // namespace nalvo
