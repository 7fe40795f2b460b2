// The user's own menu entries. The commands an entry runs come from its text alone: it is cut
// into them before anything is filled in, and what is filled in (answers, the nick, the
// channel) is data that can neither add a command nor leave one without its target.
#include <array>
#include <utility>

#include "core/chat/conversation_registry.h"
#include "core/commands/alias_expansion.h"
#include "core/common/command_text.h"
#include "core/menus/conversation_menu.h"
#include "core/menus/menu_modifications.h"
#include "core/net/irc_session.h"
#include "core/ports/prompts.h"

namespace nalvo {

namespace {

bool uses(std::string_view piece, std::string_view placeholder) {
    return piece.find(placeholder) != std::string_view::npos;
}

}  // namespace

void ConversationMenu::chooseUserEntry(std::size_t index) {
    const CompiledMenu& menu = m_parts.mods.menu();
    Tpickeritem* found = current();
    if (!found || index >= menu.entries.size() || menu.entries[index].command.empty()) return;
    const std::string caption = menu.entries[index].caption;
    const std::string command = menu.entries[index].command;
    const bool inChannel = found->classCode == ConversationClass::Channel;
    const std::string channel = found->channel;
    const std::string name = inChannel ? found->channel : found->nick;
    std::string nick;
    if (!inChannel)
        nick = found->nick;
    else if (const std::vector<std::string> selected = nicks(*found); !selected.empty())
        nick = selected.back();
    const auto refuse = [&](const std::string& why) {
        m_parts.conversations.statusline("\"" + caption + "\" was not run: " + why);
    };

    std::vector<std::string> pieces = splitAliasBody(command);
    for (std::string& piece : pieces) {
        std::optional<std::string> unfit;
        const std::optional<std::string> filled =
            fillPrompts(piece, [&](const std::string& prompt) -> std::optional<std::string> {
                std::optional<std::string> answer = m_parts.prompts.askText(prompt, prompt, {});
                if (answer && !isInertInCommand(*answer)) {
                    unfit = std::move(answer);
                    return std::nullopt;  // no further question
                }
                return answer;
            });
        if (unfit) {
            refuse("the answer \"" + *unfit + "\" would add commands of its own.");
            return;
        }
        if (!filled) return;
        piece = *filled;
    }

    const std::string me = m_parts.sessionOf(*found).currentNickname();
    const std::array<std::pair<std::string_view, const std::string*>, 3> values = {
        {{"<nick>", &nick}, {"<channel>", &channel}, {"<yournick>", &me}}};
    for (const std::string& piece : pieces) {
        if (uses(piece, "<channel>") && !inChannel) {
            refuse("it uses <channel> and " + name + " is not a channel.");
            return;
        }
        if (uses(piece, "<nick>") && nick.empty()) {
            refuse("it uses <nick> and no nick is selected.");
            return;
        }
        for (const auto& [placeholder, value] : values)
            if (uses(piece, placeholder) && !isInertInCommand(*value)) {
                refuse(std::string(placeholder) + " is " + *value +
                       ", which would add commands of its own.");
                return;
            }
    }
    // Each command runs with the conversation while it is still open: one may close it.
    for (const std::string& piece : pieces)
        m_parts.runcommand(current(), ConversationClass::Channel, channel,
                           m_parts.expandplaceholders(piece, nick, me, channel));
}

}  // namespace nalvo
