#include "gui/dcc_page.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "core/settings/settings.h"
#include "gui/named_child.h"

namespace nalvo::test {
namespace {

struct ChoiceRow {
    const char* group;
    int& (*stored)(Settings&);
};
const ChoiceRow kChoices[] = {
    {"chatInboundAction", [](Settings& s) -> int& { return s.dcc.chatInboundAction; }},
    {"fileInboundAction", [](Settings& s) -> int& { return s.dcc.fileInboundAction; }},
};

TEST(DccPage, EveryControlShowsAndEditsItsSetting) {
    Settings settings = defaultSettings("/prog");
    DccPage page(settings, "/prog");
    page.resize(640, 520);
    page.show();
    for (const ChoiceRow& row : kChoices) {
        SCOPED_TRACE(row.group);
        auto* group = namedChild<QButtonGroup>(page, row.group);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->buttons().size(), 3);
        EXPECT_EQ(group->checkedId(), row.stored(settings));  // the default
        group->button(2)->click();
        EXPECT_EQ(row.stored(settings), 2);
        // A record changed while the page was hidden is shown afresh.
        page.hide();
        row.stored(settings) = 1;
        page.show();
        EXPECT_TRUE(group->button(1)->isChecked());
    }
    EXPECT_EQ(namedChild<QButtonGroup>(page, "chatInboundAction")->button(0)->text(), "Ignore it");

    auto* folder = namedChild<QLineEdit>(page, "fileSaveFolder");
    EXPECT_EQ(folder->placeholderText(), "/prog/Received Files/");
    QTest::keyClicks(folder, "/tmp/in/");
    EXPECT_EQ(settings.dcc.fileSaveFolder, "/tmp/in/");

    auto* passive = namedChild<QCheckBox>(page, "passiveOffers");
    EXPECT_FALSE(passive->isChecked());
    passive->click();
    EXPECT_TRUE(settings.dcc.passiveOffers);
}

}  // namespace
}  // namespace nalvo::test
