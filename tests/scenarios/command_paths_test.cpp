#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

// Paths typed with "/text" and "/run" that are not absolute lie below the program folder,
// wherever the program was started from.
class CommandPathsTest : public ChatScenario {
  protected:
    CommandPathsTest() {
        std::filesystem::create_directories(folder() / "texts");
        std::ofstream(folder() / "texts" / "hello.txt") << "hello from a file\n";
    }
    void typeIn(const std::string& line) {
        client->typed().sendtyped(*channel, channel->classCode, line);
    }
};

TEST_F(CommandPathsTest, RelativePathsAreTakenFromTheProgramFolder) {
    const std::string home = folder().string();
    const struct {
        std::string typed;
        std::string opened;  // what "/run" hands to the desktop; empty for "/text"
        Strings sent;
    } cases[] = {
        {"/text texts/hello.txt", "", {"PRIVMSG #c :hello from a file"}},
        {"/text " + home + "/texts/hello.txt", "", {"PRIVMSG #c :hello from a file"}},
        {"/text hello.txt", "", {}},
        {"/run texts/hello.txt", home + "/texts/hello.txt", {}},
        {"/run readme.txt", home + "/readme.txt", {}},
        {"/run /usr/share/doc", "/usr/share/doc", {}},
        {"/run http://www.example.net/", "http://www.example.net/", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fakes.launcher.documents.clear();
        typeIn(c.typed);
        EXPECT_EQ(sentLines(), c.sent);
        if (c.opened.empty()) {
            EXPECT_TRUE(fakes.launcher.documents.empty());
        } else {
            EXPECT_EQ(fakes.launcher.documents, Strings{c.opened});
            // The notice names the path as it was typed.
            EXPECT_EQ(lastLine(*channel), "-- Opening " + c.typed.substr(5) + "...");
        }
    }
}

}  // namespace
}  // namespace nalvo::test
