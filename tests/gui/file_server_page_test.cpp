#include "gui/file_server_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "gui/file_server_status.h"
#include "gui/files_page.h"
#include "gui/live_window.h"
#include "gui/named_child.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

TEST(FileServerPage, ControlsEditTheSettingsAndTheSwitchesReachTheServer) {
    LiveWindow live;
    FileServerPage page(live.client.fileServer(), live.client.settings());
    page.resize(900, 560);
    page.show();
    Settings::FileServer& config = live.client.settings().fileServer;

    auto* trigger = namedChild<QLineEdit>(page, "fileServerTrigger");
    EXPECT_EQ(trigger->text(), "!FileServe");
    trigger->clear();
    QTest::keyClicks(trigger, "!files");
    EXPECT_EQ(config.trigger, "!files");
    EXPECT_EQ(namedChild<QLineEdit>(page, "fileServerRoot")->text().toStdString(), config.root);

    auto* users = namedChild<QSpinBox>(page, "fileServerMaxUsers");
    EXPECT_EQ(users->value(), 3);
    EXPECT_EQ(users->minimum(), 1);
    users->setValue(5);
    EXPECT_EQ(config.maxUsers, 5);
    auto* delay = namedChild<QSpinBox>(page, "fileServerTimedDelay");
    EXPECT_EQ(delay->maximum(), 120);
    namedChild<QCheckBox>(page, "fileServerRatioOn")->click();
    EXPECT_TRUE(config.ratioActive);
    namedChild<QCheckBox>(page, "fileServerTimedOn")->click();
    EXPECT_TRUE(config.messageTimedOn);

    // The switch is the server's own: off at start, shown as it goes.
    auto* off = namedChild<QRadioButton>(page, "fileServerOff");
    EXPECT_TRUE(off->isChecked());
    namedChild<QRadioButton>(page, "fileServerOn")->click();
    EXPECT_TRUE(live.client.fileServer().isOn());
    EXPECT_EQ(live.client.statusLine().current(), "FileServer is On.");
    EXPECT_EQ(namedChild<QLabel>(page, "fileServerStatistic2")->text(), "Slots Used: 0");
    live.client.fileServer().setOn(false);
    EXPECT_TRUE(off->isChecked());

    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/file_server_page.png")));
}

// The "Files" page of the real window has a tab with the server's state.
TEST(FileServerStatus, TheFilesPageShowsWhetherTheServerIsOn) {
    LiveWindow live;
    auto* files = live.window->findChild<FilesPage*>();
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->tabs()->count(), 3);
    EXPECT_EQ(files->tabs()->tabText(2), "File Server");
    auto* state = namedChild<QLabel>(*files, "fileServerState");
    EXPECT_EQ(state->text(), "The file server is off.");
    live.client.fileServer().setOn(true);
    EXPECT_EQ(state->text(), "The file server is on.");
    EXPECT_EQ(namedChild<QLabel>(*files, "fileServerSentToday")->text(), "Files sent today: 0");
}

}  // namespace
}  // namespace nalvo::test
