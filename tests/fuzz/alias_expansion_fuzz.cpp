// An alias call, its body and the user's answers to its prompts: expansion always ends, stays
// within its bound and cuts the body into commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/alias_expansion.h"
#include "core/common/text.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// The search resumes one byte past each hit, so overlapping matches count: "aaa" holds "aa" twice.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

void fuzzAliasExpansion(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The bound, the call line and the body are read first. Every line after them is left for the
    // prompt answers that the callback reads.
    const std::size_t maxBytes = input.number(4096);
    const std::string_view callLine = input.line();
    const std::string body(input.line());

    const AliasCall call = parseAliasCall(callLine);
    require(call.name.find(' ') == std::string::npos, "an alias name is one word", callLine);
    for (const std::string& argument : call.arguments)
        require(argument.find(' ') == std::string::npos, "an alias argument is one word", callLine);

    // Each further line answers one prompt; a line "\x18" cancels.
    std::size_t asked = 0;
    const std::optional<std::string> filled =
        fillPrompts(body, [&](const std::string&) -> std::optional<std::string> {
            ++asked;
            const std::string_view answer = input.line();
            if (answer == "\x18") return std::nullopt;
            return std::string(answer);
        });
    // The limit counts only the body's own "[box" markers. An answer that itself contains "[box"
    // must therefore not be asked about again.
    require(asked <= occurrences(body, "[box"), "each prompt of a body is asked once", body);

    const std::optional<std::string> expanded =
        substituteArguments(filled.value_or(body), call.arguments, maxBytes);
    if (expanded)
        require(expanded->size() <= maxBytes, "an expanded body stays within its bound", body);

    const std::vector<std::string> pieces = splitAliasBody(expanded.value_or(body));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        require(i == 0 || pieces[i].starts_with('/'),
                "each later command of a body starts "
                "with \"/\"",
                pieces[i]);
    // The last piece is trimmed before the test, so a trailing piece made only of blanks also
    // fails the check.
    require(pieces.empty() || !trimBlanks(pieces.back()).empty(),
            "no blank command is kept at the end of a body", body);
}

}  // namespace nalvo::fuzz
