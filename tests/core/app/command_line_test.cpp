#include <gtest/gtest.h>

#include "core/app/command_line.h"

namespace nalvo {
namespace {

TEST(CommandLine, ReadsHomeUrlHelpAndVersion) {
    const CommandLine all = parseCommandLine({"--home", "/tmp/n", "ircs://irc.example.net/chan"});
    EXPECT_TRUE(all.error.empty());
    EXPECT_EQ(all.home, "/tmp/n");
    ASSERT_EQ(all.urls.size(), 1u);
    EXPECT_TRUE(all.urls[0].tls);
    EXPECT_EQ(all.urls[0].channel, "#chan");
    const CommandLine two = parseCommandLine({"irc://a.example/x", "ircs://b.example"});
    ASSERT_EQ(two.urls.size(), 2u);
    EXPECT_EQ(two.urls[1].host, "b.example");

    EXPECT_EQ(parseCommandLine({"--home=/x"}).home, "/x");
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"-v"}).version);
    EXPECT_TRUE(parseCommandLine({}).urls.empty());
}

TEST(CommandLine, ExplainsWhatItCannotUse) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--home"},
                                               {"--home="},
                                               {"--colour"},
                                               {"http://example.net"},
                                               {"irc://a", "http://b"}})
        EXPECT_FALSE(parseCommandLine(args).error.empty()) << args[0];
}

}  // namespace
}  // namespace nalvo
