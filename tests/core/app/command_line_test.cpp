#include <gtest/gtest.h>

#include "core/app/command_line.h"

namespace nalvo {
namespace {

TEST(CommandLine, ReadsHomeUrlHelpAndVersion) {
    const CommandLine all = parseCommandLine({"--home", "/tmp/n", "ircs://irc.example.net/chan"});
    EXPECT_TRUE(all.error.empty());
    EXPECT_EQ(all.home, "/tmp/n");
    ASSERT_TRUE(all.url);
    EXPECT_TRUE(all.url->tls);
    EXPECT_EQ(all.url->channel, "#chan");

    EXPECT_EQ(parseCommandLine({"--home=/x"}).home, "/x");
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"-v"}).version);
    EXPECT_FALSE(parseCommandLine({}).url);
}

TEST(CommandLine, ExplainsWhatItCannotUse) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--home"}, {"--home="}, {"--colour"}, {"http://example.net"}, {"irc://a", "irc://b"}})
        EXPECT_FALSE(parseCommandLine(args).error.empty()) << args[0];
}

}  // namespace
}  // namespace nalvo
