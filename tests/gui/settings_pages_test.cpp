#include "gui/settings_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include "gui/live_window.h"
#include "gui/named_child.h"

namespace nalvo::test {
namespace {

// The settings section of the real window holds its pages in order, each bound to the
// client's own records.
TEST(SettingsPages, PagesInOrderOverTheClientsRecords) {
    LiveWindow live;
    auto* pages = live.window->findChild<SettingsPages*>();
    ASSERT_NE(pages, nullptr);
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs.append(pages->tabText(i));
    EXPECT_EQ(tabs,
              (QStringList{"Connect", "Messages", "Sounds", "Aliases", "DCC", "Notify", "Ignore",
                           "Themes", "Scripting", "File Server", "Import", "Connection"}));

    QTest::keyClicks(namedChild<QLineEdit>(*pages, "quitText"), "bye");
    EXPECT_EQ(live.client.settings().messages.quit, "bye");
    // Not connected: the away switch only changes; the login tells the server.
    namedChild<QCheckBox>(*pages, "away")->click();
    EXPECT_TRUE(live.client.settings().messages.isAway);

    live.client.aliases().add("/bye /leave");
    EXPECT_EQ(namedChild<QPlainTextEdit>(*pages, "aliasBox")->toPlainText(), "/bye /leave");
}

}  // namespace
}  // namespace nalvo::test
