#include "gui/ban_list_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/qt_prompts.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Answers the modal window once it shows: selects the given rows, then presses the button.
void answerWhenShown(std::vector<int> rows, const char* button) {
    QTimer::singleShot(0, [rows = std::move(rows), button] {
        auto* window = qobject_cast<BanListWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("banMasks"));
        for (int row : rows)
            list->item(row)->setSelected(true);
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    });
}

TEST(BanListWindowTest, ListsTheMasksAndReturnsTheSelectedOnesOnUnBan) {
    QtPrompts prompts;
    const Strings masks = {"*!*@a.example", "bad!*@*", "*!*@c.example"};
    answerWhenShown({2, 0}, "unban");
    EXPECT_EQ(prompts.banList("#x", masks), (Strings{"*!*@a.example", "*!*@c.example"}));

    answerWhenShown({1}, "close");
    EXPECT_EQ(prompts.banList("#x", masks), Strings{});
}

TEST(BanListWindowTest, AWindowWhoseParentClosesAnswersNothing) {
    auto* parent = new QWidget;
    QtPrompts prompts(parent);
    QTimer::singleShot(0, [parent] { delete parent; });
    EXPECT_EQ(prompts.banList("#x", {"*!*@a.example"}), Strings{});
}

TEST(BanListWindowTest, CaptionNamesTheChannelAndUnBanWaitsForASelection) {
    BanListWindow window;
    window.fill("#x", {"one"});
    window.fill("#chan", {"*!*@a.example", "*!*@b.example"});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ban List for #chan"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("banMasks"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("*!*@a.example"));
    auto* unban = window.findChild<QPushButton*>(QStringLiteral("unban"));
    EXPECT_FALSE(unban->isEnabled());
    list->item(1)->setSelected(true);
    EXPECT_TRUE(unban->isEnabled());
}

}  // namespace
}  // namespace nalvo::test
