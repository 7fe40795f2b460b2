#include "core/fileserver/visitor_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nalvo::test {
namespace {

TEST(VisitorCommand, ReadsTheVerbsAsTheyAreTyped) {
    struct Case {
        std::string line;
        VisitorVerb verb;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"dir", VisitorVerb::Dir, ""},
        {"DIR", VisitorVerb::Dir, ""},
        // The chat took the CR of the line end: a CR left is the visitor's.
        {"dir\r", VisitorVerb::None, ""},
        {"ls", VisitorVerb::Ls, ""},
        {"Quit", VisitorVerb::Quit, ""},
        {"cd..", VisitorVerb::CdUp, ""},
        {"cd ..", VisitorVerb::CdUp, ""},
        {"cd   ..  ", VisitorVerb::CdUp, ""},
        {"CD Music ", VisitorVerb::Cd, "music"},
        {"cd /", VisitorVerb::Cd, "/"},
        {"get Readme.TXT", VisitorVerb::Get, "readme.txt"},
        {"getfile.zip", VisitorVerb::Get, "file.zip"},
        {"get  ", VisitorVerb::None, ""},
        {"cd ", VisitorVerb::None, ""},
        {"dir please", VisitorVerb::None, ""},
        {" dir", VisitorVerb::None, ""},
        {"", VisitorVerb::None, ""},
        {"dir\r\r", VisitorVerb::None, ""},
        {"get " + std::string(kMaxVisitorLine, 'a'), VisitorVerb::None, ""},
    };
    for (const Case& c : cases) {
        const VisitorCommand command = parseVisitorCommand(c.line);
        EXPECT_EQ(command.verb, c.verb) << c.line;
        EXPECT_EQ(command.name, c.name) << c.line;
    }
}

}  // namespace
}  // namespace nalvo::test
