// An object file, a script file and an event's texts: reading them never fails, every entry
// read is one the file holds, and placeholders and masks always end within their bounds.
#include <string>
#include <string_view>

#include "core/scripts/placeholders.h"
#include "core/scripts/script_file.h"
#include "core/scripts/script_lists.h"
#include "core/scripts/script_objects.h"
#include "core/settings/ini_file.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzScriptFiles(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The first two lines give the nick and address used for matching and placeholders; the INI is
    // parsed from all the bytes, those two lines included.
    const std::string nick(input.line());
    const std::string address(input.line());
    const std::string_view rest(reinterpret_cast<const char*>(data), size);
    const IniFile file = IniFile::parse(rest);

    // buildScriptObject may give nothing; when it does build one, its type must be a known script
    // kind.
    if (const std::optional<ActiveObject> object = buildScriptObject(file)) {
        require(findScriptKind(object->type) != nullptr, "only the seven kinds are built");
        if (const auto* onText = std::get_if<tscriptautoontext>(&object->object))
            for (const std::string& word : onText->wordlist)
                require(word.find(',') == std::string::npos, "a word holds no comma", word);
        if (const auto* op = std::get_if<tscriptautoopobject>(&object->object))
            (void)addressmatch(op->addresslist, nick, address);
    }

    const std::vector<ScriptEntry> entries = readScriptEntries(file);
    // Each entry comes from a key of the DATA section, so there cannot be more entries than keys.
    require(entries.size() <= file.keys("DATA").size(), "each entry is a key of the file");
    IniFile rewritten;
    writeScriptEntries(rewritten, entries);
    // Round trip: the entries are written into a fresh INI, serialized, parsed and read again, and
    // must come back as many, with the same enabled flags in order.
    const std::vector<ScriptEntry> again = readScriptEntries(IniFile::parse(rewritten.serialize()));
    require(again.size() == entries.size(), "a saved script reads back as long as it was");
    for (std::size_t i = 0; i < again.size(); ++i)
        require(again[i].enabled == entries[i].enabled, "a saved script keeps its flags");

    // The DATA section's "message" value, or the whole input when that key is missing.
    const std::string text = file.readString("DATA", "message", rest);
    // The nick and the address are each passed twice, filling all four placeholder values.
    const std::string expanded = expandplaceholders(text, {nick, nick, address, address});
    // Whatever the text holds, expansion must stay within kMaxExpandedBytes.
    require(expanded.size() <= kMaxExpandedBytes, "substitution stays within its bound", text);
}

}  // namespace nalvo::fuzz
