#pragma once

#include <cstdint>
#include <string>

#include "core/common/line_sender.h"

namespace nalvo {

class ConversationRegistry;
class DccChats;
class Launcher;
class Prompts;
struct Settings;

/// What a click on a link in a conversation's chat view does, for the links whose action
/// belongs to the client rather than the view.
class LinkActions {
  public:
    LinkActions(ConversationRegistry& conversations, const Settings& settings, Launcher& launcher,
                LineSender& sender, Prompts& prompts, DccChats& dccChats)
        : m_conversations(conversations),
          m_settings(settings),
          m_launcher(launcher),
          m_sender(sender),
          m_prompts(prompts),
          m_dccChats(dccChats) {}

    /// A web address: the desktop's URL opener shows it; the status line says when none can.
    void openWebLink(const std::string& address);

    /// A sound file named by another user: ask them for it ("!nick file"), in the channel
    /// unless the user's sound requests are private, and say so in the conversation.
    void requestSound(std::uint64_t conversationId, const std::string& nick,
                      const std::string& file);

    /// A nick clicked with the right button: a DCC chat is offered once the user confirms.
    void dccChatQuestion(const std::string& nick);

  private:
    ConversationRegistry& m_conversations;
    const Settings& m_settings;
    Launcher& m_launcher;
    LineSender& m_sender;
    Prompts& m_prompts;
    DccChats& m_dccChats;
};

}  // namespace nalvo
