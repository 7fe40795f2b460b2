#include "core/app/link_actions.h"

#include "core/chat/conversation_registry.h"
#include "core/common/program_info.h"
#include "core/dcc/dcc_chats.h"
#include "core/ports/launcher.h"
#include "core/ports/prompts.h"
#include "core/settings/settings.h"

namespace nalvo {

void LinkActions::openWebLink(const std::string& address) {
    if (!m_launcher.openUrl(address)) m_conversations.statusline("Unable to find Browser.");
}

void LinkActions::requestSound(std::uint64_t conversationId, const std::string& nick,
                               const std::string& file) {
    Tpickeritem* conversation = m_conversations.findbypanel(conversationId);
    if (!conversation) return;
    const bool inChannel = conversation->classCode == ConversationClass::Channel;
    const std::string target =
        inChannel && !m_settings.sound.privateRequests ? conversation->channel : nick;
    m_sender.SendLine("PRIVMSG " + target + " :!" + nick + " " + file);
    m_conversations.addline(*conversation, "- Requesting " + file + " from " + nick + ".",
                            TextStyle::Server);
}

void LinkActions::dccChatQuestion(const std::string& nick) {
    if (m_prompts.confirm(std::string(kProgramCaption),
                          "Are you sure you want to Start a DCC Chat with " + nick + "?"))
        m_dccChats.startdccchat(nick, false);
}

}  // namespace nalvo
