#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace nalvo {

/// The lines of one of the file server's message files.
struct MessageFile {
    enum class State { Read, CantOpen, CantRead };
    State state = State::Read;
    std::vector<std::string> lines;  ///< without their line ends
};

/// The most lines a message file gives: it is posted to channels and visitors line by line.
inline constexpr std::size_t kMaxMessageLines = 200;

/// Reads the message file called name in folder. Only a plain file name is taken; anything
/// that would reach another folder cannot be opened.
MessageFile readMessageFile(const std::filesystem::path& folder, const std::string& name);

/// The lines up to the first empty one.
std::vector<std::string> linesUntilEmpty(const std::vector<std::string>& lines);

}  // namespace nalvo
