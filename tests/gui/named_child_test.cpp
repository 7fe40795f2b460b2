#include "gui/named_child.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace nalvo::test {
namespace {

TEST(NamedChild, FindsTheChildOrStopsTheTestNamingWhatIsMissing) {
    QWidget parent;
    auto* nick = new QLineEdit(&parent);
    nick->setObjectName("nick");
    EXPECT_EQ(namedChild<QLineEdit>(parent, "nick"), nick);

    struct Case {
        std::function<void()> look;
        const char* message;
    };
    const Case cases[] = {
        {[&] { namedChild<QLineEdit>(parent, "name"); }, "no child \"name\" of type QLineEdit"},
        {[&] { namedChild<QPushButton>(parent, "nick"); }, "no child \"nick\" of type QPushButton"},
    };
    for (const Case& c : cases) {
        try {
            c.look();
            ADD_FAILURE() << "found " << c.message;
        } catch (const MissingChild& missing) {
            EXPECT_STREQ(missing.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace nalvo::test
