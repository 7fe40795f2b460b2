// The parameters of 005 replies, line by line: what is kept stays within its bounds and is
// consistent with itself, and the whole client then fills nick lists and reads MODE lines of
// a channel by those features without breaking the list's order.
#include <string>
#include <string_view>

#include "core/common/server_features.h"
#include "core/net/isupport_reader.h"
#include "fuzz/client_rig.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

void checkFeatures(const ServerFeatures& features) {
    require(features.rankModes().size() == features.rankSymbols().size() &&
                features.rankCount() <= ServerFeatures::kMaxRanks,
            "every rank has one mode and one symbol, and there are few", features.rankModes());
    for (int value = 0; value < 256; ++value) {
        const char c = static_cast<char>(value);
        if (const char rank = features.rankOfSymbol(c)) {
            require(rank >= 'a' && rank < features.noRank() && features.symbolOfRank(rank) == c,
                    "a prefix symbol names one rank above none", std::string(1, c));
            require(features.groupOfRank(rank) != RankGroup::Other &&
                        features.groupOfRank(rank) != RankGroup::Unknown,
                    "a prefixed rank is drawn as operator or voiced", std::string(1, c));
        }
        if (features.rankOfMode(c) != 0)
            require(features.takesParameter('-', c), "a rank change names a nick");
    }
    require(!features.channelTypes().empty() && features.channelTypes().size() <= 8,
            "channel types are few and never none", features.channelTypes());
    require(features.nickLength() <= ServerFeatures::kMaxLength &&
                features.channelLength() <= ServerFeatures::kMaxLength &&
                features.topicLength() <= ServerFeatures::kMaxLength,
            "lengths are bounded");
    require(features.network().size() <= ServerFeatures::kMaxNetworkName,
            "the network name is short", features.network());
    for (const char c : features.network())
        require(static_cast<unsigned char>(c) >= ' ' && c != 0x7f,
                "the network name holds no control codes", features.network());
}

void checkNickList(const ServerFeatures& features, const NickList& list) {
    for (std::size_t n = 0; n < list.count(); ++n) {
        const NickList::Item& item = list.at(n);
        require(!item.nick.empty(), "a nick list item has a nick");
        if (n == 0) continue;
        const NickList::Item& previous = list.at(n - 1);
        require(previous.rank < item.rank ||
                    (previous.rank == item.rank &&
                     compareFolded(features.caseMapping(), previous.nick, item.nick) < 0),
                "the nick list is sorted by rank and nick, one item per nick",
                previous.nick + " " + item.nick);
    }
}

}  // namespace

void fuzzIsupport(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ServerFeatures alone;
    ClientRig rig;
    NalvoClient& client = rig.client();
    bool joined = false;
    while (!input.empty()) {
        const std::string_view line = input.line();
        const std::string body = line.empty() ? std::string() : std::string(line.substr(1));
        const char kind = line.empty() ? '5' : line.front();
        switch (kind) {
            case 'n':  // names of the channel, by the ranks announced
                if (!joined) rig.serverSends(":alpha!al@home JOIN :&c\r\n");
                joined = true;
                rig.serverSends(":irc.example.net 353 alpha = &c :" + body + "\r\n");
                break;
            case 'm':
                rig.serverSends(":bob!bob@h.example MODE &c " + body + "\r\n");
                break;
            case 'p':
                rig.serverSends(":" + body + "!u@h.example PRIVMSG &c :hi\r\n");
                break;
            default:
                readIsupport(kind == '5' ? std::string_view(body) : line, alone);
                rig.serverSends(":irc.example.net 005 alpha " + body + "\r\n");
                break;
        }
        checkFeatures(alone);
        checkFeatures(client.connection().features());
        rig.check();
        for (std::size_t i = 0; i < client.conversations().count(); ++i)
            if (const auto& list = client.conversations().at(i).nicklist)
                checkNickList(client.connection().features(), *list);
    }
}

}  // namespace nalvo::fuzz
