#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/chat/conversation_log.h"
#include "core/chat/entry_history.h"
#include "core/chat/nick_list.h"
#include "core/chat/tchattext.h"

namespace nalvo {

/// Kind codes of conversations; the numbers are the program's own and used as they stand.
struct PickerKind {
    static constexpr int kSettings = 19;
    static constexpr int kServerMessages = 1;
    static constexpr int kPublicChat = 49;  // header of the channels
    static constexpr int kChannel = 5;
    static constexpr int kPrivateChat = 9;  // header of the private chats
    static constexpr int kPrivate = 10;
    static constexpr int kDccChat = 6;  // header of the DCC chats
    static constexpr int kDcc = 7;
    static constexpr int kFiles = 12;
};

/// Class codes: what the finders test. Fixed entries are never closed.
struct ConversationClass {
    static constexpr int kFixed = -1;
    static constexpr int kChannel = 0;
    static constexpr int kPrivate = 1;
    static constexpr int kDcc = 2;
};

/// Display states of a picker row (a record's `pickerstate`).
struct RowState {
    static constexpr int kHidden = 0;
    static constexpr int kHover = 1;  // under the mouse pointer
    static constexpr int kShown = 2;  // filling the main area
    static constexpr int kFirstTile = 10;
    static constexpr int kLastTile = 17;  // tile 8

    static constexpr bool isTile(int state) { return state >= kFirstTile; }
};

/// How a DCC chat came about; the chat's sockets join the record with DCC chat itself.
enum class DccSide { None, Connecting, Listening };

/// One conversation: a fixed entry of the picker or a channel, private or DCC chat. Owned by
/// the conversation registry; widgets map a record to its pane by `id`, which is never reused,
/// and re-find the record by it after anything that may have closed it.
class Tpickeritem {
  public:
    Tpickeritem(std::uint64_t id, int kind, int classCode, std::string name, Clock& clock,
                StatusLine& status, std::filesystem::path programFolder);
    Tpickeritem(const Tpickeritem&) = delete;
    Tpickeritem& operator=(const Tpickeritem&) = delete;

    std::uint64_t id() const { return m_id; }
    bool isFixed() const { return classCode < 0; }
    bool isTile() const { return RowState::isTile(pickerstate); }

    int kind;
    std::string key;   ///< registry key: the caption ("Filest" for files), channel or nick
    std::string name;  ///< row caption
    int pickerstate = RowState::kHidden;
    bool newtext = false;  ///< text arrived while not displayed: the row is drawn bold
    int classCode;
    std::string channel;
    std::string topic;
    std::string title;  ///< the caption above the chat view
    bool limitset = false;
    int userlimit = 0;
    bool keyset = false;
    std::string channelkey;
    bool moderated = false;
    bool noexternal = false;
    bool topicops = false;
    bool privatemode = false;
    bool secretmode = false;
    bool inviteonly = false;
    std::string nick;     ///< the other user (private and DCC chats)
    std::string address;  ///< the other user's address, or the DCC peer's host
    DccSide dccSide = DccSide::None;
    /// The chat text; none for the fixed pages that show no chat (settings, headers, files).
    std::unique_ptr<Tchattext> chatview;
    /// The users of a channel; none for other conversations.
    std::unique_ptr<NickList> nicklist;
    EntryHistory entry;
    bool active = false;  ///< displayed, shown or as a tile
    bool hidejoins = false;
    bool hideparts = false;
    bool hidequits = false;
    std::string mystatus = "slime";  ///< "op", "voice" or "slime"
    ConversationLog log;
    bool soundon = true;
    bool fileserver = false;  ///< this DCC chat is a visit to the file server

  private:
    std::uint64_t m_id;
};

}  // namespace nalvo
