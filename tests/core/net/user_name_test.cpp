#include <gtest/gtest.h>

#include "core/net/user_name.h"

namespace nalvo {
namespace {

TEST(IrcUserName, ReducesTheEmailSettingToANameServersAccept) {
    const struct {
        const char* email;
        const char* nick;
        const char* user;
    } cases[] = {
        {"bob", "alpha", "bob"},
        {"bob@example.net", "alpha", "bob"},
        {"  bob@example.net  ", "alpha", "bob"},
        {"Bob Smith <bob@example.net>", "alpha", "Bob"},  // first word only
        {"bob@example.net extra words", "alpha", "bob"},
        {"\tbob@a@b", "alpha", "bob"},
        {"bob.smith@example.net", "alpha", "bob.smith"},
        {"a.b.c.d", "alpha", "a.b.cd"},       // at most two dots
        {"~bob", "alpha", "bob"},             // the server adds "~" itself
        {"-.bob", "alpha", "bob"},            // a letter or digit first
        {"b\xc3\xb6rje!#", "alpha", "brje"},  // ASCII only
        {"b_o-b", "alpha", "b_o-b"},
        {"averylongusername@example.net", "alpha", "averylongu"},
        {"abcdefghi.x", "alpha", "abcdefghi"},  // a cut that would end in a dot
        {"bob.", "alpha", "bob"},
        // Nothing usable: the nickname stands in, reduced the same way.
        {"", "alpha", "alpha"},
        {"   ", "alpha", "alpha"},
        {"@example.net", "alpha", "alpha"},
        {"\xc3\xa9\xc3\xa9@x", "[Alpha]", "Alpha"},
        {"", "^|^", "user"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ircUserName(c.email, c.nick), c.user) << '"' << c.email << '"';
}

}  // namespace
}  // namespace nalvo
