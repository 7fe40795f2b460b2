#include "core/chat/conversation_keys.h"

#include <vector>

#include "core/chat/conversation_registry.h"

namespace nalvo {
namespace {

std::vector<Tpickeritem*> chats(const ConversationRegistry& registry) {
    std::vector<Tpickeritem*> found;
    for (std::size_t i = 0; i < registry.count(); ++i)
        if (registry.at(i).chatview) found.push_back(&registry.at(i));
    return found;
}

}  // namespace

Tpickeritem* numberedConversation(const ConversationRegistry& registry, int number) {
    const std::vector<Tpickeritem*> all = chats(registry);
    if (number < 1 || static_cast<std::size_t>(number) > all.size()) return nullptr;
    return all[static_cast<std::size_t>(number - 1)];
}

Tpickeritem* displayedConversation(const ConversationRegistry& registry) {
    const std::uint64_t shown = registry.picker().shownPane();
    return shown ? registry.findbypanel(shown) : nullptr;
}

Tpickeritem* neighbourConversation(const ConversationRegistry& registry, int step) {
    const std::vector<Tpickeritem*> all = chats(registry);
    if (all.empty()) return nullptr;
    const Tpickeritem* shown = displayedConversation(registry);
    const auto size = static_cast<long>(all.size());
    for (long i = 0; i < size; ++i)
        if (all[static_cast<std::size_t>(i)] == shown)
            return all[static_cast<std::size_t>(((i + step) % size + size) % size)];
    return all.front();
}

}  // namespace nalvo
