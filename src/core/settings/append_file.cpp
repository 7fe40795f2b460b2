#include "core/settings/append_file.h"

#include <system_error>

#include "core/settings/io_error.h"

namespace nalvo {

Result AppendFile::open(const std::filesystem::path& path) {
    close();
    std::error_code ignored;  // a folder that cannot be made shows as a file that cannot open
    std::filesystem::create_directories(path.parent_path(), ignored);
    errno = 0;
    m_file.clear();
    m_file.open(path, std::ios::binary | std::ios::app);
    if (!m_file) return Result::failure(lastIoErrorText("open failed"));
    return Result::success();
}

Result AppendFile::append(std::string_view line) {
    errno = 0;
    m_file << line << '\n';
    m_file.flush();
    if (!m_file) return Result::failure(lastIoErrorText("write failed"));
    return Result::success();
}

void AppendFile::close() {
    if (m_file.is_open()) m_file.close();
    m_file.clear();
}

}  // namespace nalvo
