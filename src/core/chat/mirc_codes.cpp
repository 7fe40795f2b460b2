#include "core/chat/mirc_codes.h"

namespace nalvo {
namespace mirc {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one or two digits at `pos`; returns -1 and leaves `pos` alone when there is none.
int readNumber(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || !isDigit(text[pos])) return -1;
    int value = text[pos++] - '0';
    if (pos < text.size() && isDigit(text[pos])) value = value * 10 + (text[pos++] - '0');
    return value;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads six hex digits at `pos`; returns -1 and leaves `pos` alone when there are fewer.
std::int32_t readHexColour(std::string_view text, std::size_t pos, std::size_t& end) {
    if (pos + 6 > text.size()) return -1;
    std::int32_t value = 0;
    for (std::size_t i = pos; i < pos + 6; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    end = pos + 6;
    return value;
}

}  // namespace

HexColours readHexColours(std::string_view afterCode) {
    HexColours colours;
    std::size_t end = 0;
    colours.foreground = readHexColour(afterCode, 0, end);
    if (colours.foreground >= 0 && end < afterCode.size() && afterCode[end] == ',')
        colours.background = readHexColour(afterCode, end + 1, end);
    colours.length = end;
    return colours;
}

std::size_t codeArguments(std::string_view text) {
    if (text.empty()) return 0;
    if (text.front() == kColour) return readColourNumbers(text.substr(1)).length;
    if (text.front() == kHexColour) return readHexColours(text.substr(1)).length;
    return 0;
}

ColourNumbers readColourNumbers(std::string_view afterCode) {
    ColourNumbers numbers;
    std::size_t pos = 0;
    numbers.foreground = readNumber(afterCode, pos);
    if (numbers.foreground >= 0 && pos + 1 < afterCode.size() && afterCode[pos] == ',' &&
        isDigit(afterCode[pos + 1])) {
        ++pos;
        numbers.background = readNumber(afterCode, pos);
    }
    numbers.length = pos;
    return numbers;
}

}  // namespace mirc

std::string stripCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (mirc::isCode(text[i]))
            i += mirc::codeArguments(text.substr(i));
        else
            out.push_back(text[i]);
    }
    return out;
}

std::string expandCodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 2 < text.size() && text[i + 1] == '\\') {
            char code = 0;
            switch (text[i + 2]) {
                case 'b':
                    code = mirc::kBold;
                    break;
                case 'u':
                    code = mirc::kUnderline;
                    break;
                case 'r':
                    code = mirc::kReverse;
                    break;
                case 'o':
                    code = mirc::kPlain;
                    break;
                case 'k':
                    code = mirc::kColour;
                    break;
                default:
                    break;
            }
            if (code != 0) {
                out.push_back(code);
                i += 3;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace nalvo
