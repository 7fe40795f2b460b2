#include "core/common/server_features.h"

#include <algorithm>

namespace nalvo {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Printable, not a letter or digit, and none of the bytes that frame IRC words and lists.
bool isSymbol(char c) {
    return c > ' ' && c < 0x7f && !isLetter(c) && !(c >= '0' && c <= '9') && c != ',' && c != ':';
}

bool allDistinct(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text.find(text[i], i + 1) != std::string_view::npos) return false;
    return true;
}

bool contains(const std::string& set, char c) {
    return set.find(c) != std::string::npos;
}

}  // namespace

void ServerFeatures::reset() {
    resetRanks();
    resetChannelModes();
    resetChannelTypes();
    m_caseMapping = CaseMapping::Ascii;
    m_nickLength = m_channelLength = m_topicLength = 0;
    m_network.clear();
    m_botMode = 0;
    m_whox = false;
    m_utf8Only = false;
    m_monitorLimit = 0;
}

void ServerFeatures::resetRanks() {
    m_rankModes = "ov";
    m_rankSymbols = "@+";
}

void ServerFeatures::resetChannelModes() {
    m_listModes = "b";
    m_alwaysModes = "k";
    m_whenSetModes = "l";
    m_neverModes = "imnpst";
}

void ServerFeatures::resetChannelTypes() {
    m_channelTypes = "#";
}

char ServerFeatures::rankOfSymbol(char symbol) const {
    const std::size_t at = m_rankSymbols.find(symbol);
    return at == std::string::npos || symbol == 0 ? 0 : static_cast<char>('a' + at);
}

char ServerFeatures::rankOfMode(char mode) const {
    const std::size_t at = m_rankModes.find(mode);
    return at == std::string::npos || mode == 0 ? 0 : static_cast<char>('a' + at);
}

char ServerFeatures::symbolOfRank(char rank) const {
    const int index = rank - 'a';
    return index >= 0 && static_cast<std::size_t>(index) < m_rankSymbols.size()
               ? m_rankSymbols[static_cast<std::size_t>(index)]
               : 0;
}

char ServerFeatures::modeOfRank(char rank) const {
    const int index = rank - 'a';
    return index >= 0 && static_cast<std::size_t>(index) < m_rankModes.size()
               ? m_rankModes[static_cast<std::size_t>(index)]
               : 0;
}

RankGroup ServerFeatures::groupOfRank(char rank) const {
    if (rank == noRank()) return RankGroup::Other;
    const int index = rank - 'a';
    if (index < 0 || static_cast<std::size_t>(index) >= m_rankModes.size())
        return RankGroup::Unknown;
    // Without an operator rank the highest one stands for it.
    const std::size_t op = m_rankModes.find('o');
    const std::size_t lastOperator = op == std::string::npos ? 0 : op;
    return static_cast<std::size_t>(index) <= lastOperator ? RankGroup::Operator
                                                           : RankGroup::Voiced;
}

ModeKind ServerFeatures::modeKind(char mode) const {
    if (rankOfMode(mode) != 0) return ModeKind::Rank;
    if (contains(m_listModes, mode)) return ModeKind::List;
    if (contains(m_alwaysModes, mode)) return ModeKind::Always;
    if (contains(m_whenSetModes, mode)) return ModeKind::WhenSet;
    return ModeKind::Never;
}

bool ServerFeatures::takesParameter(char sign, char mode) const {
    switch (modeKind(mode)) {
        case ModeKind::Rank:
        case ModeKind::List:
        case ModeKind::Always:
            return true;
        case ModeKind::WhenSet:
            return sign == '+';
        case ModeKind::Never:
            return false;
    }
    return false;
}

bool ServerFeatures::isChannel(std::string_view name) const {
    return !name.empty() && contains(m_channelTypes, name.front());
}

bool ServerFeatures::setRanks(std::string_view modes, std::string_view symbols) {
    if (modes.size() != symbols.size() || modes.size() > kMaxRanks) return false;
    if (!std::all_of(modes.begin(), modes.end(), isLetter) ||
        !std::all_of(symbols.begin(), symbols.end(), isSymbol) || !allDistinct(modes) ||
        !allDistinct(symbols))
        return false;
    m_rankModes = std::string(modes);
    m_rankSymbols = std::string(symbols);
    return true;
}

bool ServerFeatures::setChannelModes(std::string_view lists, std::string_view always,
                                     std::string_view whenSet, std::string_view never) {
    for (const std::string_view group : {lists, always, whenSet, never})
        if (group.size() > 52 || !std::all_of(group.begin(), group.end(), isLetter)) return false;
    m_listModes = std::string(lists);
    m_alwaysModes = std::string(always);
    m_whenSetModes = std::string(whenSet);
    m_neverModes = std::string(never);
    return true;
}

bool ServerFeatures::setChannelTypes(std::string_view types) {
    if (types.empty() || types.size() > 8 || !std::all_of(types.begin(), types.end(), isSymbol) ||
        !allDistinct(types))
        return false;
    m_channelTypes = std::string(types);
    return true;
}

void ServerFeatures::setNetwork(std::string_view name) {
    std::string kept;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) continue;  // no control codes
        kept += c;
    }
    m_network = cutToLength(kept, kMaxNetworkName);
}

void ServerFeatures::setBotMode(std::string_view letter) {
    m_botMode = letter.size() == 1 && isLetter(letter.front()) ? letter.front() : 0;
}

std::string cutToLength(std::string_view text, std::size_t limit) {
    if (limit == 0 || text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    // Step back over continuation bytes so the cut falls before a whole sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

}  // namespace nalvo
