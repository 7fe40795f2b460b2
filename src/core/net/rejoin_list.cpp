#include "core/net/rejoin_list.h"

#include "core/common/text.h"
#include "core/net/outgoing_message.h"

namespace nalvo {

namespace {

std::vector<std::string> splitCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

// One JOIN line stays well below the server's line limit.
constexpr std::size_t kJoinLineBudget = 400;

}  // namespace

void RejoinList::noteOutgoing(std::string_view line) {
    if (line.size() < 5 || toLowerAscii(std::string(line.substr(0, 5))) != "join ") return;
    line.remove_prefix(5);
    const std::size_t blank = line.find(' ');
    const std::vector<std::string> channels = splitCommas(line.substr(0, blank));
    std::vector<std::string> keys;
    if (blank != std::string_view::npos) {
        std::string_view rest = line.substr(blank + 1);
        rest = rest.substr(0, rest.find(' '));
        keys = splitCommas(rest);
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].empty()) continue;
        const std::string folded = toLowerAscii(channels[i]);
        m_joinedHere.insert(folded);
        if (i < keys.size() && !keys[i].empty()) m_typedKeys[folded] = keys[i];
    }
}

void RejoinList::remember(const std::vector<ChannelToRejoin>& open) {
    m_channels.clear();
    for (ChannelToRejoin channel : open) {
        if (channel.channel.empty()) continue;
        if (channel.key.empty()) {
            const auto typed = m_typedKeys.find(toLowerAscii(channel.channel));
            if (typed != m_typedKeys.end()) channel.key = typed->second;
        }
        m_channels.push_back(std::move(channel));
    }
}

std::vector<std::string> RejoinList::takeJoinLines() {
    std::vector<ChannelToRejoin> ordered;
    std::set<std::string> seen = m_joinedHere;
    for (int pass = 0; pass < 2; ++pass)
        for (const ChannelToRejoin& channel : m_channels)
            if (channel.key.empty() == (pass == 1) &&
                seen.insert(toLowerAscii(channel.channel)).second)
                ordered.push_back(channel);
    m_channels.clear();

    std::vector<std::string> lines;
    std::string names;
    std::string keys;
    const auto flush = [&] {
        if (names.empty()) return;
        std::vector<std::string> params = {names};
        if (!keys.empty()) params.push_back(keys);
        if (auto line = buildMessage("JOIN", params)) lines.push_back(std::move(*line));
        names.clear();
        keys.clear();
    };
    for (const ChannelToRejoin& channel : ordered) {
        // A name and key that fill a line alone were never a channel a server accepted.
        if (channel.channel.size() + channel.key.size() + 1 > kJoinLineBudget) continue;
        if (names.size() + keys.size() + channel.channel.size() + channel.key.size() + 2 >
            kJoinLineBudget)
            flush();
        names += (names.empty() ? "" : ",") + channel.channel;
        if (!channel.key.empty()) keys += (keys.empty() ? "" : ",") + channel.key;
    }
    flush();
    return lines;
}

}  // namespace nalvo
