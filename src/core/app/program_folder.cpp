#include "core/app/program_folder.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace nalvo {

fs::path chooseProgramFolder(const ProgramFolderSources& sources) {
    if (sources.homeArgument && !sources.homeArgument->empty()) return *sources.homeArgument;
    if (sources.homeVariable && !sources.homeVariable->empty()) return *sources.homeVariable;
    std::error_code ignored;
    if (!sources.executableFolder.empty() &&
        fs::is_regular_file(sources.executableFolder / "nalvo.ini", ignored))
        return sources.executableFolder;
    if (sources.xdgConfigHome && !sources.xdgConfigHome->empty())
        return *sources.xdgConfigHome / "nalvoirc";
    return sources.userHome / ".config" / "nalvoirc";
}

namespace {

// Copies every file below from into to, keeping files that already exist in to. Every step
// takes the error code, so a failure is reported rather than thrown.
void copyMissing(const fs::path& from, const fs::path& to, std::error_code& error) {
    if (!fs::is_directory(from, error)) {
        error.clear();
        return;
    }
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (error) return;
        if (it->is_directory(error)) {
            fs::create_directories(target, error);
        } else if (!error && !fs::exists(target, error)) {
            fs::copy_file(it->path(), target, error);
        }
        if (error) return;
    }
}

}  // namespace

Result prepareProgramFolder(const fs::path& folder, const fs::path& dataFolder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return Result::failure("Can't create the program folder " + folder.string() + ": " +
                               error.message());
    for (const char* sub : kProgramSubfolders) {
        fs::create_directories(folder / sub, error);
        if (error)
            return Result::failure("Can't create the folder " + (folder / sub).string() + ": " +
                                   error.message());
    }
    copyMissing(dataFolder, folder, error);
    if (error)
        return Result::failure("Can't copy the default files into " + folder.string() + ": " +
                               error.message());
    return Result::success();
}

bool programFolderWritable(const fs::path& folder) {
    const fs::path probe = folder / ".nalvo-write-probe";
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        written = static_cast<bool>(out << "probe" << std::flush);
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    return written;
}

}  // namespace nalvo
