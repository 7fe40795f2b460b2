#include "gui/settings_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include "core/app/program_folder.h"
#include "gui/deferred_page.h"
#include "gui/live_window.h"
#include "gui/named_child.h"
#include "test_paths.h"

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
    EXPECT_EQ(tabs, (QStringList{"Connect", "Messages", "Sounds", "Aliases", "DCC", "Notify",
                                 "Ignore", "Themes", "Scripting", "File Server", "Import",
                                 "Menu Mods", "Desktop", "Connection"}));

    QTest::keyClicks(namedChild<QLineEdit>(*pages, "quitText"), "bye");
    EXPECT_EQ(live.client.settings().messages.quit, "bye");
    // Not connected: the away switch only changes; the login tells the server.
    namedChild<QCheckBox>(*pages, "away")->click();
    EXPECT_TRUE(live.client.settings().messages.isAway);

    live.client.aliases().add("/bye /leave");
    EXPECT_EQ(namedChild<QPlainTextEdit>(*pages, "aliasBox")->toPlainText(), "/bye /leave");
}

// Hidden pages are made when first shown, or in the background one per pass of the event
// loop, and never twice.
TEST(SettingsPages, HiddenPagesAreMadeWhenShownOrInTheBackground) {
    QTabWidget tabs;
    int made = 0;
    auto factory = [&made] {
        ++made;
        return new QLabel("page");
    };
    auto* first = new DeferredPage(factory);
    auto* second = new DeferredPage(factory);
    tabs.addTab(first, "First");
    tabs.addTab(second, "Second");
    EXPECT_EQ(made, 0);
    tabs.show();
    EXPECT_TRUE(first->built());
    EXPECT_FALSE(second->built());
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(second->built());
    second->build();
    EXPECT_EQ(made, 2);
    EXPECT_NE(second->findChild<QLabel*>(), nullptr);
}

TEST(SettingsPages, WindowMakesItsOtherPagesAfterItOpens) {
    TempFolder home;
    ASSERT_TRUE(prepareProgramFolder(home.path(), NALVO_DATA_DIR).ok());
    QtPlatform platform;
    NalvoClient client(platform.platform(), home.path());
    client.startUp();
    MainWindow window(client, platform);
    auto* pages = window.findChild<SettingsPages*>();
    ASSERT_NE(pages, nullptr);
    // Only the page on screen is made with the window.
    EXPECT_NE(pages->findChild<QWidget*>("connect"), nullptr);
    EXPECT_EQ(pages->findChild<QWidget*>("quitText"), nullptr);
    window.show();
    QTRY_VERIFY(pages->findChild<QWidget*>("quitText") != nullptr);
    QTRY_VERIFY(pages->findChild<QWidget*>("aliasBox") != nullptr);
}

}  // namespace
}  // namespace nalvo::test
