#include <gtest/gtest.h>

#include "core/net/irc_url.h"

namespace nalvo {
namespace {

TEST(IrcUrl, ReadsHostPortSecurityAndChannel) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        bool tls;
        const char* channel;
    } cases[] = {
        {"irc://irc.example.net", "irc.example.net", 6667, false, ""},
        {"IRC://irc.example.net/", "irc.example.net", 6667, false, ""},
        {"irc://127.0.0.1:7000/nalvo", "127.0.0.1", 7000, false, "#nalvo"},
        {"ircs://irc.example.net/#chan", "irc.example.net", 6697, true, "#chan"},
        {"ircs://irc.example.net:7070/%23chan,needkey", "irc.example.net", 7070, true, "#chan"},
        {"irc://irc.example.net/&local", "irc.example.net", 6667, false, "&local"},
        {"irc://[::1]:6667/#c", "::1", 6667, false, "#c"},
        {"ircs://[2001:db8::7]/x", "2001:db8::7", 6697, true, "#x"},
        {"irc://[::ffff:127.0.0.1]:7000", "::ffff:127.0.0.1", 7000, false, ""},
    };
    for (const Case& c : cases) {
        const auto url = parseIrcUrl(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->tls, c.tls) << c.text;
        EXPECT_EQ(url->channel, c.channel) << c.text;
    }
}

TEST(IrcUrl, KnowsWhetherTheAddressNamedItsPort) {
    EXPECT_FALSE(parseIrcUrl("ircs://irc.example.net/#chan")->portGiven);
    EXPECT_TRUE(parseIrcUrl("irc://irc.example.net:6667/#chan")->portGiven);
    EXPECT_FALSE(parseServerAddress("irc.example.net")->portGiven);
    EXPECT_TRUE(parseServerAddress("irc.example.net:+6697")->portGiven);
}

TEST(IrcUrl, RefusesWhatIsNotAServerAddress) {
    for (const char* text :
         {"http://example.net", "irc://", "irc://host:", "irc://host:0", "irc://host:65536",
          "irc://host:66x", "irc://bad host", "irc://host/%0D%0AQUIT", "irc://host/a%20b",
          "irc://host/%00x", "irc://[::1", "irc://[]:6667", "irc://[::1]x", "irc://[::g]",
          "irc://[::1]:", "irc://::1:6667"})
        EXPECT_FALSE(parseIrcUrl(text)) << text;
}

TEST(IrcUrl, TypedServerAddresses) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        std::uint16_t port;
        bool tls;
    };
    const Case cases[] = {
        {"irc.example.net", "irc.example.net", 6667, false},
        {" 127.0.0.1:7000 ", "127.0.0.1", 7000, false},
        {"irc.example.net:+6697", "irc.example.net", 6697, true},
        {"[::1]:+7000", "::1", 7000, true},
        {"[::1]", "::1", 6667, false},
        {"ircs://irc.example.net", "irc.example.net", 6697, true},
        {"", nullptr, 0, false},
        {"host:", nullptr, 0, false},
        {"host:0", nullptr, 0, false},
        {"host:+", nullptr, 0, false},
        {"host:70000", nullptr, 0, false},
        {"two words", nullptr, 0, false},
        {"host\r\nQUIT", nullptr, 0, false},
        {"[::1]x", nullptr, 0, false},
        {"::1", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        const auto url = parseServerAddress(c.text);
        if (!c.host) {
            EXPECT_FALSE(url) << c.text;
            continue;
        }
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->tls, c.tls) << c.text;
    }
}

}  // namespace
}  // namespace nalvo
