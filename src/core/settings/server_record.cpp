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

// Written only for a server with a SASL login, so other entries keep the five fields.
std::string saslFields(const SaslAccount& sasl) {
    if (sasl.mechanism.empty()) return {};
    const char sep = kFieldSeparator;
    return sep + fieldText(sasl.mechanism) + sep + fieldText(sasl.account) + sep +
           fieldText(sasl.password) + sep + (sasl.abortOnFailure ? "1" : "0");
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
    const std::size_t end = child.find(kFieldSeparator);
    record.website = std::string(child.substr(0, end));
    record.sasl = {};
    if (end == std::string_view::npos) return;
    child.remove_prefix(end + 1);
    std::string abort;
    std::string* login[] = {&record.sasl.mechanism, &record.sasl.account, &record.sasl.password,
                            &abort};
    for (std::string* field : login) {
        const std::size_t cut = child.find(kFieldSeparator);
        *field = std::string(child.substr(0, cut));
        child = cut == std::string_view::npos ? std::string_view() : child.substr(cut + 1);
    }
    record.sasl.abortOnFailure = abort == "1";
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
           fieldText(record.website) + saslFields(record.sasl);
}

std::string serverCommandChild(const ServerRecord& record) {
    return "$" + fieldText(record.commands) + kFieldSeparator + fieldText(record.comments);
}

}  // namespace nalvo
