#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nalvo {

/// One shown line of the channel list, with the places of its parts found once so that
/// sorting and the page's columns need not parse it again. An entry is the channel name, a
/// blank, the user count, and the topic; only the first blank ending the name and the next
/// word being the count are relied on, so archives written by hand read as well.
struct ChannelRow {
    std::string text;
    int users = 0;
    std::uint32_t nameEnd = 0;     ///< the name is text[0, nameEnd)
    std::uint32_t topicStart = 0;  ///< the topic is text[topicStart, end), trimmed

    static ChannelRow fromEntry(std::string entry);
    std::string_view name() const { return std::string_view(text).substr(0, nameEnd); }
    std::string_view topic() const { return std::string_view(text).substr(topicStart); }
};

/// The user count of an entry: the word after the name read as a decimal number. A count that
/// is missing or not a number is taken as 0.
int entryUsers(std::string_view entry);

/// Removes bold, underline, reverse and plain codes, and each colour code with up to five
/// digits or commas right after it.
std::string stripListCodes(std::string_view text);

/// Whether a lower-case text holds any of the adult words anywhere, also inside longer words.
bool containsAdultWord(std::string_view lowerText);

}  // namespace nalvo
