#pragma once

#include <string>

#include "core/chat/network_conversations.h"

namespace nalvo {

struct IrcMessage;

/// Whether a server line is a standard reply: FAIL, WARN or NOTE.
bool isStandardReply(const std::string& command);

/// Shows a standard reply ("FAIL JOIN CHANNEL_IS_FULL #c :Cannot join channel") where it belongs:
/// in the conversation of the first channel or nick among its context words that has one open,
/// else in "Server Msgs.". It reads "*** Failed: Cannot join channel (JOIN CHANNEL_IS_FULL)";
/// nothing of it is dropped.
void showStandardReply(const NetworkConversations& conversations, const IrcMessage& reply);

}  // namespace nalvo
