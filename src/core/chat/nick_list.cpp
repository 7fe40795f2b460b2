#include "core/chat/nick_list.h"

#include <algorithm>
#include <unordered_map>

namespace nalvo {

namespace {

// The order of the list: rank letter, then the nick folded, then as received (so the order is
// total).
bool before(CaseMapping mapping, const NickList::Item& a, const NickList::Item& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    const int folded = compareFolded(mapping, a.nick, b.nick);
    if (folded != 0) return folded < 0;
    return a.nick < b.nick;
}

// A letter any server's ranks may use (one per prefix, one for none).
bool usualRank(char rank) {
    return rank >= 'a' && rank <= static_cast<char>('a' + ServerFeatures::kMaxRanks);
}

const ServerFeatures& classicFeatures() {
    static const ServerFeatures classic;
    return classic;
}

}  // namespace

void NickList::useFeatures(const ServerFeatures* features) {
    m_features = features;
}

const ServerFeatures& NickList::features() const {
    return m_features ? *m_features : classicFeatures();
}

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
        last[features().fold(entries[i].nick)] = i;
    std::vector<Item> added;
    added.reserve(last.size());
    std::vector<bool> replaced;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (last[features().fold(entries[i].nick)] != i) continue;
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
    const CaseMapping mapping = features().caseMapping();
    const auto order = [mapping](const Item& a, const Item& b) { return before(mapping, a, b); };
    std::sort(added.begin(), added.end(), order);
    std::vector<Item> merged;
    merged.reserve(m_items.size() + added.size());
    std::merge(std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged), order);
    m_items = std::move(merged);
    edited({NickListEdit::Kind::Reset, 0});
    changed();
}

int NickList::findRank(char rank, std::string_view nick) const {
    const CaseMapping mapping = features().caseMapping();
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), nick,
                                     [rank, mapping](const Item& item, std::string_view key) {
                                         if (item.rank != rank) return item.rank < rank;
                                         return compareFolded(mapping, item.nick, key) < 0;
                                     });
    if (it == m_items.end() || it->rank != rank || compareFolded(mapping, it->nick, nick) != 0)
        return -1;
    return static_cast<int>(it - m_items.begin());
}

int NickList::find(std::string_view nick) const {
    // Each rank up to the lowest one listed: a few searches, as servers have a few ranks.
    const char lowest = m_items.empty() ? 'a' : m_items.back().rank;
    for (char rank = 'a'; usualRank(rank) && rank <= lowest; ++rank) {
        const int index = findRank(rank, nick);
        if (index >= 0) return index;
    }
    // Items of another rank letter are rare; look at them one by one when there are any.
    if (m_unusualRanks == 0) return -1;
    const CaseMapping mapping = features().caseMapping();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!usualRank(m_items[i].rank) && compareFolded(mapping, m_items[i].nick, nick) == 0)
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
    const CaseMapping mapping = features().caseMapping();
    const auto it =
        std::upper_bound(m_items.begin(), m_items.end(), item,
                         [mapping](const Item& a, const Item& b) { return before(mapping, a, b); });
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
    const char symbol = features().symbolOfRank(item.rank);
    return symbol != 0 ? symbol + item.nick : item.nick;
}

RankGroup NickList::group(std::size_t index) const {
    return features().groupOfRank(m_items[index].rank);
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
