#include <gtest/gtest.h>

#include "core/common/base64.h"
#include "core/net/irc_message.h"
#include "core/net/message_tags.h"
#include "core/net/secret_mask.h"
#include "core/net/server_time.h"

namespace nalvo {
namespace {

TEST(MessageTags, SplitsTagsFromTheLineAndUndoesTheirEscapes) {
    struct Case {
        std::string line;
        std::vector<std::pair<std::string, std::string>> tags;
        std::string rest;
    };
    const Case cases[] = {
        {":a!b@c PRIVMSG #x :hi", {}, ":a!b@c PRIVMSG #x :hi"},
        {"@time=2026-12-13T10:00:00.000Z :s 001 alpha :Hi",
         {{"time", "2026-12-13T10:00:00.000Z"}},
         ":s 001 alpha :Hi"},
        {"@a=1;+draft/x;b= :s PING", {{"a", "1"}, {"+draft/x", ""}, {"b", ""}}, ":s PING"},
        {"@k=semi\\:space\\sback\\\\cr\\rlf\\nodd\\q;z=trail\\ :s X",
         {{"k",
           "semi;space back\\cr\rlf\nodd"
           "q"},
          {"z", "trail"}},
         ":s X"},
        {"@;;=v;k :s X", {{"k", ""}}, ":s X"},
        {"@only=tags", {{"only", "tags"}}, ""},
        {"@x=1    :s X", {{"x", "1"}}, ":s X"},
        {"@", {}, ""},
    };
    for (const Case& c : cases) {
        const TaggedLine tagged = splitMessageTags(c.line);
        std::vector<std::pair<std::string, std::string>> tags;
        for (const MessageTag& tag : tagged.tags)
            tags.emplace_back(tag.key, tag.value);
        EXPECT_EQ(tags, c.tags) << c.line;
        EXPECT_EQ(tagged.line, c.rest) << c.line;
    }
    EXPECT_EQ(*splitMessageTags("@a=1;a=2 :s X").find("a"), "2");  // the last value holds
    EXPECT_EQ(splitMessageTags("@a=1 :s X").find("b"), nullptr);
}

TEST(ServerTime, ReadsUtcTimesToTheMillisecondAndRefusesTheRest) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> millis;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00.000Z", 0},
        {"2011-10-19T16:40:51.620Z", 1319042451620},
        {"2011-10-19T16:40:51Z", 1319042451000},
        {"2011-10-19T16:40:51.6Z", 1319042451600},
        {"2011-10-19T16:40:51.123456Z", 1319042451123},
        {"2024-02-29T23:59:59.999Z", 1709251199999},
        {"2011-10-19T16:40:51.620", std::nullopt},
        {"2011-13-19T16:40:51.620Z", std::nullopt},
        {"2011-10-19 16:40:51.620Z", std::nullopt},
        {"2011-10-19T16:40:51.Z", std::nullopt},
        {"2011-10-19T16:4x:51.000Z", std::nullopt},
        {"", std::nullopt},
        {"Z", std::nullopt},
        {"0057-12-13T05:00:00.225Z", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseServerTime(c.text), c.millis) << c.text;
}

TEST(Base64, RoundTripsAndRefusesWhatIsNotPaddedBase64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {std::string("alpha\0alpha\0secret", 18), "YWxwaGEAYWxwaGEAc2VjcmV0"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes) << text;
    }
    for (const std::string_view bad :
         {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zg=", "Zm9", "rYW=", "Zh=="})
        EXPECT_EQ(decodeBase64(bad), std::nullopt) << bad;
}

TEST(IrcMessage, SplitsSourceCommandAndParameters) {
    const IrcMessage cap = parseIrcMessage(":irc.example.net CAP * LS * :multi-prefix sasl=PLAIN");
    EXPECT_EQ(cap.source, "irc.example.net");
    EXPECT_FALSE(cap.fromUser());
    EXPECT_EQ(cap.command, "CAP");
    EXPECT_EQ(cap.params, (std::vector<std::string>{"*", "LS", "*", "multi-prefix sasl=PLAIN"}));
    const IrcMessage authenticate = parseIrcMessage("AUTHENTICATE +");
    EXPECT_EQ(authenticate.source, "");
    EXPECT_EQ(authenticate.params, (std::vector<std::string>{"+"}));
    EXPECT_TRUE(parseIrcMessage(":a!b@c CAP x").fromUser());
    EXPECT_EQ(parseIrcMessage(":only").command, "");
    EXPECT_EQ(parseIrcMessage("X  a   :").params, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(parseIrcMessage("X").param(3), "");
}

TEST(SecretMask, HidesPasswordsAndSaslPayloadsFromTheRawConsole) {
    const std::pair<std::string, std::string> cases[] = {
        {"PASS hunter2", "PASS ****"},
        {"pass hunter2", "pass ****"},
        {"PASS", "PASS"},
        {"OPER admin hunter2", "OPER admin ****"},
        {"AUTHENTICATE PLAIN", "AUTHENTICATE PLAIN"},
        {"AUTHENTICATE SCRAM-SHA-256", "AUTHENTICATE SCRAM-SHA-256"},
        {"AUTHENTICATE +", "AUTHENTICATE +"},
        {"AUTHENTICATE *", "AUTHENTICATE *"},
        {"AUTHENTICATE YWxwaGEAYWxwaGEAc2VjcmV0", "AUTHENTICATE ****"},
        {"PRIVMSG NickServ :IDENTIFY alpha hunter2", "PRIVMSG NickServ :IDENTIFY ****"},
        {"PRIVMSG #c :PASS the salt", "PRIVMSG #c :PASS the salt"},
        {"NICK alpha", "NICK alpha"},
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(maskSecrets(line), shown) << line;
}

}  // namespace
}  // namespace nalvo
