// The ignore section of a damaged or hand-edited nalvo.ini: the list read from it is sorted,
// bounded and permanent, an entry read with no address matches no address-less sender, and
// what is saved reads back the same.
#include <string>
#include <vector>

#include "core/settings/ignore_list.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "fakes/fake_time.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

std::vector<std::string> nicksOf(const IgnoreList& list) {
    std::vector<std::string> nicks;
    for (const IgnoreRow& row : list.rows())
        nicks.push_back(row.text());
    return nicks;
}

}  // namespace

void fuzzIgnoreList(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = "/home/user/.config/nalvoirc";
    IniFile file = IniFile::parse(text);
    Settings settings = LoadSettings(file, folder);

    test::FakeTime time;
    int said = 0;
    IgnoreList list({settings.ignore, time, [&](const std::string&) { ++said; },
                     [&](const std::string&, const std::string&, const std::string&) { ++said; }});
    list.load();
    require(said == 0 && !list.timerRunning(), "loading says nothing and starts no timer", text);
    require(list.rows().size() <= IgnoreList::kMaxEntries, "at most 500 entries", text);
    for (std::size_t i = 0; i < list.rows().size(); ++i) {
        const IgnoreRow& row = list.rows()[i];
        require(row.permanent() && row.address.empty() && !row.nick.empty(),
                "a stored entry is a permanent nickname", text);
        require(list.isignored(row.nick, "", row.network),
                "a stored nickname is ignored on its network", text);
    }
    require(!list.isignored("", ""), "a sender with no nickname or address matches nothing", text);

    const std::vector<std::string> before = nicksOf(list);
    list.store();
    SaveSettings(file, settings);
    Settings reread = LoadSettings(IniFile::parse(file.serialize()), folder);
    IgnoreList again({reread.ignore, time, [](const std::string&) {},
                      [](const std::string&, const std::string&, const std::string&) {}});
    again.load();
    require(nicksOf(again) == before, "a saved ignore list reads the same", text);
}

}  // namespace nalvo::fuzz
