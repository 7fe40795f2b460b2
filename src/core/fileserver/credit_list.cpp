/*
 * Holds the ratio-mode credits as an ordered list of nick and credit, looked up without regard to
 * case, and converts the list to and from the credit file's text. set moves a nick to the end,
 * which keeps the file in order of last change. parse rejects the whole text if any line is bad.
 * The free functions add upload credit with saturation and read the configured start credit.
 */
#include "core/fileserver/credit_list.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/common/text.h"

namespace nalvo {

namespace {

constexpr std::uint64_t kMaxCredit = std::numeric_limits<std::uint64_t>::max();

std::optional<std::uint64_t> decimal(std::string_view text) {
    // Only digits pass; from_chars then refuses values above 2^64−1, such as
    // "18446744073709551616".
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool validNick(std::string_view nick) {
    // A comma in a nick would split its line at the wrong place when the file is read back.
    return isPlainNick(nick) && nick.find(',') == std::string_view::npos;
}

}  // namespace

std::optional<std::uint64_t> CreditList::find(std::string_view nick) const {
    for (const Entry& entry : m_entries)
        if (equalsNoCase(entry.nick, nick)) return entry.credit;
    return std::nullopt;
}

void CreditList::set(std::string_view nick, std::uint64_t credit) {
    // Removing every case-insensitive match keeps at most one line per nick; the new line keeps
    // the spelling that was passed in.
    std::erase_if(m_entries, [&](const Entry& entry) { return equalsNoCase(entry.nick, nick); });
    m_entries.push_back({std::string(nick), credit});
}

void CreditList::addIfMissing(std::string_view nick, std::uint64_t credit) {
    if (!find(nick)) m_entries.push_back({std::string(nick), credit});
}

std::string CreditList::text() const {
    std::string text;
    for (const Entry& entry : m_entries)
        text += entry.nick + "," + std::to_string(entry.credit) + "\n";
    return text;
}

std::optional<CreditList> CreditList::parse(std::string_view text) {
    CreditList list;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // An empty line ends the list and anything after it is ignored: "a,1\n\nb,x" parses to one
        // entry.
        if (line.empty()) break;
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const std::string_view nick = line.substr(0, comma);
        const std::optional<std::uint64_t> credit = decimal(line.substr(comma + 1));
        if (!validNick(nick) || !credit) return std::nullopt;
        list.m_entries.push_back({std::string(nick), *credit});
    }
    return list;
}

std::uint64_t creditAfterUpload(std::uint64_t credit, std::uint64_t ratio, std::uint64_t size) {
    // Overflow of ratio × size is checked before multiplying: size 2^33 with ratio 2^32 would pass
    // 2^64−1, so the maximum is returned. The sum below saturates the same way.
    if (size != 0 && ratio > kMaxCredit / size) return kMaxCredit;
    const std::uint64_t earned = ratio * size;
    return earned > kMaxCredit - credit ? kMaxCredit : credit + earned;
}

std::uint64_t creditFromText(std::string_view text) {
    // Blanks around the number are allowed; any other text, or a value that overflows, gives 0.
    return decimal(trimBlanks(text)).value_or(0);
}

}  // namespace nalvo
