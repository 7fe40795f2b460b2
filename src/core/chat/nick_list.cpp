#include "core/chat/nick_list.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "core/common/case_mapping.h"

namespace nalvo {

namespace {

// The list order: rank letter, then the nick folded, then as received (so the order is total).
bool before(CaseMapping mapping, const NickList::Item& a, const NickList::Item& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    const int folded = compareFolded(mapping, a.nick, b.nick);
    if (folded != 0) return folded < 0;
    return a.nick < b.nick;
}

// The highest rank of a set that is not empty: its lowest letter.
char highestRank(NickList::RankBits ranks) {
    return static_cast<char>('a' + std::countr_zero(ranks));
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

bool NickList::ordered(const Item& a, const Item& b) const {
    return before(features().caseMapping(), a, b);
}

const NickList::Item& NickList::at(std::size_t index) const {
    const Place place = placeOf(index);
    return m_blocks[place.block][place.offset];
}

NickList::Place NickList::placeOf(std::size_t index) const {
    // Rows are mostly read in order: start from the block read last when it is at or before.
    std::size_t block = 0;
    std::size_t start = 0;
    if (m_hint.block < m_blocks.size() && m_hintStart <= index) {
        block = m_hint.block;
        start = m_hintStart;
    }
    while (index - start >= m_blocks[block].size()) {
        start += m_blocks[block].size();
        ++block;
    }
    m_hint = {block, 0};
    m_hintStart = start;
    return {block, index - start};
}

std::size_t NickList::indexOf(Place place) const {
    std::size_t index = place.offset;
    for (std::size_t block = 0; block < place.block; ++block)
        index += m_blocks[block].size();
    return index;
}

NickList::RankBits NickList::knownRanks() const {
    return static_cast<RankBits>((1u << features().rankCount()) - 1);
}

NickList::Item NickList::makeItem(char rank, const std::string& nick, RankBits more) const {
    Item item{rank, nick, false, static_cast<RankBits>((bitOf(rank) | more) & knownRanks())};
    if (item.ranks != 0) item.rank = highestRank(item.ranks);
    return item;
}

void NickList::add(char rank, const std::string& nick) {
    if (const std::optional<Place> existing = locate(nick)) takeAt(*existing);
    insertSorted(makeItem(rank, nick, 0));
    changed();
}

std::vector<NickList::Item> NickList::takeAll() {
    std::vector<Item> all;
    all.reserve(m_count);
    for (Block& block : m_blocks)
        std::move(block.begin(), block.end(), std::back_inserter(all));
    m_blocks.clear();
    m_count = 0;
    m_hint = {};
    m_hintStart = 0;
    return all;
}

void NickList::addMany(const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    // The last entry per folded nick wins.
    std::unordered_map<std::string, std::size_t> last;
    last.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        last[features().fold(entries[i].nick)] = i;
    std::vector<Item> added;
    added.reserve(last.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (last[features().fold(entry.nick)] != i) continue;
        if (const std::optional<Place> listed = locate(entry.nick)) takeAt(*listed, false);
        added.push_back(makeItem(entry.rank, entry.nick, entry.more));
    }
    // A NAMES reply comes in lines of a few dozen names: the first lines are merged with the
    // list in one pass, the later ones (small against the list) go in place, so a reply
    // costs what its names cost, not its lines times the channel.
    if (added.size() * 8 >= m_count) {
        mergeAll(std::move(added));
    } else {
        for (Item& item : added)
            insertSorted(std::move(item), false);
    }
    edited({NickListEdit::Kind::Reset, 0});
    changed();
}

void NickList::mergeAll(std::vector<Item> added) {
    for (const Item& item : added)
        m_ranks[features().fold(item.nick)] = item.rank;
    const auto order = [this](const Item& a, const Item& b) { return ordered(a, b); };
    std::sort(added.begin(), added.end(), order);
    std::vector<Item> items = takeAll();
    std::vector<Item> merged;
    merged.reserve(items.size() + added.size());
    std::merge(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged), order);
    // Blocks start half full, so the joins that follow a NAMES reply rarely split one.
    m_count = merged.size();
    for (std::size_t from = 0; from < merged.size(); from += kBlockItems / 2) {
        const std::size_t to = std::min(merged.size(), from + kBlockItems / 2);
        m_blocks.emplace_back(std::make_move_iterator(merged.begin() + from),
                              std::make_move_iterator(merged.begin() + to));
    }
}

std::optional<NickList::Place> NickList::locate(std::string_view nick) const {
    const auto known = m_ranks.find(features().fold(nick));
    if (known == m_ranks.end()) return std::nullopt;
    const char rank = known->second;
    const CaseMapping mapping = features().caseMapping();
    const auto earlier = [rank, mapping](const Item& item, std::string_view key) {
        if (item.rank != rank) return item.rank < rank;
        return compareFolded(mapping, item.nick, key) < 0;
    };
    // The first block whose last item is not before the nick holds it.
    const auto block = std::partition_point(
        m_blocks.begin(), m_blocks.end(), [&](const Block& b) { return earlier(b.back(), nick); });
    if (block == m_blocks.end()) return std::nullopt;
    const auto it = std::lower_bound(block->begin(), block->end(), nick, earlier);
    if (it == block->end() || it->rank != rank || compareFolded(mapping, it->nick, nick) != 0)
        return std::nullopt;
    return Place{static_cast<std::size_t>(block - m_blocks.begin()),
                 static_cast<std::size_t>(it - block->begin())};
}

int NickList::find(std::string_view nick) const {
    const std::optional<Place> place = locate(nick);
    return place ? static_cast<int>(indexOf(*place)) : -1;
}

char NickList::rankOf(std::string_view nick) const {
    const auto known = m_ranks.find(features().fold(nick));
    return known == m_ranks.end() ? 0 : known->second;
}

bool NickList::remove(std::string_view nick) {
    const std::optional<Place> place = locate(nick);
    if (!place) return false;
    takeAt(*place);
    m_details.erase(features().fold(nick));
    changed();
    return true;
}

bool NickList::rename(std::string_view oldNick, const std::string& newNick) {
    const std::optional<Place> place = locate(oldNick);
    if (!place) return false;
    Item item = takeAt(*place);
    item.nick = newNick;
    // A nick taken over from someone else still listed leaves one item for it.
    if (const std::optional<Place> clash = locate(newNick)) takeAt(*clash);
    const std::string oldFolded = features().fold(oldNick);
    const std::string newFolded = features().fold(newNick);
    if (oldFolded != newFolded) {
        m_details.erase(newFolded);
        if (auto known = m_details.extract(oldFolded)) {
            known.key() = newFolded;
            m_details.insert(std::move(known));
        }
    }
    insertSorted(std::move(item));
    changed();
    return true;
}

bool NickList::setStatus(std::string_view nick, char rank) {
    const std::optional<Place> place = locate(nick);
    if (!place) return false;
    Item item = takeAt(*place);
    Item ranked = makeItem(rank, item.nick, 0);
    ranked.selected = item.selected;
    insertSorted(std::move(ranked));
    changed();
    return true;
}

bool NickList::giveRank(std::string_view nick, char rank) {
    const std::optional<Place> place = locate(nick);
    if (!place) return false;
    changeRanks(*place, static_cast<RankBits>(itemAt(*place).ranks | (bitOf(rank) & knownRanks())));
    return true;
}

bool NickList::takeRank(std::string_view nick, char rank) {
    const std::optional<Place> place = locate(nick);
    if (!place) return false;
    changeRanks(*place, static_cast<RankBits>(itemAt(*place).ranks & ~bitOf(rank)));
    return true;
}

void NickList::changeRanks(Place place, RankBits ranks) {
    Item& item = itemAt(place);
    if (ranks == item.ranks) return;
    const char rank = ranks != 0 ? highestRank(ranks) : features().noRank();
    item.ranks = ranks;
    if (rank != item.rank) {
        Item moved = takeAt(place);
        moved.rank = rank;
        insertSorted(std::move(moved));
    }
    changed();
}

void NickList::clear() {
    m_blocks.clear();
    m_count = 0;
    m_ranks.clear();
    m_details.clear();
    m_hint = {};
    m_hintStart = 0;
    edited({NickListEdit::Kind::Reset, 0});
    changed();
}

bool NickList::setAway(std::string_view nick, bool away) {
    return restyle(nick, &Item::away, away);
}

bool NickList::setBot(std::string_view nick, bool bot) {
    return restyle(nick, &Item::bot, bot);
}

bool NickList::restyle(std::string_view nick, bool Item::*flag, bool on) {
    const int index = find(nick);
    if (index < 0) return false;
    Item& item = itemAt(static_cast<std::size_t>(index));
    if (item.*flag == on) return true;
    item.*flag = on;
    restyled(static_cast<std::size_t>(index));
    return true;
}

bool NickList::setAccount(std::string_view nick, const std::string& account) {
    return keepDetail(nick, &Details::account, account);
}

bool NickList::setAddress(std::string_view nick, const std::string& address) {
    return keepDetail(nick, &Details::address, address);
}

bool NickList::setRealName(std::string_view nick, const std::string& realName) {
    return keepDetail(nick, &Details::realName, realName);
}

bool NickList::keepDetail(std::string_view nick, std::string Details::*field,
                          const std::string& value) {
    if (find(nick) < 0) return false;
    m_details[features().fold(nick)].*field = value;
    return true;
}

const NickList::Details* NickList::details(std::string_view nick) const {
    const auto known = m_details.find(features().fold(nick));
    return known == m_details.end() ? nullptr : &known->second;
}

void NickList::insertSorted(Item item, bool tell) {
    m_ranks[features().fold(item.nick)] = item.rank;
    // The first block whose last item comes after the new one takes it (else the last block).
    auto block = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                      [&](const Block& b) { return !ordered(item, b.back()); });
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        block = m_blocks.begin();
    } else if (block == m_blocks.end()) {
        --block;
    }
    const auto it =
        std::upper_bound(block->begin(), block->end(), item,
                         [this](const Item& a, const Item& b) { return ordered(a, b); });
    const Place place{static_cast<std::size_t>(block - m_blocks.begin()),
                      static_cast<std::size_t>(it - block->begin())};
    block->insert(it, std::move(item));
    ++m_count;
    if (block->size() >= kBlockItems) {
        // A full block splits in two halves.
        Block second(std::make_move_iterator(block->begin() + kBlockItems / 2),
                     std::make_move_iterator(block->end()));
        block->resize(kBlockItems / 2);
        m_blocks.insert(block + 1, std::move(second));
    }
    m_hint = {};
    m_hintStart = 0;
    if (tell) edited({NickListEdit::Kind::Inserted, indexOf(place)});
}

NickList::Item NickList::takeAt(Place place, bool tell) {
    const std::size_t index = tell ? indexOf(place) : 0;
    Block& block = m_blocks[place.block];
    Item item = std::move(block[place.offset]);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
    if (block.empty()) m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block));
    --m_count;
    m_hint = {};
    m_hintStart = 0;
    m_ranks.erase(features().fold(item.nick));
    if (tell) edited({NickListEdit::Kind::Removed, index});
    return item;
}

std::string NickList::itemText(std::size_t index) const {
    const Item& item = at(index);
    return item.rank + item.nick;
}

std::string NickList::shownText(std::size_t index) const {
    const Item& item = at(index);
    const char symbol = features().symbolOfRank(item.rank);
    return symbol != 0 ? symbol + item.nick : item.nick;
}

RankGroup NickList::group(std::size_t index) const {
    return features().groupOfRank(at(index).rank);
}

void NickList::setSelected(std::size_t index, bool selected) {
    if (index >= m_count || at(index).selected == selected) return;
    itemAt(index).selected = selected;
    selectionChanged();
}

void NickList::setRangeSelected(std::size_t first, std::size_t last, bool selected,
                                bool othersCleared) {
    if (first > last) std::swap(first, last);
    bool any = false;
    std::size_t index = 0;
    for (Block& block : m_blocks) {
        for (Item& item : block) {
            const bool inside = index >= first && index <= last;
            if (inside || othersCleared) {
                const bool wanted = inside ? selected : false;
                any = any || item.selected != wanted;
                item.selected = wanted;
            }
            ++index;
        }
    }
    if (any) selectionChanged();
}

void NickList::clearSelection() {
    bool any = false;
    for (Block& block : m_blocks)
        for (Item& item : block)
            any = std::exchange(item.selected, false) || any;
    if (any) selectionChanged();
}

std::vector<std::string> NickList::selectedNicks() const {
    std::vector<std::string> nicks;
    for (const Block& block : m_blocks)
        for (const Item& item : block)
            if (item.selected) nicks.push_back(item.nick);
    return nicks;
}

}  // namespace nalvo
