#include "core/net/line_framing.h"

#include <optional>

#include "core/net/secret_mask.h"

namespace nalvo {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

std::string withoutLineBreaks(std::string_view line) {
    std::string out(line);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return out;
}

OutgoingFrame frame(std::string text) {
    text.resize(utf8CutPoint(text, kMaxLineBytes));
    OutgoingFrame out;
    out.wire = text + "\r\n";
    out.shown = maskSecrets(text);
    return out;
}

constexpr std::string_view kActionOpen =
    "\x01"
    "ACTION ";

// "\x01ACTION text\x01": the text of an action, else nothing.
std::optional<std::string_view> actionText(std::string_view text) {
    if (text.size() < kActionOpen.size() + 1 || !text.starts_with(kActionOpen) ||
        !text.ends_with('\x01'))
        return std::nullopt;
    return text.substr(kActionOpen.size(), text.size() - kActionOpen.size() - 1);
}

// Each piece of a long action is a whole action of its own: a piece that opened the action
// without closing it would be shown raw by the other side.
void frameAction(const std::string& head, std::string_view said,
                 std::vector<OutgoingFrame>& frames) {
    const std::size_t room = kPrivmsgPieceBytes - kActionOpen.size() - 1;
    do {
        std::size_t cut = utf8CutPoint(said, room);
        if (cut == 0) cut = std::min(said.size(), room);  // never stall
        frames.push_back(
            frame(head + std::string(kActionOpen) + std::string(said.substr(0, cut)) + '\x01'));
        said.remove_prefix(cut);
    } while (!said.empty());
}

}  // namespace

std::size_t utf8CutPoint(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text.size();
    // Walk back over continuation bytes to the lead byte of the character at the cut.
    std::size_t lead = max;
    while (lead > 0 && max - lead < 3 && isContinuation(static_cast<unsigned char>(text[lead])))
        --lead;
    if (lead == max) return max;
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[lead]));
    if (length == 1 || lead + length <= max) return max;  // not a character that the cut splits
    for (std::size_t i = lead + 1; i < lead + length && i < text.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(text[i]))) return max;
    return lead;
}

std::vector<OutgoingFrame> frameLine(std::string_view rawLine) {
    const std::string line = withoutLineBreaks(rawLine);
    std::vector<OutgoingFrame> frames;
    if (line.compare(0, 7, "PRIVMSG") != 0) {
        frames.push_back(frame(line));
        return frames;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return frames;
    const std::string head = line.substr(0, colon + 1);
    std::string_view text = std::string_view(line).substr(colon + 1);
    if (const auto said = actionText(text); said && text.size() > kPrivmsgPieceBytes) {
        frameAction(head, *said, frames);
        return frames;
    }
    do {
        std::size_t cut = utf8CutPoint(text, kPrivmsgPieceBytes);
        if (cut == 0) cut = std::min(text.size(), kPrivmsgPieceBytes);  // never stall
        frames.push_back(frame(head + std::string(text.substr(0, cut))));
        text.remove_prefix(cut);
    } while (!text.empty());
    return frames;
}

}  // namespace nalvo
