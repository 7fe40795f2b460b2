#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/network_id.h"
#include "core/events/event_listener.h"
#include "core/scripts/answer_guard.h"
#include "core/scripts/script_event.h"
#include "core/scripts/script_objects.h"

namespace nalvo {

class Clock;
class ConversationRegistry;
class IrcSession;
class StatusLine;

/// Offers each raised event to the active objects of the current script, in list order, and
/// carries out what their kinds do: greetings and farewells, operator and voice status for
/// matching users, protection of listed users, file offers and text answers.
class ScriptEngine : public EventListener {
  public:
    struct Parts {
        ConversationRegistry& conversations;
        /// A network's connection: objects act on the network where their event happened
        /// (the first network for an event of no conversation).
        std::function<IrcSession&(NetworkId)> sessionOf;
        const Clock& clock;
        StatusLine& statusLine;
        /// The current script's enabled objects, in list order.
        std::function<const std::vector<ActiveObject>&()> activeobjects;
        /// Offers folder/file to nick on the network.
        std::function<void(NetworkId, const std::string& nick, const std::string& file,
                           const std::string& folder)>
            sendfile;
        /// Finds nick's address, then bans and kicks the user from the conversation's channel.
        std::function<void(const std::string& nick, std::uint64_t conversation)> kickban;
    };

    explicit ScriptEngine(Parts parts);

    void eventRaised(const Tpickeritem* conversation, std::string_view eventName,
                     const std::vector<std::string>& values) override;

  private:
    struct Context;

    void greet(Context& context, const std::string& channel, const std::string& message,
               const std::string& sendto, const std::string& sendnicklist,
               const std::string& sendas);
    void autoMode(Context& context, const std::string& channel, const std::string& addresslist,
                  char mode);
    void protect(Context& context, const tscriptautoprotectobject& object);
    void autoSend(Context& context, const tscriptautosendobject& object);
    void onText(Context& context, const tscriptautoontext& object);

    // Sends an answer to the channel or to the nick, as option 0 to 4 chooses, showing what
    // was said in the conversation where the rules show it.
    void answer(Context& context, const std::string& option, const std::string& text,
                bool showPrivate);
    void show(Context& context, const std::string& text, bool own);
    bool isOp(const Context& context) const;

    Parts m_parts;
    AnswerGuard m_guard;
};

}  // namespace nalvo
