/*
 * Turns conversation lines, DCC offers and notify-list arrivals into desktop notices. The
 * constructor subscribes to the registry's lineAdded signal, so every added line is tested by
 * wantsNotice. Each path needs a notifier set, notices switched on in the settings and the window
 * inactive, and none fires for a muted name. Clicking a notice shows its conversation and then
 * emits raiseRequested.
 */
#include "core/app/desktop_alerts.h"

#include "core/chat/attention.h"
#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/common/text.h"
#include "core/settings/desktop_settings.h"

namespace nalvo {

DesktopAlerts::DesktopAlerts(Parts parts) : m_parts(parts) {
    // The connection is kept in m_lineAdded for the object's lifetime.
    m_lineAdded = m_parts.registry.lineAdded.connect(
        [this](Tpickeritem& record, const DecoratedLine& line) { lineAdded(record, line); });
}

bool DesktopAlerts::enabled() const {
    return m_parts.settings.notifications && !m_parts.attention.windowActive();
}

bool DesktopAlerts::muted(const std::string& name) const {
    // The muted list is split at spaces and commas and each piece is compared without case;
    // "#a,Bob" mutes both "#a" and "bob".
    std::string_view list = m_parts.settings.mutedConversations;
    while (!list.empty()) {
        const std::size_t blank = list.find_first_of(" ,");
        if (equalsNoCase(list.substr(0, blank), name)) return true;
        if (blank == std::string_view::npos) break;
        list.remove_prefix(blank + 1);
    }
    return false;
}

bool DesktopAlerts::wantsNotice(const Tpickeritem& record, const DecoratedLine& line) const {
    return enabled() && line.wantsAttention() && !line.sender.empty() && !muted(record.name);
}

void DesktopAlerts::lineAdded(Tpickeritem& record, const DecoratedLine& line) {
    if (!m_notifier || !wantsNotice(record, line)) return;
    m_notifier->notify({record.name, stripCodes(line.text), record.id()});
}

void DesktopAlerts::dccOffered(const std::string& nick, const std::string& what) {
    if (!m_notifier || !enabled() || muted(nick)) return;
    // The notice names no conversation (0), since an offer has no window yet.
    m_notifier->notify({nick, nick + " " + what, 0});
}

void DesktopAlerts::watchedNickSeen(const std::string& nick, const std::string& text) {
    if (!m_notifier || !enabled() || !m_parts.settings.notifyArrivals || muted(nick)) return;
    const Tpickeritem* serverMessages = m_parts.registry.serverMessages();
    // Arrivals point at "Server Msgs." when it exists, else at 0.
    m_notifier->notify({nick, text, serverMessages ? serverMessages->id() : 0});
}

void DesktopAlerts::noticeActivated(std::uint64_t conversation) {
    if (Tpickeritem* record = m_parts.registry.findbypanel(conversation))
        m_parts.registry.show(*record);
    // The window is asked to come up even when no conversation matches the id.
    raiseRequested(conversation);
}

}  // namespace nalvo
