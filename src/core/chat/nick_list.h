#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/common/server_features.h"
#include "core/common/signal.h"

namespace nalvo {

/// One step of a change of a nick list, told right after it is made, for views that follow
/// the list row by row instead of reading it all again.
struct NickListEdit {
    enum class Kind { Inserted, Removed, Reset };
    Kind kind;
    std::size_t index = 0;  ///< the row inserted or removed
};

/// The users of one channel, as the nick list shows them: each item is a rank letter and the
/// nick, kept sorted so the highest ranks come first. The server's features say what the
/// letters mean (by default "a" operator, "b" voiced, "c" neither). Within a rank nicks sort
/// without regard to case.
///
/// A member may hold several ranks at once (operator and voice, or owner, operator and
/// half-operator on servers with more ranks); the item keeps them all and shows, and sorts
/// by, the highest. Taking one rank leaves the others.
///
/// Nicks are matched without regard to case, folded as the server folds them, and each nick
/// has at most one item: adding a nick that is already listed replaces its item.
class NickList {
  public:
    static constexpr char kOperator = 'a';
    static constexpr char kVoiced = 'b';
    static constexpr char kOther = 'c';

    /// A set of rank letters, one bit each ("a" the lowest bit); servers name at most
    /// ServerFeatures::kMaxRanks ranks.
    using RankBits = std::uint16_t;

    struct Item {
        char rank = kOther;  ///< the highest rank held, or the letter given when none is held
        std::string nick;
        bool selected = false;
        RankBits ranks = 0;  ///< every rank held
        bool away = false;   ///< the server said the user is away (away-notify)
        bool bot = false;    ///< the server marks the user a bot
    };

    /// What the server told of a listed user besides rank and nick; empty while not known.
    struct Details {
        std::string account;   ///< the account the user is logged in to
        std::string address;   ///< "user@host"
        std::string realName;  ///< the real name the user gave
    };

    /// One name of a batch: rank letter and nick, and any further ranks the name carries
    /// (several prefixes with multi-prefix).
    struct Entry {
        char rank = kOther;
        std::string nick;
        RankBits more = 0;
    };

    /// The bit of a rank letter in a set.
    static RankBits bitOf(char rank) {
        return rank >= 'a' && rank < 'a' + 16 ? static_cast<RankBits>(1u << (rank - 'a')) : 0;
    }

    /// The server's ranks and case folding; the classic defaults while none are given. The
    /// features must outlive the list.
    void useFeatures(const ServerFeatures* features);

    /// Adds (or replaces) the item of nick with the rank letter as its only rank.
    void add(char rank, const std::string& nick);
    /// Adds many names in one pass (a NAMES reply, one line after another): one `changed`, one
    /// reset step, and a cost that grows with the batch, not with the list. Later entries for
    /// the same nick win.
    void addMany(const std::vector<Entry>& entries);
    /// The index of nick's item whatever its rank, or -1.
    int find(std::string_view nick) const;
    /// Returns false when nick is not listed.
    bool remove(std::string_view nick);
    /// Gives an item a new nick, keeping its rank and selection.
    bool rename(std::string_view oldNick, const std::string& newNick);
    /// Makes rank the only rank of nick's item.
    bool setStatus(std::string_view nick, char rank);
    /// Gives nick's item one more rank, or takes one of its ranks (a MODE change); the item
    /// moves only when its highest rank changes. False when nick is not listed.
    bool giveRank(std::string_view nick, char rank);
    bool takeRank(std::string_view nick, char rank);
    /// The rank letter nick is shown with, 0 when nick is not listed.
    char rankOf(std::string_view nick) const;
    void clear();
    /// Marks nick's item away or back, a bot or not; false when nick is not listed.
    bool setAway(std::string_view nick, bool away);
    bool setBot(std::string_view nick, bool bot);
    /// Keep what is known of a listed nick (an empty account: logged out); false when nick
    /// is not listed.
    bool setAccount(std::string_view nick, const std::string& account);
    bool setAddress(std::string_view nick, const std::string& address);
    bool setRealName(std::string_view nick, const std::string& realName);
    /// What is known of nick, or nullptr when nothing is.
    const Details* details(std::string_view nick) const;

    std::size_t count() const { return m_count; }
    const Item& at(std::size_t index) const;
    /// The stored item text: rank letter and nick ("abob").
    std::string itemText(std::size_t index) const;
    /// The text a user sees: the rank's prefix symbol ("@", "+") before the nick.
    std::string shownText(std::size_t index) const;
    /// Whose colours the item is drawn in.
    RankGroup group(std::size_t index) const;

    void setSelected(std::size_t index, bool selected);
    /// Gives the items first..last (either order, inclusive) the selection state; with
    /// `othersCleared` every other item is unselected. One `selectionChanged` at most.
    void setRangeSelected(std::size_t first, std::size_t last, bool selected, bool othersCleared);
    void clearSelection();
    /// The nicks of the selected items, in list order.
    std::vector<std::string> selectedNicks() const;

    /// Fires after every change of the items (added, removed, renamed, re-ranked, cleared).
    Signal<> changed;
    /// Fires after each single step of a change, before `changed`.
    Signal<const NickListEdit&> edited;
    /// Fires after the selection changed through this model.
    Signal<> selectionChanged;
    /// Fires when the item at the index is drawn differently (away or back, a bot or not), in
    /// its place.
    Signal<std::size_t> restyled;

  private:
    // The items in list order, in short sorted blocks: a join or a part in a channel of
    // thousands moves a few dozen items, not all of them.
    using Block = std::vector<Item>;
    static constexpr std::size_t kBlockItems = 128;

    struct Place {
        std::size_t block = 0;
        std::size_t offset = 0;
    };

    const ServerFeatures& features() const;
    bool ordered(const Item& a, const Item& b) const;
    /// The server's ranks as a set.
    RankBits knownRanks() const;
    /// An item holding rank (when it is one of the server's) and the further ranks.
    Item makeItem(char rank, const std::string& nick, RankBits more) const;
    /// Sets the ranks of the item at place and moves it when its shown rank changes.
    void changeRanks(Place place, RankBits ranks);
    std::optional<Place> locate(std::string_view nick) const;
    /// With `tell` the step goes to `edited`; a batch tells one reset instead.
    void insertSorted(Item item, bool tell = true);
    Item takeAt(Place place, bool tell = true);
    void mergeAll(std::vector<Item> added);
    Place placeOf(std::size_t index) const;
    Item& itemAt(std::size_t index) { return const_cast<Item&>(at(index)); }
    Item& itemAt(Place place) { return m_blocks[place.block][place.offset]; }
    /// Sets a flag of nick's item, telling `restyled` when it changes.
    bool restyle(std::string_view nick, bool Item::*flag, bool on);
    bool keepDetail(std::string_view nick, std::string Details::*field, const std::string& value);
    std::size_t indexOf(Place place) const;
    std::vector<Item> takeAll();

    std::vector<Block> m_blocks;
    std::size_t m_count = 0;
    std::unordered_map<std::string, char> m_ranks;       ///< folded nick -> rank of its item
    std::unordered_map<std::string, Details> m_details;  ///< folded nick -> what is known
    mutable Place m_hint;                                ///< the block read last
    mutable std::size_t m_hintStart = 0;                 ///< index of that block's first item
    const ServerFeatures* m_features = nullptr;
};

}  // namespace nalvo
