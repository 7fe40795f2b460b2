/*
 * Turns a typed alias call and a stored body into finished command lines: parseAliasCall splits
 * the call into a name and five arguments, splitAliasBody cuts the body into commands, fillPrompts
 * asks the user for each bracketed prompt and substituteArguments puts the arguments in under a
 * byte limit. The functions share no state. The command interpreter runs them in that order, so an
 * answer or an argument can only fill a place inside one command and never starts another.
 */
#include "core/commands/alias_expansion.h"

#include <algorithm>

#include "core/chat/mirc_codes.h"
#include "core/common/text.h"

namespace nalvo {

AliasCall parseAliasCall(std::string_view line) {
    AliasCall call;
    const std::size_t blank = line.find(' ');
    call.name = std::string(line.substr(0, blank));
    std::string args =
        blank == std::string_view::npos ? std::string() : std::string(line.substr(blank + 1));
    // The added blank lets the last word end at a blank like the others: "bob Sunday" becomes "bob
    // Sunday ", yields "bob" and "Sunday", then finds no blank and leaves $3 to $5 empty.
    args += ' ';
    for (std::string& argument : call.arguments) {
        const std::size_t end = args.find(' ');
        if (end == std::string::npos) break;  // the words ran out: the rest stay empty
        argument = args.substr(0, end);
        args.erase(0, end + 1);
    }
    return call;
}

std::optional<std::string> fillPrompts(
    std::string body, const std::function<std::optional<std::string>(const std::string&)>& ask) {
    static constexpr std::string_view kOpen = "[box";
    std::size_t from = 0;
    for (std::size_t at; (at = body.find(kOpen, from)) != std::string::npos;) {
        // The opening is removed before the close is sought, so an unclosed "[box" simply vanishes
        // and the search goes on from the same place.
        body.erase(at, kOpen.size());
        const std::size_t close = body.find(']', at);
        if (close == std::string::npos) {
            from = at;
            continue;
        }
        const std::string prompt = body.substr(at, close - at);
        body.erase(at, close - at + 1);
        const std::optional<std::string> answer = ask(prompt);
        if (!answer) return std::nullopt;
        body.insert(at, *answer);
        // Searching resumes after the inserted answer, so an answer that itself holds "[box" is
        // never asked.
        from = at + answer->size();
    }
    return body;
}

std::optional<std::string> substituteArguments(std::string_view body,
                                               const std::array<std::string, 5>& arguments,
                                               std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(body.size(), maxBytes));
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Only a digit 1 to 5 right after "$" is a placeholder; a final "$" or "$9" is copied as
        // is. With arguments[1] = "hi", "$2x" gives "hix".
        if (body[i] == '$' && i + 1 < body.size() && body[i + 1] >= '1' && body[i + 1] <= '5') {
            const std::string& argument = arguments[static_cast<std::size_t>(body[i + 1] - '1')];
            // Checked before growing: a body of many placeholders times a long argument
            // would otherwise run out of memory before the end is reached.
            if (argument.size() > maxBytes - out.size()) return std::nullopt;
            out += argument;
            ++i;
        } else {
            // Each copied byte is checked too, so the result can never pass maxBytes.
            if (out.size() >= maxBytes) return std::nullopt;
            out += body[i];
        }
    }
    return out;
}

std::vector<std::string> splitAliasBody(std::string_view body) {
    static constexpr std::string_view kCut = "  /";
    std::vector<std::string> pieces;
    // The loop stops once only blanks remain, which drops blank pieces at the end.
    while (!trimBlanks(body).empty()) {
        const std::size_t at = body.find(kCut);
        pieces.push_back(expandCodeEscapes(body.substr(0, at)));
        if (at == std::string_view::npos) break;
        // Only the two blanks are skipped: "/a x  /b" gives "/a x" and then "/b".
        body.remove_prefix(at + 2);  // the next piece starts with its "/"
    }
    return pieces;
}

}  // namespace nalvo
