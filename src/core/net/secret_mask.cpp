#include "core/net/secret_mask.h"

#include "core/common/text.h"

namespace nalvo {

namespace {

constexpr std::string_view kMask = "****";

bool startsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

// Keeps the first `words` blank-separated words of line and masks the rest, when there is one.
std::string keepWords(std::string_view line, int words) {
    std::size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = line.find(' ', at);
        if (at == std::string_view::npos) return std::string(line);
        ++at;
    }
    return std::string(line.substr(0, at)) + std::string(kMask);
}

}  // namespace

std::string maskSecrets(std::string_view line) {
    if (startsNoCase(line, "PASS ")) return keepWords(line, 1);
    if (startsNoCase(line, "OPER ")) return keepWords(line, 2);
    if (startsNoCase(line, "AUTHENTICATE ")) {
        // The mechanism's name and the "+" and "*" of the exchange are no secrets.
        const std::string_view payload = line.substr(13);
        if (payload == "+" || payload == "*" || payload == "PLAIN" || payload == "EXTERNAL" ||
            payload == "SCRAM-SHA-256")
            return std::string(line);
        return keepWords(line, 1);
    }
    if (startsNoCase(line, "PRIVMSG NickServ :IDENTIFY ")) return keepWords(line, 3);
    return std::string(line);
}

}  // namespace nalvo
