/*
 * Checks what the fuzz targets run against what the client sends and shows. Any broken rule goes
 * through fail, which prints the rule and an escaped copy of the text and aborts. Bytes sent are
 * cut at CR LF, and each line is held to the size and byte rules, plus an optional extra check per
 * line. SentLineChecker and DisplayChecker remember how far each stream or view was checked, so a
 * repeated call looks only at what is new. Sounds played for other users are compared with the
 * sound folder by resolved path.
 */
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/chat/conversation_registry.h"
#include "core/chat/utf8.h"
#include "core/net/line_framing.h"
#include "fakes/fake_socket_factory.h"

namespace nalvo::fuzz {

namespace {

// Control bytes shown as escapes, so the report reads on a terminal.
std::string printable(std::string_view text) {
    std::string out;
    // Only the first 600 bytes are shown, with "..." after longer text, so a huge input still
    // gives a short report.
    for (const char c : text.substr(0, 600)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            // Five bytes hold an escape such as "\xC3" and its terminating NUL; 0x7F and every
            // byte above it are escaped too.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (text.size() > 600) out += "...";
    return out;
}

}  // namespace

void fail(std::string_view rule, std::string_view detail) {
    // The rule is a string_view that need not end in NUL, hence the %.*s; the size printed is the
    // full detail's, even when its text is cut at 600 bytes.
    std::fprintf(stderr, "\n== broken rule: %.*s\n== text (%zu bytes): %s\n",
                 static_cast<int>(rule.size()), rule.data(), detail.size(),
                 printable(detail).c_str());
    std::fflush(stderr);
    std::abort();
}

void checkSentLine(std::string_view line) {
    require(line.size() <= kMaxLineBytes, "a line sent to the server is at most 510 bytes", line);
    // The three-byte view is needed: a plain literal would stop at its NUL, and NUL would never be
    // searched for.
    require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
            "a line sent to the server holds no CR, LF or NUL", line);
}

void checkSentBytes(std::string_view written,
                    const std::function<void(std::string_view)>& alsoEach) {
    while (!written.empty()) {
        const std::size_t end = written.find("\r\n");
        // Bytes after the last CR LF break this rule, so a write that ends mid-line is reported at
        // once.
        require(end != std::string_view::npos, "every line sent ends with CR LF", written);
        checkSentLine(written.substr(0, end));
        if (alsoEach) alsoEach(written.substr(0, end));
        written.remove_prefix(end + 2);
    }
}

void checkAutomaticAnswer(std::string_view line) {
    // Only ASCII letters are lowered, so offsets in lower match those in line and can be compared
    // with colon.
    std::string lower(line);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::size_t colon = line.find(" :");
    std::string_view text = colon == std::string_view::npos ? "" : line.substr(colon + 2);
    // The client's own offers (a requested sound, say) start their message with the frame;
    // "\x01DCC " anywhere else is text a peer made the client repeat.
    constexpr std::string_view kDccFrame =
        "\x01"
        "dcc ";
    const std::size_t dcc = lower.find(kDccFrame);
    // For "PRIVMSG bob :\x01DCC SEND f 1 2 3\x01", colon is 11 and the frame starts at 13 == colon
    // + 2, with no second frame, so it is the client's own offer. The same text in a NOTICE, or a
    // second frame, fails.
    const bool ownOffer = line.starts_with("PRIVMSG ") && colon != std::string_view::npos &&
                          dcc == colon + 2 && lower.find(kDccFrame, dcc + 1) == std::string::npos;
    require(dcc == std::string::npos || ownOffer,
            "a line the client sends by itself holds no \"\\x01DCC \" but its own offer", line);
    if (!line.starts_with("PRIVMSG ") && !line.starts_with("NOTICE ")) return;
    if (text.find('\x01') == std::string_view::npos) return;
    // Text with a 0x01 must be exactly one frame: "\x01VERSION x\x01" passes, "hi \x01PING\x01"
    // and "\x01A\x01\x01B\x01" fail.
    const bool framed = text.size() >= 2 && text.front() == '\x01' && text.back() == '\x01';
    if (framed) text = text.substr(1, text.size() - 2);
    require(framed && text.find('\x01') == std::string_view::npos,
            "a message the client sends by itself holds one CTCP frame without 0x01 inside", line);
}

void SentLineChecker::check(const test::FakeSocketFactory& sockets, const LineCheck& alsoEach) {
    // Streams made since the last call start with zero bytes checked, so all their output is
    // checked.
    m_checked.resize(sockets.streamCount(), 0);
    for (std::size_t i = 0; i < sockets.streamCount(); ++i) {
        if (std::find(m_skipped.begin(), m_skipped.end(), i) != m_skipped.end()) continue;
        const std::string written = sockets.writtenBy(i);
        // A stream whose bytes the rig took starts over.
        if (written.size() < m_checked[i]) m_checked[i] = 0;
        std::function<void(std::string_view)> each;
        // The wrapper adds the stream index, which checkSentBytes does not know.
        if (alsoEach) each = [&](std::string_view line) { alsoEach(i, line); };
        checkSentBytes(std::string_view(written).substr(m_checked[i]), each);
        m_checked[i] = written.size();
    }
}

void checkViewText(const Tchattext& view, std::size_t fromWord) {
    const ChatWords& words = view.words();
    for (std::size_t i = fromWord; i < words.size(); ++i) {
        const std::string_view text = view.wordText(words[i]);
        require(isValidUtf8(text), "text handed to the display is valid UTF-8", text);
        require(std::none_of(
                    text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }),
                "no control byte is handed to the display", text);
    }
}

void DisplayChecker::check(const ConversationRegistry& conversations) {
    for (std::size_t i = 0; i < conversations.count(); ++i) {
        const Tpickeritem& record = conversations.at(i);
        if (!record.chatview) continue;
        const Tchattext& view = *record.chatview;
        auto& [generation, checked] = m_checked[record.id()];
        // A new generation, or fewer words than were already checked, means the view was rebuilt,
        // so every word is checked again.
        if (generation != view.generation() || checked > view.words().size()) checked = 0;
        generation = view.generation();
        checkViewText(view, checked);
        checked = view.words().size();
    }
}

void checkSoundsInside(const std::vector<std::string>& played,
                       const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    for (const std::string& sound : played) {
        // A path that cannot be resolved leaves an empty path, which is no regular file, so it
        // fails the rule.
        const std::filesystem::path file = std::filesystem::weakly_canonical(sound, error);
        const bool regular = std::filesystem::is_regular_file(file, error);
        // Only the direct parent counts, so a file in a subfolder of the sound folder fails as
        // well.
        require(regular && file.parent_path() == root,
                "a sound played at another user's request is a file inside the sound folder",
                sound);
    }
}

}  // namespace nalvo::fuzz
