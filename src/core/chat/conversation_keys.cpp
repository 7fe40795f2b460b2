/*
 * Builds the ordered list of conversations for the keyboard's conversation keys. It walks the
 * registry's records alongside the picker's visible row indexes and keeps only records with a chat
 * view. The numbered and neighbour lookups then index into that list.
 */
#include "core/chat/conversation_keys.h"

#include <vector>

#include "core/chat/conversation_registry.h"

namespace nalvo {
namespace {

// The conversations the picker lists, and the one displayed even when its group is folded.
std::vector<Tpickeritem*> chats(const ConversationRegistry& registry,
                                const Tpickeritem* displayed = nullptr) {
    std::vector<Tpickeritem*> found;
    const std::vector<std::size_t> rows = registry.picker().rows();
    std::size_t row = 0;
    for (std::size_t i = 0; i < registry.count(); ++i) {
        // The picker's rows are record indexes in rising order, so the one cursor `row` advances
        // in step with i; a record is listed when the cursor points at its own index.
        const bool listed = row < rows.size() && rows[row] == i;
        if (listed) ++row;
        Tpickeritem& record = registry.at(i);
        // The displayed record is kept even when a folded group hides its row, so
        // neighbourConversation can still find its position.
        if (record.chatview && (listed || &record == displayed)) found.push_back(&record);
    }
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
    const Tpickeritem* shown = displayedConversation(registry);
    const std::vector<Tpickeritem*> all = chats(registry, shown);
    if (all.empty()) return nullptr;
    const auto size = static_cast<long>(all.size());
    for (long i = 0; i < size; ++i)
        if (all[static_cast<std::size_t>(i)] == shown)
            return all[static_cast<std::size_t>(((i + step) % size + size) % size)];
    return all.front();
}

}  // namespace nalvo
