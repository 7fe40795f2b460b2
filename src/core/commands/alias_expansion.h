#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// A typed alias call: the name with its "/" and the five arguments $1 to $5.
struct AliasCall {
    std::string name;
    std::array<std::string, 5> arguments;
};

/// Splits a line such as "/greet bob Sunday" into the name and five arguments: words after
/// the fifth are dropped, missing words give empty arguments and two blanks in a row give an
/// empty argument.
AliasCall parseAliasCall(std::string_view line);

/// Replaces every "[box prompt]" of body, left to right, with what ask(prompt) returns; a
/// "[box" without a closing "]" is removed. Answers are not searched for further prompts.
/// Nothing when ask returns nothing (the user cancelled): no further prompt is asked.
std::optional<std::string> fillPrompts(
    std::string body, const std::function<std::optional<std::string>(const std::string&)>& ask);

/// Replaces each "$1" to "$5" of body with its argument. Inserted arguments are not searched
/// again, so an argument holding "$1" stays as typed and expansion always ends. Nothing when
/// the result would be longer than maxBytes.
std::optional<std::string> substituteArguments(std::string_view body,
                                               const std::array<std::string, 5>& arguments,
                                               std::size_t maxBytes);

/// Cuts a body into its commands at each "  /" (two blanks and a slash), with the text code
/// escapes expanded; nothing is kept after the last piece that is not blank.
std::vector<std::string> splitAliasBody(std::string_view body);

}  // namespace nalvo
