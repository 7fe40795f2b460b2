#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/common/case_mapping.h"

namespace nalvo {

/// Which colours and which status of the user's own a rank stands for: the ranks at or above
/// operator count as operators, the lower prefixed ranks (half-operator, voice) as voiced.
enum class RankGroup { Operator, Voiced, Other, Unknown };

/// How a channel mode letter uses parameters.
enum class ModeKind {
    List,     ///< a list (bans, exceptions): a parameter when set and when removed
    Always,   ///< a parameter when set and when removed (the key)
    WhenSet,  ///< a parameter only when set (the user limit)
    Never,    ///< a plain flag
    Rank,     ///< a member's rank (operator, voice): always a nick
};

/// What the server told of itself when logging in (its 005 lines), kept for one connection.
/// Before, or without, any such line the classic defaults hold: ranks "@" operator and "+"
/// voice, parameters for b, k and +l, channels beginning with "#", ASCII case folding and no
/// length limits.
///
/// Nick list ranks are letters: "a" for the server's highest prefix, the next letter for each
/// lower one, and the letter after the last for members without a prefix. With the defaults
/// this is "a" operator, "b" voiced, "c" neither; letters sort the list by rank.
class ServerFeatures {
  public:
    /// More prefixes than this are not kept (a server naming more is mistaken or hostile).
    static constexpr std::size_t kMaxRanks = 12;
    static constexpr std::size_t kMaxLength = 4096;
    static constexpr std::size_t kMaxNetworkName = 64;
    /// The MONITOR limit of a server that offers MONITOR without naming a number.
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    ServerFeatures() { reset(); }

    /// Back to the classic defaults (a new connection).
    void reset();

    // Ranks.
    std::size_t rankCount() const { return m_rankModes.size(); }
    /// The rank letter of a prefix symbol ("@" -> "a"), 0 when it is none.
    char rankOfSymbol(char symbol) const;
    /// The rank letter of a prefix mode letter ("o" -> "a"), 0 when it is none.
    char rankOfMode(char mode) const;
    /// The rank letter of members without a prefix.
    char noRank() const { return static_cast<char>('a' + m_rankModes.size()); }
    /// The symbol shown before a nick of this rank; 0 for no prefix or an unknown rank.
    char symbolOfRank(char rank) const;
    /// The mode letter of a rank; 0 for no prefix or an unknown rank.
    char modeOfRank(char rank) const;
    RankGroup groupOfRank(char rank) const;
    const std::string& rankModes() const { return m_rankModes; }
    const std::string& rankSymbols() const { return m_rankSymbols; }

    // Channel modes and names.
    ModeKind modeKind(char mode) const;
    /// Whether a change of mode with sign "+" or "-" takes the next parameter.
    bool takesParameter(char sign, char mode) const;
    /// A name beginning with one of the server's channel types.
    bool isChannel(std::string_view name) const;
    const std::string& channelTypes() const { return m_channelTypes; }

    // Case.
    CaseMapping caseMapping() const { return m_caseMapping; }
    std::string fold(std::string_view text) const { return foldCase(m_caseMapping, text); }
    bool same(std::string_view a, std::string_view b) const {
        return equalFolded(m_caseMapping, a, b);
    }

    /// Longest nick, channel name and topic the server takes; 0 when it did not say.
    std::size_t nickLength() const { return m_nickLength; }
    std::size_t channelLength() const { return m_channelLength; }
    std::size_t topicLength() const { return m_topicLength; }
    /// The network's name, empty when the server did not name one.
    const std::string& network() const { return m_network; }
    /// The user mode letter that marks bots (BOT=B), 0 when the server names none.
    char botMode() const { return m_botMode; }
    /// The server answers WHO with the fields a client asks for (WHOX).
    bool whox() const { return m_whox; }
    /// The server takes nothing but UTF-8 (UTF8ONLY).
    bool utf8Only() const { return m_utf8Only; }
    /// How many nicknames the server watches for the client (MONITOR=n): 0 when it offers no
    /// MONITOR, kNoLimit when it named no number.
    std::size_t monitorLimit() const { return m_monitorLimit; }

    // Set from the server's words; each keeps the value only when it is well formed.
    bool setRanks(std::string_view modes, std::string_view symbols);
    bool setChannelModes(std::string_view lists, std::string_view always, std::string_view whenSet,
                         std::string_view never);
    bool setChannelTypes(std::string_view types);
    void setCaseMapping(CaseMapping mapping) { m_caseMapping = mapping; }
    void setNickLength(std::size_t length) { m_nickLength = clampLength(length); }
    void setChannelLength(std::size_t length) { m_channelLength = clampLength(length); }
    void setTopicLength(std::size_t length) { m_topicLength = clampLength(length); }
    void setNetwork(std::string_view name);
    /// A letter, or nothing for anything else.
    void setBotMode(std::string_view letter);
    void setWhox(bool on) { m_whox = on; }
    void setUtf8Only(bool on) { m_utf8Only = on; }
    void setMonitorLimit(std::size_t limit) { m_monitorLimit = limit; }

    // The defaults of each, for a server that takes its word back ("-PREFIX").
    void resetRanks();
    void resetChannelModes();
    void resetChannelTypes();

  private:
    static std::size_t clampLength(std::size_t length) { return std::min(length, kMaxLength); }

    std::string m_rankModes;
    std::string m_rankSymbols;
    std::string m_listModes;
    std::string m_alwaysModes;
    std::string m_whenSetModes;
    std::string m_neverModes;
    std::string m_channelTypes;
    CaseMapping m_caseMapping = CaseMapping::Ascii;
    std::size_t m_nickLength = 0;
    std::size_t m_channelLength = 0;
    std::size_t m_topicLength = 0;
    std::string m_network;
    char m_botMode = 0;
    bool m_whox = false;
    bool m_utf8Only = false;
    std::size_t m_monitorLimit = 0;
};

/// A text cut to at most limit bytes, never inside a UTF-8 sequence; limit 0 keeps it whole.
std::string cutToLength(std::string_view text, std::size_t limit);

}  // namespace nalvo
