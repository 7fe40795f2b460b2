#include "core/net/isupport_reader.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "core/common/server_features.h"
#include "core/common/text.h"

namespace nalvo {

namespace {

// A server sends a few dozen words per line; anything beyond this is not read.
constexpr std::size_t kMaxWords = 64;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A length; a number too big for the client is taken as its own bound.
std::size_t readLength(std::string_view value) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc::result_out_of_range) return ServerFeatures::kMaxLength;
    if (error != std::errc() || end != value.data() + value.size()) return 0;
    return number;
}

// "(qaohv)~&@%+": the mode letters in brackets, then their symbols in the same order.
void readPrefix(std::string_view value, ServerFeatures& features) {
    if (value.empty()) {
        features.setRanks({}, {});
        return;
    }
    const std::size_t close = value.find(')');
    if (value.front() != '(' || close == std::string_view::npos) return;
    features.setRanks(value.substr(1, close - 1), value.substr(close + 1));
}

// "beI,k,l,imnpst": lists, always a parameter, a parameter when set, never; groups beyond
// the fourth are of kinds the client cannot know and are left out.
void readChannelModes(std::string_view value, ServerFeatures& features) {
    std::array<std::string_view, 4> groups{};
    for (std::string_view& group : groups) {
        const std::size_t comma = value.find(',');
        group = value.substr(0, comma);
        if (comma == std::string_view::npos) {
            value = {};
            break;
        }
        value.remove_prefix(comma + 1);
    }
    features.setChannelModes(groups[0], groups[1], groups[2], groups[3]);
}

// "MONITOR=100", or "MONITOR" alone for a list without a limit; a number too big for the
// client is no limit either.
void readMonitor(std::string_view value, ServerFeatures& features) {
    if (value.empty()) {
        features.setMonitorLimit(ServerFeatures::kNoLimit);
        return;
    }
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
    if (end != value.data() + value.size()) return;
    if (error == std::errc::result_out_of_range)
        features.setMonitorLimit(ServerFeatures::kNoLimit);
    else if (error == std::errc())
        features.setMonitorLimit(limit);
}

void readCaseMapping(std::string_view value, ServerFeatures& features) {
    const std::string name = toLowerAscii(value);
    if (name == "ascii")
        features.setCaseMapping(CaseMapping::Ascii);
    else if (name == "rfc1459")
        features.setCaseMapping(CaseMapping::Rfc1459);
    else if (name == "strict-rfc1459")
        features.setCaseMapping(CaseMapping::StrictRfc1459);
    // Other mappings fold at least ASCII; the comparison stays as it was.
}

void readWord(std::string_view word, ServerFeatures& features) {
    const bool negated = word.front() == '-';
    if (negated) word.remove_prefix(1);
    const std::size_t equals = word.find('=');
    const std::string name = toUpperAscii(word.substr(0, equals));
    const std::string value = equals == std::string_view::npos
                                  ? std::string()
                                  : decodeIsupportValue(word.substr(equals + 1));
    if (name == "PREFIX") {
        if (negated)
            features.resetRanks();
        else
            readPrefix(value, features);
    } else if (name == "CHANMODES") {
        if (negated)
            features.resetChannelModes();
        else
            readChannelModes(value, features);
    } else if (name == "CHANTYPES") {
        if (negated)
            features.resetChannelTypes();
        else
            features.setChannelTypes(value);
    } else if (name == "CASEMAPPING") {
        readCaseMapping(negated ? "ascii" : value, features);
    } else if (name == "NICKLEN" || name == "MAXNICKLEN") {
        features.setNickLength(negated ? 0 : readLength(value));
    } else if (name == "CHANNELLEN") {
        features.setChannelLength(negated ? 0 : readLength(value));
    } else if (name == "TOPICLEN") {
        features.setTopicLength(negated ? 0 : readLength(value));
    } else if (name == "NETWORK") {
        features.setNetwork(negated ? std::string() : value);
    } else if (name == "BOT") {
        features.setBotMode(negated ? std::string() : value);
    } else if (name == "WHOX") {
        features.setWhox(!negated);
    } else if (name == "UTF8ONLY") {
        features.setUtf8Only(!negated);
    } else if (name == "MONITOR") {
        if (negated)
            features.setMonitorLimit(0);
        else
            readMonitor(value, features);
    }
}

}  // namespace

std::string decodeIsupportValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 3 < value.size() && value[i + 1] == 'x' &&
            hexValue(value[i + 2]) >= 0 && hexValue(value[i + 3]) >= 0) {
            const char c = static_cast<char>(hexValue(value[i + 2]) * 16 + hexValue(value[i + 3]));
            if (c != '\0' && c != '\r' && c != '\n') out += c;
            i += 3;
            continue;
        }
        out += value[i];
    }
    return out;
}

void readIsupport(std::string_view rest, ServerFeatures& features) {
    std::size_t words = 0;
    while (words < kMaxWords) {
        rest = trimBlanks(rest);
        if (rest.empty() || rest.front() == ':') return;  // the text for people
        const std::size_t blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        ++words;
        if (word == "-" || word.front() == '=') continue;
        readWord(word, features);
    }
}

}  // namespace nalvo
