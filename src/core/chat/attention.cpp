#include "core/chat/attention.h"

#include "core/chat/chat_lines.h"
#include "core/chat/conversation_registry.h"
#include "core/settings/desktop_settings.h"

namespace nalvo {

Attention::Attention(ConversationRegistry& registry, const DesktopSettings& settings)
    : m_registry(registry), m_settings(settings) {
    m_lineAdded = registry.lineAdded.connect(
        [this](Tpickeritem& record, const DecoratedLine& line) { lineAdded(record, line); });
    m_displayChanged = registry.picker().displayChanged.connect([this] { refresh(); });
    m_removed = registry.removed.connect([this](std::uint64_t id) { m_states.erase(id); });
}

bool Attention::lookedAt(const Tpickeritem& record) const {
    return record.active && m_windowActive;
}

void Attention::setWindowActive(bool active) {
    if (m_windowActive == active) return;
    m_windowActive = active;
    refresh();
}

void Attention::lineAdded(Tpickeritem& record, const DecoratedLine& line) {
    if (!line.wantsAttention() || lookedAt(record)) return;
    ++m_states[record.id()].unread;
    m_registry.rowChanged(record.id());
    changed();
}

// A conversation the user stops looking at keeps the place they read to; one they look at
// again has nothing unread.
void Attention::refresh() {
    bool any = false;
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        Tpickeritem& record = m_registry.at(i);
        State& state = m_states[record.id()];
        const bool now = lookedAt(record);
        if (state.lookedAt && !now && record.chatview) {
            state.marker = lineCount(*record.chatview);
            state.generation = record.chatview->generation();
            any = true;
        }
        if (now && state.unread > 0) {
            state.unread = 0;
            m_registry.rowChanged(record.id());
            any = true;
        }
        if (now && !state.lookedAt) any = true;
        state.lookedAt = now;
    }
    if (any) changed();
}

int Attention::unread(std::uint64_t id) const {
    const auto found = m_states.find(id);
    return found == m_states.end() ? 0 : found->second.unread;
}

int Attention::totalUnread() const {
    int total = 0;
    for (const auto& [id, state] : m_states)
        total += state.unread;
    return total;
}

std::string Attention::rowCaption(const Tpickeritem& record) const {
    const int count = unread(record.id());
    return count > 0 ? record.name + " (" + std::to_string(count) + ")" : record.name;
}

std::optional<std::size_t> Attention::marker(const Tpickeritem& record) const {
    if (!m_settings.markerLine || !record.chatview) return std::nullopt;
    const auto found = m_states.find(record.id());
    if (found == m_states.end() || !found->second.marker) return std::nullopt;
    const State& state = found->second;
    if (state.generation != record.chatview->generation()) return std::nullopt;
    if (*state.marker >= lineCount(*record.chatview)) return std::nullopt;
    return state.marker;
}

}  // namespace nalvo
