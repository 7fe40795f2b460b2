/*
 * Reads a message file into lines, accepting only plain names of regular files in the given
 * folder, and cuts a list of lines at its first empty one.
 */
#include "core/fileserver/message_file.h"

#include <fstream>

#include "core/fileserver/served_tree.h"

namespace nalvo {

MessageFile readMessageFile(const std::filesystem::path& folder, const std::string& name) {
    MessageFile file;
    std::ifstream in;
    std::error_code error;
    const std::filesystem::path path = folder / name;
    if (ServedTree::isPlainName(name) && std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        file.state = MessageFile::State::CantOpen;
        return file;
    }
    std::string line;
    // Stops after kMaxMessageLines lines, so the rest of a longer file is silently dropped; the
    // carriage return of a CRLF end is removed, so "Hi\r\n" gives "Hi".
    while (file.lines.size() < kMaxMessageLines && std::getline(in, line)) {
        if (line.ends_with('\r')) line.pop_back();
        file.lines.push_back(std::move(line));
    }
    // Only bad() marks a read error: reaching end of file normally leaves the state Read.
    if (in.bad()) file.state = MessageFile::State::CantRead;
    return file;
}

std::vector<std::string> linesUntilEmpty(const std::vector<std::string>& lines) {
    std::vector<std::string> taken;
    for (const std::string& line : lines) {
        if (line.empty()) break;
        taken.push_back(line);
    }
    return taken;
}

}  // namespace nalvo
