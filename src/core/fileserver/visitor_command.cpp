#include "core/fileserver/visitor_command.h"

#include "core/common/text.h"

namespace nalvo {

VisitorCommand parseVisitorCommand(std::string_view line) {
    if (line.size() > kMaxVisitorLine) return {};
    const std::string lower = toLowerAscii(line);
    if (lower == "quit") return {VisitorVerb::Quit, {}};
    if (lower == "dir") return {VisitorVerb::Dir, {}};
    if (lower == "ls") return {VisitorVerb::Ls, {}};
    if (lower == "cd.." || lower == "cd ..") return {VisitorVerb::CdUp, {}};
    if (lower.starts_with("cd ")) {
        std::string name = trimmed(std::string_view(lower).substr(3));
        if (name == "..") return {VisitorVerb::CdUp, {}};
        if (name.empty()) return {};
        return {VisitorVerb::Cd, std::move(name)};
    }
    if (lower.starts_with("get")) {
        std::string name = trimmed(std::string_view(lower).substr(3));
        if (name.empty()) return {};
        return {VisitorVerb::Get, std::move(name)};
    }
    return {};
}

}  // namespace nalvo
