#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/chat/conversation_codes.h"
#include "core/chat/conversation_log.h"
#include "core/chat/conversation_theme.h"
#include "core/chat/entry_history.h"
#include "core/chat/nick_list.h"
#include "core/chat/tchattext.h"
#include "core/common/network_id.h"

namespace nalvo {

/// The user's status in a channel from the group of the rank its nick list gives the user.
MyStatus myStatusOfRank(RankGroup group);

/// How a DCC chat came about; the chat's sockets join the record with DCC chat itself.
enum class DccSide { None, Connecting, Listening };

/// One conversation: a fixed entry of the picker or a channel, private or DCC chat. Owned by
/// the conversation registry; widgets map a record to its pane by `id`, which is never reused,
/// and re-find the record by it after anything that may have closed it.
class Tpickeritem {
  public:
    Tpickeritem(std::uint64_t id, PickerKind kind, ConversationClass classCode, std::string name,
                Clock& clock, StatusLine& status, std::filesystem::path programFolder);
    Tpickeritem(const Tpickeritem&) = delete;
    Tpickeritem& operator=(const Tpickeritem&) = delete;

    std::uint64_t id() const { return m_id; }
    bool isFixed() const { return classCode == ConversationClass::Fixed; }
    bool isTile() const { return isTileState(pickerstate); }

    PickerKind kind;
    NetworkId network = kFirstNetwork;  ///< the network whose connection it belongs to
    std::string key;   ///< registry key: the caption ("Filest" for files), channel or nick
    std::string name;  ///< row caption
    RowState pickerstate = RowState::Hidden;
    bool newtext = false;    ///< text arrived while not displayed: the row is drawn bold
    bool inhistory = false;  ///< the last line was replayed history
    bool rejoining = false;  ///< a channel kept open over a reconnect, not yet joined again
    ConversationClass classCode;
    std::string channel;
    std::string topic;
    std::string topicSetBy;       ///< who set the topic, as the server said at the join
    std::int64_t topicSetAt = 0;  ///< when, in seconds since 1970 (0 when not said)
    bool joinSummaryDue = false;  ///< the user joined: the end of the names tells the summary
    bool joinWhoDue = false;      ///< the join's own WHO is out: its end is not shown
    std::string title;            ///< the caption above the chat view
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
    /// The theme worn (the chat view holds its look).
    ConversationTheme theme;
    EntryHistory entry;
    bool active = false;  ///< displayed, shown or as a tile
    bool hidejoins = false;
    bool hideparts = false;
    bool hidequits = false;
    MyStatus mystatus = MyStatus::Slime;
    ConversationLog log;
    bool soundon = true;
    bool fileserver = false;  ///< this DCC chat is a visit to the file server

  private:
    std::uint64_t m_id;
};

}  // namespace nalvo
