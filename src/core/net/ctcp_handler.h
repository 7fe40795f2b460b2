#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/delimiters.h"
#include "core/net/server_line.h"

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
    void handleRequest(const UserShape& line, std::string_view body, const std::string& rawLine);
    /// A reply; false when it is none of the three answers and goes on as a plain notice.
    bool handleReply(const UserShape& line, std::string_view body);

  private:
    void sound(const UserShape& line, std::string_view body);
    void version(const UserShape& line);
    void time(const UserShape& line);
    void ping(const UserShape& line, std::string_view body);
    void action(const UserShape& line, std::string_view body);
    void dcc(const UserShape& line, std::string_view body, const std::string& rawLine);
    void completeReply(const UserShape& line, const char* kind, const std::string& result,
                       const char* event, const std::string& value);

    MessageContext& m_context;
};

}  // namespace nalvo
