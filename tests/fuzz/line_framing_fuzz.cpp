// One line of the client turned into the lines sent for it.
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/utf8.h"
#include "core/net/line_framing.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzLineFraming(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string clean(line);
    for (char& c : clean)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    const bool utf8 = isValidUtf8(clean);

    const std::vector<OutgoingFrame> frames = frameLine(line);
    // A long action goes out as whole actions, each "\x01ACTION " + part of the text + "\x01".
    constexpr std::string_view kOpen =
        "\x01"
        "ACTION ";
    const std::size_t head = clean.find(':');
    const std::string_view message =
        head == std::string::npos ? std::string_view() : std::string_view(clean).substr(head + 1);
    const bool longAction = clean.starts_with("PRIVMSG") && message.size() > kPrivmsgPieceBytes &&
                            message.starts_with(kOpen) && message.ends_with('\x01');
    const auto saidOf = [&](std::string_view piece) {
        return longAction ? piece.substr(kOpen.size(), piece.size() - kOpen.size() - 1) : piece;
    };
    std::string text;  // the PRIVMSG text of all pieces, joined (an action's text alone)
    for (const OutgoingFrame& frame : frames) {
        require(frame.wire == frame.shown + "\r\n", "a frame is the shown line and CR LF",
                frame.wire);
        checkSentLine(frame.shown);
        require(!utf8 || isValidUtf8(frame.shown), "no cut falls inside a UTF-8 character",
                frame.shown);
        const std::size_t colon = clean.find(':');
        if (clean.starts_with("PRIVMSG") && colon + 1 + kPrivmsgPieceBytes <= kMaxLineBytes) {
            require(frame.shown.starts_with(clean.substr(0, colon + 1)),
                    "each piece of a message carries the same head", frame.shown);
            const std::string_view piece = std::string_view(frame.shown).substr(colon + 1);
            require(!longAction || (piece.size() > kOpen.size() && piece.starts_with(kOpen) &&
                                    piece.ends_with('\x01')),
                    "each piece of a long action is a whole action", frame.shown);
            text += saidOf(piece);
        }
    }
    if (!clean.starts_with("PRIVMSG")) {
        require(frames.size() == 1 && clean.starts_with(frames[0].shown) &&
                    frames[0].shown.size() + 3 >= std::min(clean.size(), kMaxLineBytes),
                "a line is cut only at the limit", line);
        return;
    }
    const std::size_t colon = clean.find(':');
    if (colon == std::string::npos) {
        require(frames.empty(), "a message without text sends nothing", line);
        return;
    }
    if (colon + 1 + kPrivmsgPieceBytes <= kMaxLineBytes)
        require(text == saidOf(message), "a message's pieces keep all its text", line);
}

}  // namespace nalvo::fuzz
