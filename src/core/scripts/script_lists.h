#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

// The comma lists of object files: every item is followed by a comma ("alpha,beta,").

/// The items of a list: the text before each comma; text after the last comma is no item.
std::vector<std::string> readCommaList(std::string_view list);
/// A list in the written form, each item followed by a comma.
std::string writeCommaList(const std::vector<std::string>& items);
/// The words of a responder's word list: like readCommaList, but text after the last comma
/// is a final word too unless it is blank.
std::vector<std::string> readWordList(std::string_view list);
/// True when some item of list equals nick, without regard to case.
bool inlist(std::string_view list, std::string_view nick);

/// True when text matches mask as a whole, without regard to case: "*" stands for any run of
/// characters, "?" for any one.
bool wildcardMatch(std::string_view mask, std::string_view text);
/// True when an item of list, a mask of the form nick!user@host, matches the whole of
/// nick!address (address being user@host).
bool addressmatch(std::string_view list, std::string_view nick, std::string_view address);

}  // namespace nalvo
