#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// One tag of a line ("time=2026-12-13T10:00:00.000Z"): the key with its vendor prefix and
/// client-only "+" kept, the value with its escapes undone (empty when none was given).
struct MessageTag {
    std::string key;
    std::string value;
};

/// A server line split into its tags and the line without them.
struct TaggedLine {
    std::vector<MessageTag> tags;
    std::string line;  ///< what follows the tags and their blank(s): ":prefix COMMAND ..."

    /// The value of the last tag with this key, or none.
    const std::string* find(std::string_view key) const;
};

/// Splits "@a=1;b :prefix CMD ..." into its tags and the rest. A line that does not start
/// with "@" comes back whole without tags; a line of tags alone leaves an empty rest.
TaggedLine splitMessageTags(std::string_view line);

/// Undoes the escapes of a tag value: "\:" ";", "\s" blank, "\\" "\", "\r" CR, "\n" LF; any
/// other escaped character stands for itself and a lone trailing "\" is dropped.
std::string unescapeTagValue(std::string_view value);

}  // namespace nalvo
