#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// The text without the blanks and tabs around it.
std::string_view trimBlanks(std::string_view text);
/// The next line of text without its LF and trailing CRs; text moves past it.
std::string_view takeTextLine(std::string_view& text);
std::string trimmed(std::string_view text);

/// ASCII case mapping: IRC names are compared this way (no special mapping of brackets).
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
/// A nick that can be written into a line as it is: not empty, no blank, control byte or DEL.
bool isPlainNick(std::string_view nick);

}  // namespace nalvo
