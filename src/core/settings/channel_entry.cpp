#include "core/settings/channel_entry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/settings/channel_listing.h"

namespace nalvo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words grouped by their first byte, duplicates dropped: a text is scanned once and only
// the words that can start at each byte are compared there.
class AdultWordIndex {
  public:
    AdultWordIndex() {
        for (const std::string& word : ChannelListing::adultWords()) {
            auto& bucket = m_byFirst[static_cast<unsigned char>(word.front())];
            if (std::find(bucket.begin(), bucket.end(), word) == bucket.end())
                bucket.push_back(word);
        }
    }
    bool matches(std::string_view text) const {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto& bucket = m_byFirst[static_cast<unsigned char>(text[at])];
            for (const std::string& word : bucket)
                if (text.substr(at, word.size()) == word) return true;
        }
        return false;
    }

  private:
    std::array<std::vector<std::string>, 256> m_byFirst;
};

}  // namespace

ChannelRow ChannelRow::fromEntry(std::string entry) {
    ChannelRow row;
    row.text = std::move(entry);
    const std::string_view text = row.text;
    std::size_t at = std::min(text.find(' '), text.size());
    row.nameEnd = static_cast<std::uint32_t>(at);
    while (at < text.size() && isBlank(text[at]))
        ++at;
    while (at < text.size() && !isBlank(text[at]))
        ++at;  // the user count
    while (at < text.size() && isBlank(text[at]))
        ++at;
    row.topicStart = static_cast<std::uint32_t>(at);
    row.users = entryUsers(text);
    return row;
}

int entryUsers(std::string_view entry) {
    const std::size_t blank = entry.find(' ');
    if (blank == std::string_view::npos) return 0;
    std::string_view rest = entry.substr(blank + 1);
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    rest = rest.substr(0, std::min(rest.find(' '), rest.size()));
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty() || rest.size() > 9) return 0;
    int users = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9') return 0;
        users = users * 10 + (c - '0');
    }
    return users;
}

std::string stripListCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\x02' || c == '\x1F' || c == '\x16' || c == '\x0F') continue;
        if (c == '\x03') {
            std::size_t taken = 0;
            while (taken < 5 && at + 1 < text.size() &&
                   ((text[at + 1] >= '0' && text[at + 1] <= '9') || text[at + 1] == ',')) {
                ++at;
                ++taken;
            }
            continue;
        }
        out += c;
    }
    return out;
}

bool containsAdultWord(std::string_view lowerText) {
    static const AdultWordIndex index;
    return index.matches(lowerText);
}

}  // namespace nalvo
