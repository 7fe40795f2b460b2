#pragma once

#include <optional>

namespace nalvo {

class ConversationRegistry;
class Tpickeritem;

// What the keyboard's conversation keys pick. Only conversations with a chat view take part
// ("Server Msgs.", channels, private and DCC chats), in picker order across the networks;
// those a folded group leaves out of the picker's rows are passed over.

/// The conversation of Alt+1 to Alt+9 (number counts from 1), or none past the last.
Tpickeritem* numberedConversation(const ConversationRegistry& registry, int number);
/// The conversation before (step -1, Ctrl+PgUp) or after (+1, Ctrl+PgDn) the one displayed,
/// going round at the ends; the first one when none is displayed.
Tpickeritem* neighbourConversation(const ConversationRegistry& registry, int step);
/// The conversation displayed filling the main area, or none (tiles, pages).
Tpickeritem* displayedConversation(const ConversationRegistry& registry);

}  // namespace nalvo
