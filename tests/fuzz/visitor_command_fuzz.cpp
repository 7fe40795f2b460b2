// A visitor's line in a file-server chat: read as a command, and the name it gives resolved
// against a small served tree that holds links pointing out of it. Whatever the line, a name
// found is a plain name of an entry that lies inside the root.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/fileserver/served_tree.h"
#include "core/fileserver/visitor_command.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "support/temp_folder.h"

namespace nalvo::fuzz {

namespace {

namespace fs = std::filesystem;

// The program folder of the run: nalvo.ini beside the served root, which holds a file, a
// folder, a link inside and links out.
struct ServedHome {
    ServedHome() {
        fs::create_directories(root / "Music");
        test::writeBytes(home / "nalvo.ini", "[USER]\n");
        test::writeBytes(root / "Readme.txt", "x");
        test::writeBytes(root / "Music" / "song.mp3", "x");
        fs::create_directory_symlink(home.path(), root / "out");
        fs::create_symlink(home / "nalvo.ini", root / "ini");
        fs::create_directory_symlink(root / "Music", root / "tunes");
    }
    test::TempFolder home;
    fs::path root = home / "root";
};

bool inside(const fs::path& root, const fs::path& place) {
    const fs::path real = fs::canonical(place);
    const fs::path base = fs::canonical(root);
    auto at = real.begin();
    for (const auto& part : base) {
        if (at == real.end() || *at != part) return false;
        ++at;
    }
    return true;
}

}  // namespace

void fuzzVisitorCommand(const std::uint8_t* data, std::size_t size) {
    static const ServedHome served;
    FuzzInput input(data, size);
    const std::string_view line = input.line();
    const VisitorCommand command = parseVisitorCommand(line);
    require(command.verb == VisitorVerb::None || line.size() <= kMaxVisitorLine + 1,
            "a line too long is no command", line);
    require(command.name.size() <= line.size(), "a name comes from the line", line);

    // The folder the visitor stands in comes from earlier commands, here from the input too.
    const ServedTree tree(served.root);
    ServedFolder at;
    for (std::string_view step = input.line(); !step.empty() && at.size() < 4; step = input.line())
        if (const std::optional<std::string> real = tree.find(at, step, true)) at.push_back(*real);
    for (const bool folder : {true, false}) {
        const std::optional<std::string> real = tree.find(at, command.name, folder);
        if (!real) continue;
        require(ServedTree::isPlainName(*real), "a name found is a plain name", *real);
        fs::path place = served.root;
        for (const std::string& name : at)
            place /= name;
        require(inside(served.root, place / *real), "a name found lies inside the root", *real);
    }
    if (const std::optional<std::vector<ServedEntry>> entries = tree.list(at)) {
        for (const ServedEntry& entry : *entries) {
            require(entry.name != "out" && entry.name != "ini", "links out are not listed",
                    entry.name);
            require(ServedTree::isPlainName(entry.name), "listed names are plain", entry.name);
        }
    }
    const std::string shown = ServedTree::shown(at);
    require(shown.find(served.home.path().string()) == std::string::npos,
            "the folder shown never names the disk", shown);
}

}  // namespace nalvo::fuzz
