#include "core/net/standard_replies.h"

#include "core/chat/conversation_registry.h"
#include "core/net/irc_message.h"

#include <algorithm>

namespace nalvo {

bool isStandardReply(const std::string& command) {
    return command == "FAIL" || command == "WARN" || command == "NOTE";
}

void showStandardReply(const NetworkConversations& conversations, const IrcMessage& reply) {
    const char* kind = reply.command == "FAIL"   ? "Failed"
                       : reply.command == "WARN" ? "Warning"
                                                 : "Note";
    // <command> <code> [<context>...] :<description>; "*" names no command.
    const std::vector<std::string>& params = reply.params;
    if (params.empty()) return;
    const std::size_t count = params.size();
    const std::string& description = params.back();
    std::string about;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, count - 1); ++i)
        if (params[i] != "*") about += (about.empty() ? "" : " ") + params[i];
    std::string text = std::string("*** ") + kind + ": " + description;
    if (!about.empty()) text += " (" + about + ")";
    for (std::size_t i = 2; i + 1 < count; ++i) {
        const std::string& word = params[i];
        Tpickeritem* record = conversations.findchannel(word);
        if (!record) record = conversations.findprivate(word);
        if (record) {
            conversations.addline(*record, text, TextStyle::Server);
            return;
        }
    }
    conversations.servermessage(text);
}

}  // namespace nalvo
