#pragma once

#include <functional>
#include <string>

#include "core/chat/conversation_codes.h"
#include "core/chat/network_conversations.h"
#include "core/chat/tword.h"
#include "core/common/signal.h"
#include "core/common/wiring.h"

namespace nalvo {

class EventEngine;
class IrcSession;
class Tpickeritem;
struct Settings;

/// What the user's typed text does: chat messages to a channel, private or DCC chat, a
/// command, or a sound-file request; and the small operations that start conversations on
/// the user's behalf, the routing of another user's private message to its chat, and the
/// away switch.
class TypedText {
  public:
    /// Hands a line starting with "/" to the command interpreter: conversation (none for
    /// "Server Msgs."), class, target, text.
    using RunCommand = std::function<void(Tpickeritem*, ConversationClass, const std::string&,
                                          const std::string&)>;
    /// Writes bytes to a DCC chat's connection (the chat's sockets).
    using WriteDccChat = std::function<void(Tpickeritem&, const std::string&)>;

    struct Parts {
        NetworkConversations conversations;
        Settings& settings;
        EventEngine& events;
        IrcSession& session;
        RunCommand runcommand;
        WriteDccChat writedccchat;
        /// Asks the user a yes/no question ("Send 40 lines to #chan?").
        std::function<bool(const std::string& question)> confirm;
    };

    /// A paste of more lines than this asks before it goes out.
    static constexpr std::size_t kAskAbovePastedLines = 5;

    explicit TypedText(Parts parts) : m_parts(std::move(parts)) {
        requireWired("TypedText", {{"runcommand", bool(m_parts.runcommand)},
                                   {"writedccchat", bool(m_parts.writedccchat)},
                                   {"confirm", bool(m_parts.confirm)}});
    }

    /// Enter in a conversation's entry box with non-blank text (history kept, code escapes
    /// expanded); classCode is the box's class (channel, private or DCC chat). Text may
    /// hold several pasted lines. In "Server Msgs." a command runs without a conversation and
    /// other text gets a hint that it went nowhere.
    void sendtyped(Tpickeritem& record, ConversationClass classCode, const std::string& text);
    /// Joins a channel unless already in it; the channel is shown once the server confirms.
    void joinchannel(const std::string& channel);
    /// Opens and shows a private chat with nick; nothing is sent until the user types.
    void startprivatechat(const std::string& nick);
    /// Another user's private message or notice (already formatted for display, and shown in
    /// `style`) to its private chat.
    void inboundprivate(const std::string& nick, const std::string& address,
                        const std::string& text, TextStyle style);
    /// The user toggled the away switch (the settings page, the tray, "/away", "/back").
    void setAway(bool away);
    /// Fires after every setAway, so that each control showing the switch follows it.
    Signal<> awayChanged;

  private:
    void sendPasted(Tpickeritem& record, ConversationClass classCode, const std::string& text);
    /// One command line, or a run of text lines without a command among them.
    void sendOne(Tpickeritem& record, ConversationClass classCode, const std::string& text);
    void typedInServerMessages(Tpickeritem& record, const std::string& text);
    void sendToChannel(Tpickeritem& record, std::string text);
    void sendToPrivate(Tpickeritem& record, std::string text);
    void sendToDcc(Tpickeritem& record, std::string text);
    void command(Tpickeritem& record, ConversationClass classCode, const std::string& target,
                 const std::string& text);
    void writeDccLine(Tpickeritem& record, const std::string& line);
    void echo(Tpickeritem& record, const std::string& text);
    void sent(Tpickeritem& record, const std::string& text);
    /// Each line of text (pasted text holds several) is said to the other side and shown as
    /// the user's; the last raises "You Sending Message" unless the text ended in a break.
    using SayLine = std::function<void(const std::string&)>;
    void sayLines(Tpickeritem& record, std::string text, const SayLine& say);
    /// Asks nick for a sound file through target (nick, or the channel) and says so.
    void requestSound(Tpickeritem& record, const std::string& target, const std::string& nick,
                      const std::string& file);

    Parts m_parts;
};

}  // namespace nalvo
