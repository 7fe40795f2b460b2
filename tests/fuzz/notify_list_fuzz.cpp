// The notify list as a damaged or hand-edited nalvo.ini may hold it: the rows read hold real
// nicknames, the ISON line built from them is one clean protocol line, and saving what was
// read then reading it again gives the same rows.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/line_sender.h"
#include "core/settings/notify_list.h"
#include "core/settings/notify_watch.h"
#include "core/settings/settings.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

class KeptLines : public LineSender {
  public:
    void SendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

std::vector<std::string> nicksOf(const NotifyList& list) {
    std::vector<std::string> nicks;
    for (const NotifyRow& row : list.rows())
        nicks.push_back(row.text());
    return nicks;
}

}  // namespace

void fuzzNotifyList(const std::uint8_t* data, std::size_t size) {
    // The first line is the switch text, the rest the stored list.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = text.find('\n');
    Settings::Notify stored;
    stored.notifyLimit = text.substr(0, lineEnd);
    stored.notifies = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);

    KeptLines sent;
    const auto nothing = [](const std::string&) {};
    const auto neither = [](const std::string&, const std::string&) {};
    NotifyList list({stored});
    NotifyWatch watch(
        {list, kFirstNetwork, sent, [] { return std::string("Net"); }, neither, neither, nothing});
    list.load();
    require(stored.notifyLimit.size() == kNotifyColumns, "eight column switches", text);
    for (const NotifyRow& row : list.rows()) {
        require(!row.nick.empty() && row.nick.find_first_of(",@") == std::string::npos,
                "a row holds one nickname", text);
        require(row.network.find_first_of(", ") == std::string::npos, "and one network's name",
                text);
        require(!row.nick.starts_with(' ') && !row.nick.ends_with(' '), "no blanks around it",
                text);
        for (const char c : row.nick)
            require(static_cast<unsigned char>(c) >= ' ', "no control characters", text);
    }

    watch.poll();
    const bool asked = std::any_of(list.rows().begin(), list.rows().end(),
                                   [](const NotifyRow& row) { return row.watchedOn("Net"); });
    require(sent.lines.size() == (asked ? 1u : 0u), "one ISON line, none when nobody is watched",
            text);
    for (const std::string& line : sent.lines)
        require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                "the ISON line is one line", line);

    watch.isonReply(stored.notifies);  // answers are server text too
    const std::vector<std::string> before = nicksOf(list);
    list.store();
    list.load();
    require(nicksOf(list) == before, "a saved notify list reads the same", text);
}

}  // namespace nalvo::fuzz
