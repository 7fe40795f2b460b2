#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

class NetworkConversations;
class ServerFeatures;
struct IrcMessage;

/// Where the server offers WHOX, joining a channel asks who is in it: one WHO for the fields
/// the nick list keeps, marked with a token of its own. Its answers fill the list quietly; a
/// WHO the user asks for is shown as always.
inline constexpr std::string_view kJoinWhoToken = "152";

/// The parameters of the join's WHO: "#c %tcuhnfar,152" (token, channel, user, host, nick,
/// flags, account, real name).
std::vector<std::string> joinWhoParams(const std::string& channel);

/// A 354 reply: true when it answers the join's WHO, which is never shown. What it tells of a
/// listed member (address, account, away, bot, real name) goes to the channel's nick list.
bool takeJoinWhoReply(const IrcMessage& reply, const NetworkConversations& conversations,
                      const ServerFeatures& features);

/// A 315 reply: true when it ends the join's WHO of its channel, which is not shown.
bool takeJoinWhoEnd(const IrcMessage& reply, const NetworkConversations& conversations);

}  // namespace nalvo
