#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/delimiters.h"
#include "core/net/irc_message.h"

namespace nalvo {

class Clock;
class MessageContext;

/// The text inside a CTCP frame: text that starts and ends with the delimiter (and holds more
/// than the one byte), without them. Nothing for plain text, an unclosed frame included.
std::optional<std::string_view> ctcpBody(std::string_view text);

/// The time stamp a CTCP PING carries and its reply is measured with: seconds from 1 January
/// 1970 to now, both taken in local time.
std::int64_t pingStamp(const Clock& clock);

/// CTCP requests inside another user's PRIVMSG (SOUND, VERSION, TIME, PING, ACTION, DCC) and
/// the replies to the user's own requests inside NOTICE (VERSION, TIME, PING).
class CtcpHandler {
  public:
    explicit CtcpHandler(MessageContext& context) : m_context(context) {}

    /// A request; `body` is the text between the delimiters.
    void handleRequest(const IrcMessage& line, std::string_view body);
    /// A reply; false when it is none of the three answers and goes on as a plain notice.
    bool handleReply(const IrcMessage& line, std::string_view body);

  private:
    void sound(const IrcMessage& line, std::string_view body);
    void version(const IrcMessage& line);
    void time(const IrcMessage& line);
    void ping(const IrcMessage& line, std::string_view body);
    void action(const IrcMessage& line, std::string_view body);
    void dcc(const IrcMessage& line, std::string_view body);
    void completeReply(const IrcMessage& line, const char* kind, const std::string& result,
                       const char* event, const std::string& value);

    MessageContext& m_context;
};

}  // namespace nalvo
