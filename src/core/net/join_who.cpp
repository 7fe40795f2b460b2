#include "core/net/join_who.h"

#include "core/chat/network_conversations.h"
#include "core/common/server_features.h"
#include "core/common/text.h"
#include "core/net/irc_message.h"

namespace nalvo {

std::vector<std::string> joinWhoParams(const std::string& channel) {
    return {channel, "%tcuhnfar," + std::string(kJoinWhoToken)};
}

bool takeJoinWhoReply(const IrcMessage& reply, const NetworkConversations& conversations,
                      const ServerFeatures& features) {
    if (reply.param(1) != kJoinWhoToken) return false;
    // The fields come in a fixed order: <me> <token> <channel> <user> <host> <nick> <flags>
    // <account> :<real name>.
    if (reply.params.size() < 9) return true;
    Tpickeritem* channel = conversations.findchannel(reply.param(2));
    if (channel == nullptr || !channel->nicklist) return true;
    NickList& list = *channel->nicklist;
    const std::string& nick = reply.param(5);
    if (list.find(nick) < 0) return true;
    const std::string& flags = reply.param(6);
    const std::string& account = reply.param(7);
    list.setAddress(nick, toLowerAscii(reply.param(3) + "@" + reply.param(4)));
    list.setAccount(nick, account == "0" ? std::string() : account);
    list.setRealName(nick, reply.param(8));
    // "H" here or "G" gone, then the operator mark, ranks and further modes such as the bot's.
    list.setAway(nick, flags.starts_with('G'));
    const char bot = features.botMode();
    list.setBot(nick, bot != 0 && flags.find(bot, 1) != std::string::npos);
    return true;
}

bool takeJoinWhoEnd(const IrcMessage& reply, const NetworkConversations& conversations) {
    Tpickeritem* channel = conversations.findchannel(reply.param(1));
    if (channel == nullptr || !channel->joinWhoDue) return false;
    channel->joinWhoDue = false;
    return true;
}

}  // namespace nalvo
