#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// How a server folds the case of nicks and channel names. Plain ASCII folds only A-Z;
/// rfc1459 also takes "[]\~" as the capitals of "{}|^", strict-rfc1459 all of those but "~".
enum class CaseMapping { Ascii, Rfc1459, StrictRfc1459 };

char foldCase(CaseMapping mapping, char c);
std::string foldCase(CaseMapping mapping, std::string_view text);
bool equalFolded(CaseMapping mapping, std::string_view a, std::string_view b);
/// Negative, zero or positive as a sorts before, with or after b once folded.
int compareFolded(CaseMapping mapping, std::string_view a, std::string_view b);

}  // namespace nalvo
