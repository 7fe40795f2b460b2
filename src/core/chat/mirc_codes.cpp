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

}  // namespace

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
        const char c = text[i];
        if (c == mirc::kColour) {
            i += mirc::readColourNumbers(text.substr(i + 1)).length;
        } else if (!mirc::isCode(c)) {
            out.push_back(c);
        }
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
