#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nalvo {

/// Folds a name for comparing without regard to case. Plain ASCII lower case unless the
/// server names another mapping.
using CaseFold = std::function<std::string(std::string_view)>;

/// Whether `text` holds `word` as a whole word: the characters on either side cannot be part
/// of a nickname (so "alice" is in "alice: hi" and "hi @alice!" but not in "malice" or
/// "alice_"). Case is folded with `fold`; text codes are skipped.
bool mentionsWord(std::string_view text, std::string_view word, const CaseFold& fold = {});

/// Whether a line of another user highlights: it mentions the user's nick, or one of the
/// blank-separated highlight words.
bool isHighlight(std::string_view text, std::string_view nick, std::string_view words,
                 const CaseFold& fold = {});

}  // namespace nalvo
