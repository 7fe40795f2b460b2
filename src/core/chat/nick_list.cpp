#include "core/chat/nick_list.h"

#include <algorithm>
#include <unordered_map>

#include "core/common/text.h"

namespace nalvo {

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Negative, zero or positive as a compares to b without regard to ASCII case.
int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(lower(a[i]));
        const unsigned char y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The list order: rank letter, then the nick folded, then as received (so the order is total).
bool before(const NickList::Item& a, const NickList::Item& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    const int folded = compareFolded(a.nick, b.nick);
    if (folded != 0) return folded < 0;
    return a.nick < b.nick;
}

bool usualRank(char rank) {
    return rank == NickList::kOperator || rank == NickList::kVoiced || rank == NickList::kOther;
}

}  // namespace

void NickList::add(char rank, const std::string& nick) {
    const int existing = find(nick);
    if (existing >= 0) eraseAt(static_cast<std::size_t>(existing));
    insertSorted({rank, nick, false});
    changed();
}

void NickList::addMany(const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    // The last entry per folded nick wins. Only the batch is folded: a NAMES reply arrives
    // in many small batches into lists of any size.
    std::unordered_map<std::string, std::size_t> last;
    last.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        last[toLowerAscii(entries[i].nick)] = i;
    std::vector<Item> added;
    added.reserve(last.size());
    std::vector<bool> replaced;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (last[toLowerAscii(entries[i].nick)] != i) continue;
        if (const int listed = find(entries[i].nick); listed >= 0) {
            if (replaced.empty()) replaced.resize(m_items.size());
            replaced[static_cast<std::size_t>(listed)] = true;
        }
        added.push_back({entries[i].rank, entries[i].nick, false});
    }
    if (!replaced.empty()) {
        std::size_t index = 0;
        std::erase_if(m_items, [&](const Item& item) {
            const bool gone = replaced[index++];
            if (gone && !usualRank(item.rank)) --m_unusualRanks;
            return gone;
        });
    }
    for (const Item& item : added)
        if (!usualRank(item.rank)) ++m_unusualRanks;
    std::sort(added.begin(), added.end(), before);
    std::vector<Item> merged;
    merged.reserve(m_items.size() + added.size());
    std::merge(std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged), before);
    m_items = std::move(merged);
    edited({NickListEdit::Kind::Reset, 0});
    changed();
}

int NickList::findRank(char rank, std::string_view nick) const {
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), nick,
                                     [rank](const Item& item, std::string_view key) {
                                         if (item.rank != rank) return item.rank < rank;
                                         return compareFolded(item.nick, key) < 0;
                                     });
    if (it == m_items.end() || it->rank != rank || compareFolded(it->nick, nick) != 0) return -1;
    return static_cast<int>(it - m_items.begin());
}

int NickList::find(std::string_view nick) const {
    for (const char rank : {kOperator, kVoiced, kOther}) {
        const int index = findRank(rank, nick);
        if (index >= 0) return index;
    }
    // Items of another rank letter are rare; look at them one by one when there are any.
    if (m_unusualRanks == 0) return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const char rank = m_items[i].rank;
        if (rank != kOperator && rank != kVoiced && rank != kOther &&
            compareFolded(m_items[i].nick, nick) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool NickList::remove(std::string_view nick) {
    const int index = find(nick);
    if (index < 0) return false;
    eraseAt(static_cast<std::size_t>(index));
    changed();
    return true;
}

bool NickList::rename(std::string_view oldNick, const std::string& newNick) {
    const int index = find(oldNick);
    if (index < 0) return false;
    Item item = std::move(m_items[static_cast<std::size_t>(index)]);
    eraseAt(static_cast<std::size_t>(index));
    item.nick = newNick;
    // A nick taken over from someone else still listed leaves one item for it.
    const int clash = find(newNick);
    if (clash >= 0) eraseAt(static_cast<std::size_t>(clash));
    insertSorted(std::move(item));
    changed();
    return true;
}

bool NickList::setStatus(std::string_view nick, char rank) {
    const int index = find(nick);
    if (index < 0) return false;
    Item item = std::move(m_items[static_cast<std::size_t>(index)]);
    eraseAt(static_cast<std::size_t>(index));
    item.rank = rank;
    insertSorted(std::move(item));
    changed();
    return true;
}

void NickList::clear() {
    m_items.clear();
    m_unusualRanks = 0;
    edited({NickListEdit::Kind::Reset, 0});
    changed();
}

std::size_t NickList::insertSorted(Item item) {
    if (!usualRank(item.rank)) ++m_unusualRanks;
    const auto it = std::upper_bound(m_items.begin(), m_items.end(), item, before);
    // The insert may move the items: begin() is read after it.
    const auto inserted = m_items.insert(it, std::move(item));
    const auto index = static_cast<std::size_t>(inserted - m_items.begin());
    edited({NickListEdit::Kind::Inserted, index});
    return index;
}

void NickList::eraseAt(std::size_t index) {
    if (!usualRank(m_items[index].rank)) --m_unusualRanks;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    edited({NickListEdit::Kind::Removed, index});
}

std::string NickList::itemText(std::size_t index) const {
    return m_items[index].rank + m_items[index].nick;
}

std::string NickList::shownText(std::size_t index) const {
    const Item& item = m_items[index];
    if (item.rank == kOperator) return "@" + item.nick;
    if (item.rank == kVoiced) return "+" + item.nick;
    return item.nick;
}

void NickList::setSelected(std::size_t index, bool selected) {
    if (index >= m_items.size() || m_items[index].selected == selected) return;
    m_items[index].selected = selected;
    selectionChanged();
}

void NickList::clearSelection() {
    bool any = false;
    for (Item& item : m_items)
        any = std::exchange(item.selected, false) || any;
    if (any) selectionChanged();
}

std::vector<std::string> NickList::selectedNicks() const {
    std::vector<std::string> nicks;
    for (const Item& item : m_items)
        if (item.selected) nicks.push_back(item.nick);
    return nicks;
}

}  // namespace nalvo
