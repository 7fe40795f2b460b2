/*
 * Gives the message handlers one place to reach the session, the server features, the
 * conversations, the settings and the peers. Nick and channel tests go to the server's features,
 * so case folding follows the server. Events are not raised for replayed history, and answers are
 * built as whole lines before the session gets them.
 */
#include "core/net/message_context.h"

#include "core/chat/conversation_registry.h"

#include "core/common/text.h"
#include "core/net/irc_session.h"
#include "core/net/message_peers.h"
#include "core/settings/settings.h"
#include "core/settings/sound_folder.h"

namespace nalvo {

bool MessageContext::isMe(std::string_view nick) const {
    return same(nick, m_parts.session.currentNickname());
}

const ServerFeatures& MessageContext::features() const {
    return m_parts.session.features();
}

bool MessageContext::isChannel(std::string_view target) const {
    return features().isChannel(target);
}

bool MessageContext::same(std::string_view a, std::string_view b) const {
    return features().same(a, b);
}

void MessageContext::send(std::string_view command, const std::vector<std::string>& params,
                          LastParam last) const {
    sendMessage(m_parts.session, command, params, last);
}

void MessageContext::sendAnswer(const Asker& asker, std::string_view command,
                                const std::vector<std::string>& params, LastParam last) const {
    // buildMessage yields nothing when it refuses a part, and then nothing reaches the session.
    if (const auto line = buildMessage(command, params, {}, last))
        m_parts.session.sendAnswer(asker, *line);
}

void MessageContext::raise(Tpickeritem* conversation, const std::string& name,
                           const std::vector<std::string>& values) const {
    // Replayed history happened before: scripts and sounds answer only to what happens now.
    if (m_parts.conversations.lineReplayed()) return;
    m_parts.peers.raiseEvent(conversation, name, values);
}

// Resolved from the current sound settings on every call, so a changed setting counts at once.
std::filesystem::path MessageContext::soundFolder() const {
    return resolveSoundFolder(m_parts.settings.sound, m_parts.programFolder);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size check comes first, so substr never shortens the compared part; an empty prefix
    // matches any text.
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace nalvo
