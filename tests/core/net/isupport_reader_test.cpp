#include <gtest/gtest.h>

#include <string>

#include "core/common/server_features.h"
#include "core/net/isupport_reader.h"

namespace nalvo {
namespace {

ServerFeatures read(const std::string& rest) {
    ServerFeatures features;
    readIsupport(rest, features);
    return features;
}

TEST(IsupportReader, RanksChannelModesAndTypesAreTakenFromTheServersWords) {
    const ServerFeatures f = read(
        "PREFIX=(qaohv)~&@%+ CHANTYPES=#&+ CHANMODES=beI,k,l,imnst CASEMAPPING=rfc1459 "
        "NICKLEN=9 CHANNELLEN=50 TOPICLEN=390 NETWORK=Example\\x20Net :are supported");
    EXPECT_EQ(f.rankModes(), "qaohv");
    EXPECT_EQ(f.rankOfSymbol('~'), 'a');
    EXPECT_EQ(f.rankOfSymbol('+'), 'e');
    EXPECT_EQ(f.rankOfMode('h'), 'd');
    EXPECT_EQ(f.noRank(), 'f');
    EXPECT_EQ(f.symbolOfRank('c'), '@');
    EXPECT_EQ(f.groupOfRank('b'), RankGroup::Operator);
    EXPECT_EQ(f.groupOfRank('d'), RankGroup::Voiced);
    EXPECT_EQ(f.groupOfRank('f'), RankGroup::Other);
    EXPECT_TRUE(f.isChannel("&loc"));
    EXPECT_TRUE(f.isChannel("+modeless"));
    EXPECT_FALSE(f.isChannel("!safe"));
    EXPECT_EQ(f.caseMapping(), CaseMapping::Rfc1459);
    EXPECT_EQ(f.nickLength(), 9u);
    EXPECT_EQ(f.channelLength(), 50u);
    EXPECT_EQ(f.topicLength(), 390u);
    EXPECT_EQ(f.network(), "Example Net");

    // Which changes take a parameter: lists and rank both ways, the key both ways, the limit
    // only when set, flags and letters nobody named never.
    const struct {
        char sign;
        char mode;
        bool takes;
    } cases[] = {{'+', 'e', true},  {'-', 'I', true}, {'-', 'h', true},  {'+', 'q', true},
                 {'-', 'k', true},  {'+', 'l', true}, {'-', 'l', false}, {'+', 's', false},
                 {'+', 'Z', false}, {'-', 'b', true}};
    for (const auto& c : cases)
        EXPECT_EQ(f.takesParameter(c.sign, c.mode), c.takes) << c.sign << c.mode;
}

TEST(IsupportReader, MalformedOrHostileValuesLeaveTheDefaults) {
    const ServerFeatures classic;
    const char* lines[] = {
        "PREFIX=(ov)@",                                // a symbol short
        "PREFIX=ov)@+",                                // no opening bracket
        "PREFIX=(oo)@@",                               // a rank twice
        "PREFIX=(o1)@+",                               // a digit is no mode letter
        "PREFIX=(ov)@,",                               // a list separator is no symbol
        "PREFIX=(abcdefghijklmnop)!\"$%&*-./;<=>?[]",  // more ranks than a list can hold
        "CHANTYPES=",                                  // a server with no channels still has ours
        "CHANTYPES=#\\x20",                            // a blank is no channel type
        "CHANMODES=b1,k,l,imnpst",                     // a digit is no mode letter
        "CASEMAPPING=rfc7613",                         // a mapping the client cannot do
        "NICKLEN=nine TOPICLEN=-3",                    // lengths that are no numbers
        "=(ov)@+ - =PREFIX",                           // words without a name
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const ServerFeatures f = read(line);
        EXPECT_EQ(f.rankModes(), classic.rankModes());
        EXPECT_EQ(f.rankSymbols(), classic.rankSymbols());
        EXPECT_EQ(f.channelTypes(), "#");
        EXPECT_TRUE(f.takesParameter('+', 'b'));
        EXPECT_FALSE(f.takesParameter('+', '1'));
        EXPECT_EQ(f.caseMapping(), CaseMapping::Ascii);
        EXPECT_EQ(f.nickLength(), 0u);
        EXPECT_EQ(f.topicLength(), 0u);
    }

    // Numbers beyond any sense are bounded, a network name keeps no control codes and is short.
    const ServerFeatures big =
        read("NICKLEN=999999999999999999999999 NETWORK=a\\x0d\\x0ab\x01" + std::string(200, 'n'));
    EXPECT_EQ(big.nickLength(), ServerFeatures::kMaxLength);
    EXPECT_EQ(big.network(), "ab" + std::string(ServerFeatures::kMaxNetworkName - 2, 'n'));

    // Words after the text for people, and a server taking its word back.
    ServerFeatures f = read("PREFIX=(ohv)@%+ CHANTYPES=& :are supported PREFIX=(v)+");
    EXPECT_EQ(f.rankModes(), "ohv");
    readIsupport("-PREFIX -CHANTYPES :gone", f);
    EXPECT_EQ(f.rankModes(), "ov");
    EXPECT_EQ(f.channelTypes(), "#");
    // An empty PREFIX is a server without ranks: everyone is listed alike.
    readIsupport("PREFIX=", f);
    EXPECT_EQ(f.rankCount(), 0u);
    EXPECT_EQ(f.noRank(), 'a');
}

TEST(IsupportReader, BotModeWhoxAndUtf8OnlyAreReadAndTakenBack) {
    const struct {
        const char* words;
        char bot;
    } cases[] = {{"BOT=B", 'B'}, {"BOT=", 0}, {"BOT=BX", 0}, {"BOT=1", 0}, {"BOT=+", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(read(c.words).botMode(), c.bot) << c.words;
    ServerFeatures f = read("WHOX UTF8ONLY BOT=b :are supported");
    EXPECT_TRUE(f.whox());
    EXPECT_TRUE(f.utf8Only());
    EXPECT_EQ(f.botMode(), 'b');
    readIsupport("-WHOX -UTF8ONLY -BOT", f);
    EXPECT_FALSE(f.whox());
    EXPECT_FALSE(f.utf8Only());
    EXPECT_EQ(f.botMode(), 0);
    EXPECT_FALSE(read("").whox());
}

TEST(IsupportReader, MonitorLimitIsReadAndTakenBack) {
    const struct {
        const char* words;
        std::size_t limit;
    } cases[] = {
        {"", 0},
        {"MONITOR=100", 100},
        {"MONITOR", ServerFeatures::kNoLimit},
        {"MONITOR=", ServerFeatures::kNoLimit},
        {"MONITOR=99999999999999999999999", ServerFeatures::kNoLimit},
        {"MONITOR=ten", 0},  // no number: not read
        {"MONITOR=-5", 0},
        {"MONITOR=10 -MONITOR", 0},
        {"MONITOR=10 MONITOR=x", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.words).monitorLimit(), c.limit) << c.words;
    ServerFeatures f = read("MONITOR=5");
    f.reset();
    EXPECT_EQ(f.monitorLimit(), 0u);
}

TEST(CaseMapping, EachMappingFoldsItsOwnCharacters) {
    const struct {
        CaseMapping mapping;
        const char* folded;
    } cases[] = {
        {CaseMapping::Ascii, "abz[]\\~^{}|"},
        {CaseMapping::StrictRfc1459, "abz{}|~^{}|"},
        {CaseMapping::Rfc1459, "abz{}|^^{}|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foldCase(c.mapping, "AbZ[]\\~^{}|"), c.folded);
        EXPECT_EQ(equalFolded(c.mapping, "Nick[a]", "nick{A}"), c.mapping != CaseMapping::Ascii);
    }
}

TEST(CutToLength, NeverSplitsAUtf8Sequence) {
    EXPECT_EQ(cutToLength("abc", 0), "abc");
    EXPECT_EQ(cutToLength("abcdef", 4), "abcd");
    EXPECT_EQ(cutToLength("ab\xC3\xA9", 3), "ab");  // é would be cut in half
    EXPECT_EQ(cutToLength("a\xE2\x82\xAC"
                          "b",
                          4),
              "a\xE2\x82\xAC");
}

}  // namespace
}  // namespace nalvo
