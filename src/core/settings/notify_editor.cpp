/*
 * Runs the notify page's toolbar over the shared NotifyList. It keeps the selected row index and
 * asks for nicknames or a network through the injected prompts. Actions aimed at an online user go
 * to the wired callbacks, on the first network the user was seen on. Each action checks its can*
 * gate first, so a missing or stale selection does nothing. A dialog may let other work run, so
 * actions that ask before writing check the row index again afterwards.
 */
#include "core/settings/notify_editor.h"

#include <charconv>

#include "core/common/text.h"
#include "core/common/utf8_cut.h"

namespace nalvo {

void NotifyEditor::select(int row) {
    // A negative or out-of-range row clears the selection to -1. changed is raised even when the
    // index stays the same.
    m_selected = row >= 0 && static_cast<std::size_t>(row) < m_parts.list.size() ? row : -1;
    m_parts.list.changed();
}

bool NotifyEditor::hasSelection() const {
    // This is checked against the current size every time, since the list can shrink without
    // select being called.
    return m_selected >= 0 && static_cast<std::size_t>(m_selected) < m_parts.list.size();
}

std::string NotifyEditor::proposedNick() const {
    int highest = 0;
    for (const NotifyRow& row : m_parts.list.rows()) {
        const std::string nick = toLowerAscii(row.nick);
        // Only names spelled "newnick" followed by digits count, in any ASCII case. substr(7)
        // skips those seven letters.
        if (!nick.starts_with("newnick")) continue;
        const std::string_view digits = std::string_view(nick).substr(7);
        int number = 0;
        const std::errc error =
            std::from_chars(digits.data(), digits.data() + digits.size(), number).ec;
        // "newnick007" is not "newnick7".
        if (error != std::errc{} || std::to_string(number) != digits) continue;
        // Negative numbers ("newnick-5" parses as -5) and numbers above 100 are ignored. With
        // NewNick3 and NewNick250 present the result is NewNick4; with neither it is NewNick1.
        if (number >= 0 && number <= 100 && number > highest) highest = number;
    }
    return "NewNick" + std::to_string(highest + 1);
}

std::string NotifyEditor::askNick(const std::string& caption, const std::string& initial) {
    // A cancelled dialog gives an empty string, which callers take as no change.
    const std::optional<std::string> answer = m_parts.prompts.askText(caption, kHint, initial);
    if (!answer) return {};
    // The field's limit holds for the nickname, counted in characters: a cut never splits a
    // UTF-8 sequence.
    const ScopedNick entry = readScopedNick(trimBlanks(*answer));
    // Only the nick part is cut, and it is trimmed again after the cut. A nick left empty counts
    // as cancelled, whatever network was written.
    const std::string nick(trimBlanks(utf8Prefix(entry.nick, kMaxNickCharacters)));
    return nick.empty() ? std::string() : scopedNickText(nick, entry.network);
}

void NotifyEditor::addUser() {
    if (!canAdd()) return;
    const std::string nick = askNick("Add Nickname", proposedNick());
    if (nick.empty()) return;
    // append cleans the text again and may still drop it; select then takes whatever row is last.
    m_parts.list.append(nick);
    select(static_cast<int>(m_parts.list.size()) - 1);
}

void NotifyEditor::editUser() {
    if (!hasSelection()) return;
    const std::size_t row = static_cast<std::size_t>(m_selected);
    // The dialog starts from the stored form, so "nick@Network" keeps its network unless the user
    // removes it.
    const std::string nick = askNick("Edit Nickname", m_parts.list.rows()[row].text());
    // The dialog let other work run: the row may be gone.
    if (nick.empty() || row >= m_parts.list.size()) return;
    m_parts.list.rename(row, nick);
}

void NotifyEditor::deleteUser() {
    if (!hasSelection()) return;
    m_parts.list.remove(static_cast<std::size_t>(m_selected));
    // The selection moves to the new last row, or to -1 when the list is now empty.
    select(static_cast<int>(m_parts.list.size()) - 1);
}

bool NotifyEditor::canAdd() const {
    // Adding is refused only when a row is selected and there are 29 or more rows. With no
    // selection the count is not checked.
    return !(hasSelection() && m_parts.list.size() >= kAddLimit);
}

bool NotifyEditor::canReachUser() const {
    return hasSelection() && m_parts.list.rows()[static_cast<std::size_t>(m_selected)].online();
}

void NotifyEditor::refreshUser() {
    if (!canReachUser()) return;
    const std::size_t row = static_cast<std::size_t>(m_selected);
    const NotifyRow& user = m_parts.list.rows()[row];
    // canReachUser guarantees that onlineOn is not empty, so front() is the first network the user
    // was seen on.
    m_parts.radarquery(user.onlineOn.front(), user.nick);
    // The old details are cleared, and the query's answers fill them in again.
    m_parts.list.clearDetails(row);
}

void NotifyEditor::requestPrivateChat() {
    if (!canReachUser()) return;
    const NotifyRow& user = m_parts.list.rows()[static_cast<std::size_t>(m_selected)];
    m_parts.startprivatechat(user.onlineOn.front(), user.nick);
}

void NotifyEditor::chooseNetwork() {
    if (!canChooseNetwork()) return;
    const std::size_t row = static_cast<std::size_t>(m_selected);
    // This is a copy, not a reference, because the question below may let the list change
    // underneath.
    const NotifyRow chosen = m_parts.list.rows()[row];
    const std::optional<std::string> network = m_parts.askNetwork(chosen.nick, chosen.network);
    // The question let other work run: the row may be gone.
    if (!network || row >= m_parts.list.size() || m_parts.list.rows()[row].nick != chosen.nick)
        return;
    m_parts.list.setNetwork(row, *network);
}

void NotifyEditor::requestDccChat() {
    if (!canReachUser()) return;
    const NotifyRow& user = m_parts.list.rows()[static_cast<std::size_t>(m_selected)];
    m_parts.startdccchat(user.onlineOn.front(), user.nick);
}

}  // namespace nalvo
