#include "core/settings/atomic_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/settings/io_error.h"

namespace fs = std::filesystem;

namespace nalvo {

Result writeFileAtomically(const fs::path& link, std::string_view bytes) {
    // A settings file kept elsewhere and linked in stays where it is and stays linked.
    std::error_code error;
    const bool linked = fs::is_symlink(fs::symlink_status(link, error));
    const fs::path path = linked ? fs::weakly_canonical(link, error) : link;
    if (linked && error)
        return Result::failure("Can't replace " + link.string() + ": " + error.message());
    fs::path temporary = path;
    temporary += ".tmp";

    // A stale temporary file from a crash is replaced; a link there is removed rather than
    // followed, so the write never lands in some other file.
    const fs::file_status stale = fs::symlink_status(temporary, error);
    if (!error && fs::exists(stale) && !fs::is_directory(stale)) fs::remove(temporary, error);

    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        return Result::failure("Can't write " + temporary.string() + ": " +
                               lastIoErrorText("write failed"));

    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const bool written = static_cast<bool>(out);
    out.close();
    if (!written || out.fail()) {
        const std::string reason = lastIoErrorText("write failed");
        fs::remove(temporary, error);
        return Result::failure("Can't write " + temporary.string() + ": " + reason);
    }

    // A user who made the file private keeps it private.
    const fs::file_status previous = fs::status(path, error);
    if (!error && fs::is_regular_file(previous))
        fs::permissions(temporary, previous.permissions(), fs::perm_options::replace, error);

    fs::rename(temporary, path, error);
    if (error) {
        const std::string reason = error.message();
        fs::remove(temporary, error);
        return Result::failure("Can't replace " + path.string() + ": " + reason);
    }
    return Result::success();
}

}  // namespace nalvo
