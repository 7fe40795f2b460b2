#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/net/irc_message.h"
#include "core/net/outgoing_message.h"

namespace nalvo::test {
namespace {

using namespace std::string_literals;

struct JoinCase {
    std::vector<OutgoingTag> tags;
    std::string command;
    std::vector<std::string> params;
    std::optional<std::string> line;  // nothing: refused
};

TEST(OutgoingMessage, JoinsCommandParamsAndTagsTheWayServersSplitThem) {
    const JoinCase cases[] = {
        {{}, "foo", {"bar", "baz", "asdf"}, "foo bar baz asdf"},
        {{}, "foo", {"bar", "baz", "asdf quux"}, "foo bar baz :asdf quux"},
        {{}, "foo", {"bar", "baz", ""}, "foo bar baz :"},
        {{}, "foo", {"bar", "baz", ":asdf"}, "foo bar baz ::asdf"},
        {{}, "foo", {}, "foo"},
        {{}, "PRIVMSG", {"#c", "hello, world"}, "PRIVMSG #c :hello, world"},
        {{}, "PRIVMSG", {"#c", "a  b"}, "PRIVMSG #c :a  b"},
        {{{"+draft/reply", "abc"}}, "PRIVMSG", {"#c", "hi"}, "@+draft/reply=abc PRIVMSG #c hi"},
        {{{"a", "b"}, {"c", ""}, {"d", "e"}}, "foo", {}, "@a=b;c;d=e foo"},
        {{{"k", "semi; colon\\ back\r\n"}}, "foo", {}, "@k=semi\\:\\scolon\\\\\\sback\\r\\n foo"},
        // What may never reach the server.
        {{}, "PRIVMSG", {"#c", "hi\r\nQUIT"}, std::nullopt},
        {{}, "PRIVMSG", {"#c", "hi\nQUIT"}, std::nullopt},
        {{}, "PRIVMSG", {"#c", "nul\0byte"s}, std::nullopt},
        {{}, "PRIVMSG", {"#c d", "x"}, std::nullopt},
        {{}, "PRIVMSG", {"", "x"}, std::nullopt},
        {{}, "PRIVMSG", {":#c", "x"}, std::nullopt},
        {{}, "", {"x"}, std::nullopt},
        {{}, "PRIV MSG", {"x"}, std::nullopt},
        {{}, "QUIT\r\n", {}, std::nullopt},
        {{{"a b", "x"}}, "foo", {}, std::nullopt},
        {{{"a=b", "x"}}, "foo", {}, std::nullopt},
        {{{"a", "x\0y"s}}, "foo", {}, std::nullopt},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(buildMessage(c.command, c.params, c.tags), c.line) << c.command;
}

// Text for people goes after a colon whatever it holds, as the client has always sent it;
// what may not reach the server is refused all the same.
TEST(OutgoingMessage, TextGoesAfterAColonAlways) {
    const JoinCase cases[] = {
        {{}, "PRIVMSG", {"#c", "hi"}, "PRIVMSG #c :hi"},
        {{}, "NOTICE", {"bob", ""}, "NOTICE bob :"},
        {{}, "PART", {"#c"}, "PART :#c"},
        {{}, "KICK", {"#c", "bob"}, "KICK #c :bob"},
        {{}, "QUIT", {}, "QUIT"},
        {{{"+draft/reply", "abc"}}, "PRIVMSG", {"#c", "hi"}, "@+draft/reply=abc PRIVMSG #c :hi"},
        {{}, "PRIVMSG", {"#c", "hi\nQUIT"}, std::nullopt},
        {{}, "PRIVMSG", {"", "hi"}, std::nullopt},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(buildMessage(c.command, c.params, c.tags, LastParam::Text), c.line) << c.command;

    struct Sent : LineSender {
        void SendLine(const std::string& line) override { lines.push_back(line); }
        std::vector<std::string> lines;
    } sender;
    EXPECT_TRUE(sendMessage(sender, "JOIN", {"#c"}));
    EXPECT_FALSE(sendMessage(sender, "PRIVMSG", {"#c", "a\rb"}, LastParam::Text));
    EXPECT_EQ(sender.lines, std::vector<std::string>{"JOIN #c"});
}

TEST(OutgoingMessage, TagValuesComeBackAsTheyWereAfterAServerSplitsThem) {
    for (const std::string& value : {"plain"s, "; \\ \r\n"s, "\\s\\:"s, "trailing\\"s}) {
        const auto line = buildMessage("TAGMSG", {"#c"}, {{"+x", value}});
        ASSERT_TRUE(line) << value;
        const IrcMessage split = parseIrcMessage(*line);
        ASSERT_NE(split.tag("+x"), nullptr);
        EXPECT_EQ(*split.tag("+x"), value);
        EXPECT_EQ(split.line, "TAGMSG #c");
    }
}

}  // namespace
}  // namespace nalvo::test
