#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/common/result.h"

namespace nalvo {

/// A text file that lines are appended to, as the logs keep them. Each line is flushed as it
/// is written, so a crash loses nothing that was shown; failures give the system's reason.
class AppendFile {
  public:
    /// Opens path for appending, creating its folder and the file when they are missing.
    Result open(const std::filesystem::path& path);
    /// Writes line and a line feed.
    Result append(std::string_view line);
    void close();
    bool isOpen() const { return m_file.is_open(); }

  private:
    std::ofstream m_file;
};

}  // namespace nalvo
