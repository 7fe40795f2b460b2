#include "core/app/link_actions.h"

#include "core/chat/conversation_registry.h"
#include "core/ports/launcher.h"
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
    m_send("PRIVMSG " + target + " :!" + nick + " " + file);
    m_conversations.addline(*conversation, "- Requesting " + file + " from " + nick + ".",
                            TextStyle::Server);
}

}  // namespace nalvo
