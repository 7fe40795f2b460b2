/*
 * Converts a server record to and from the two data-child texts of a server node. The address
 * child is "%" followed by 0x01-separated fields and then name=value items; the command child is
 * "$" followed by commands and comments. Writing passes every field through fieldText, so no field
 * can add a line break or a separator. Reading splits on the separator in the same order as
 * writing.
 */
#include "core/settings/server_record.h"

namespace nalvo {

namespace {

// Removes the characters that would break the one-node-per-line file or its fields.
std::string fieldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A line break or tab becomes one space, runs collapse and a leading one is dropped, so
        // "a\r\nb" gives "a b". Separators and NUL bytes are removed.
        if (c == '\r' || c == '\n' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (c != kFieldSeparator && c != '\0') {
            out += c;
        }
    }
    return out;
}

// The named fields that follow the website, in the order they are written.
struct NamedField {
    std::string_view name;
    // Each entry pairs a name with a captureless lambda, converted to a function pointer, that
    // hands out the field, so reading and writing share this one table.
    std::string& (*field)(ServerRecord&);
};
constexpr NamedField kNamedFields[] = {
    {"clientcert", [](ServerRecord& r) -> std::string& { return r.clientCertificate; }},
    {"fingerprint", [](ServerRecord& r) -> std::string& { return r.trustedFingerprint; }},
    {"saslmech", [](ServerRecord& r) -> std::string& { return r.sasl.mechanism; }},
    {"saslaccount", [](ServerRecord& r) -> std::string& { return r.sasl.account; }},
    {"saslpassword", [](ServerRecord& r) -> std::string& { return r.sasl.password; }},
};
// Written only when set, as "saslabort=1" and "autoconnect=1".
constexpr std::string_view kSaslAbort = "saslabort";
constexpr std::string_view kConnectAtStart = "autoconnect";

void readNamedFields(std::string_view rest, ServerRecord& record) {
    // Empty values are never written, so clearing first makes an absent name read back as an empty
    // field or false.
    for (const NamedField& named : kNamedFields)
        named.field(record).clear();
    record.sasl.abortOnFailure = false;
    record.connectAtStart = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find(kFieldSeparator);
        const std::string_view item = rest.substr(0, end);
        // Only the first '=' splits an item, so a value such as a password may itself hold '='.
        // Items without '=' and unknown names are skipped, and a repeated name keeps its last
        // value.
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view name = item.substr(0, equals);
            const std::string_view value = item.substr(equals + 1);
            for (const NamedField& named : kNamedFields)
                if (name == named.name) named.field(record) = std::string(value);
            // Any value other than "1" reads as false.
            if (name == kSaslAbort) record.sasl.abortOnFailure = value == "1";
            if (name == kConnectAtStart) record.connectAtStart = value == "1";
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

std::string namedFieldsText(const ServerRecord& record) {
    ServerRecord fields = record;  // the accessors hand out the fields to change
    std::string text;
    for (const NamedField& named : kNamedFields) {
        const std::string value = fieldText(named.field(fields));
        if (!value.empty()) text += kFieldSeparator + std::string(named.name) + "=" + value;
    }
    if (record.sasl.abortOnFailure) text += kFieldSeparator + std::string(kSaslAbort) + "=1";
    if (record.connectAtStart) text += kFieldSeparator + std::string(kConnectAtStart) + "=1";
    return text;
}

}  // namespace

void ParseServerRecord(std::string_view child, ServerRecord& record) {
    // The first character, "%" in a written child, is dropped without a check.
    if (!child.empty()) child.remove_prefix(1);
    std::string* fields[] = {&record.address, &record.ports, &record.password, &record.network};
    for (std::string* field : fields) {
        const std::size_t end = child.find(kFieldSeparator);
        // A missing separator leaves the text unconsumed, so this field and every later one come
        // out empty and the whole remainder becomes the website: "%host" gives only the website
        // "host".
        if (end == std::string_view::npos) {
            field->clear();
            continue;
        }
        *field = std::string(child.substr(0, end));
        child.remove_prefix(end + 1);
    }
    const std::size_t end = child.find(kFieldSeparator);
    record.website = std::string(child.substr(0, end));
    // Named items start after the separator that ends the website.
    readNamedFields(end == std::string_view::npos ? std::string_view() : child.substr(end + 1),
                    record);
}

void ParseServerCommands(std::string_view child, ServerRecord& record) {
    if (!child.empty()) child.remove_prefix(1);
    const std::size_t end = child.find(kFieldSeparator);
    record.commands = std::string(child.substr(0, end));
    // The comments take everything after the first separator.
    record.comments =
        end == std::string_view::npos ? std::string() : std::string(child.substr(end + 1));
}

std::string serverAddressChild(const ServerRecord& record) {
    const char sep = kFieldSeparator;
    // Fields are written in the order ParseServerRecord reads them. With 0x01 shown as |, address
    // "h" and ports "6667" with the rest empty give "%h|6667|||".
    return "%" + fieldText(record.address) + sep + fieldText(record.ports) + sep +
           fieldText(record.password) + sep + fieldText(record.network) + sep +
           fieldText(record.website) + namedFieldsText(record);
}

std::string serverCommandChild(const ServerRecord& record) {
    // Filtering the comments keeps the separator between commands and comments the only one, so
    // both read back as written.
    return "$" + fieldText(record.commands) + kFieldSeparator + fieldText(record.comments);
}

}  // namespace nalvo
