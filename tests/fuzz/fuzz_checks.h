#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalvo {
class ConversationRegistry;
class Tchattext;
}  // namespace nalvo

namespace nalvo::test {
class FakeSocketFactory;
}

namespace nalvo::fuzz {

/// Reports a broken rule with the text that broke it and aborts, so that the fuzzer keeps the
/// input and a regression run stops at the case.
[[noreturn]] void fail(std::string_view rule, std::string_view detail);

inline void require(bool ok, std::string_view rule, std::string_view detail = {}) {
    if (!ok) fail(rule, detail);
}

/// One protocol line as the client writes it: at most 510 bytes, no CR, LF or NUL inside.
void checkSentLine(std::string_view line);

/// Bytes written to a server: whole lines, each ending in CR LF and passing checkSentLine
/// (and alsoEach when given).
void checkSentBytes(std::string_view written,
                    const std::function<void(std::string_view)>& alsoEach = {});

/// A line the client sent by itself holds no "\x01DCC " (routers' NAT helpers take it anywhere
/// in a line for a DCC offer and open ports) except at the start of a message that is the
/// client's own offer, and a message's text holds 0x01 only around one CTCP message.
void checkAutomaticAnswer(std::string_view line);

/// Checks what every stream of a factory wrote since the last call, line by line, and hands
/// each new line with its stream's index to alsoEach when given.
class SentLineChecker {
  public:
    using LineCheck = std::function<void(std::size_t stream, std::string_view line)>;
    void check(const test::FakeSocketFactory& sockets, const LineCheck& alsoEach = {});
    /// The stream of this index carries no IRC lines (a DCC chat or file): it is not checked.
    void skipStream(std::size_t stream) { m_skipped.push_back(stream); }

  private:
    std::vector<std::size_t> m_checked;  // bytes already checked, per stream index
    std::vector<std::size_t> m_skipped;
};

/// Every word of a chat view is valid UTF-8 (the view paints the bytes as UTF-8).
void checkViewText(const Tchattext& view, std::size_t fromWord = 0);

/// Checks the words appended to every conversation's view since the last call.
class DisplayChecker {
  public:
    void check(const ConversationRegistry& conversations);

  private:
    // Per conversation id: the view's generation and the words already checked.
    std::map<std::uint64_t, std::pair<std::uint64_t, std::size_t>> m_checked;
};

/// Each file played is a file that lies inside folder.
void checkSoundsInside(const std::vector<std::string>& played, const std::filesystem::path& folder);

}  // namespace nalvo::fuzz
