#include "core/net/line_framing.h"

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
    do {
        std::size_t cut = utf8CutPoint(text, kPrivmsgPieceBytes);
        if (cut == 0) cut = std::min(text.size(), kPrivmsgPieceBytes);  // never stall
        frames.push_back(frame(head + std::string(text.substr(0, cut))));
        text.remove_prefix(cut);
    } while (!text.empty());
    return frames;
}

}  // namespace nalvo
