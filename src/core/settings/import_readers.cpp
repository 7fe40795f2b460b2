// What every reader of another client's settings shares.
#include "core/settings/import_readers.h"

#include <unordered_set>

#include "core/common/text.h"

namespace nalvo {

void keepServer(ImportedSettings& out, ImportedServer server) {
    out.servers.push_back(std::move(server));
    if (out.progress)
        out.progress->serversRead.store(out.servers.size(), std::memory_order_relaxed);
}

bool stopRequested(const ImportedSettings& out) {
    return out.progress && out.progress->stop.load(std::memory_order_relaxed);
}

void addUnique(std::vector<std::string>& list, std::string_view value) {
    const std::string_view item = trimBlanks(value);
    if (!item.empty()) list.emplace_back(item);
}

void dropRepeats(std::vector<std::string>& list) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> kept;
    for (std::string& item : list)
        if (seen.insert(toLowerAscii(item)).second) kept.push_back(std::move(item));
    list = std::move(kept);
}

void fillIdentity(std::string& field, std::string_view value) {
    if (field.empty()) field = trimmed(value);
}

std::string offeredSaslMechanism(std::string_view mechanism, std::string_view server,
                                 ImportedSettings& out) {
    std::string upper = toUpperAscii(mechanism);
    for (const char* offered : kSaslMechanisms)
        if (upper == offered) return upper;
    out.skipped.add("SASL login", "mechanism " + std::string(mechanism) + " not offered", server);
    return {};
}

void skipLine(ImportedSettings& out) {
    out.skipped.addCount("line", "not understood");
}

}  // namespace nalvo
