#include "core/settings/server_record.h"

namespace nalvo {

namespace {

// Removes the characters that would break the one-node-per-line file or its fields.
std::string fieldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (c != kFieldSeparator && c != '\0') {
            out += c;
        }
    }
    return out;
}

}  // namespace

void ParseServerRecord(std::string_view child, ServerRecord& record) {
    if (!child.empty()) child.remove_prefix(1);
    std::string* fields[] = {&record.address, &record.ports, &record.password, &record.network};
    for (std::string* field : fields) {
        const std::size_t end = child.find(kFieldSeparator);
        if (end == std::string_view::npos) {
            field->clear();
            continue;
        }
        *field = std::string(child.substr(0, end));
        child.remove_prefix(end + 1);
    }
    record.website = std::string(child);
}

void ParseServerCommands(std::string_view child, ServerRecord& record) {
    if (!child.empty()) child.remove_prefix(1);
    const std::size_t end = child.find(kFieldSeparator);
    record.commands = std::string(child.substr(0, end));
    record.comments =
        end == std::string_view::npos ? std::string() : std::string(child.substr(end + 1));
}

std::string serverAddressChild(const ServerRecord& record) {
    const char sep = kFieldSeparator;
    return "%" + fieldText(record.address) + sep + fieldText(record.ports) + sep +
           fieldText(record.password) + sep + fieldText(record.network) + sep +
           fieldText(record.website);
}

std::string serverCommandChild(const ServerRecord& record) {
    return "$" + fieldText(record.commands) + kFieldSeparator + fieldText(record.comments);
}

}  // namespace nalvo
