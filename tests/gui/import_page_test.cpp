#include "gui/import_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "gui/connect_page.h"
#include "gui/live_window.h"
#include "gui/named_child.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "gui/settings_pages.h"
#include "integration/spin_loop.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

const std::filesystem::path kFixtures = NALVO_IMPORT_FIXTURES;

void saveShot(QWidget& widget, const char* name) {
    QCoreApplication::processEvents();  // layouts settle as they would on screen
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QString(NALVO_SHOT_DIR "/") + name));
}

// A HexChat network list far longer than anyone keeps, so that reading it takes a while.
void writeLongServlist(const std::filesystem::path& folder, int networks) {
    std::string text = "v=2.16.1\n\n";
    for (int i = 0; i < networks; ++i) {
        const std::string n = std::to_string(i);
        text += "N=Net" + n + "\nF=19\nS=irc" + n + ".example.net/6667\nJ=#c" + n + "\n\n";
    }
    writeBytes(folder / "servlist.conf", text);
}

class ImportPageTest : public ::testing::Test {
  protected:
    ImportPageTest() {
        m_watch = tree.changed.connect([this] { ++changes; });
        page.resize(700, 300);
        page.show();
        namedChild<QComboBox>(page, "client")->setCurrentText("HexChat");
    }
    void importFrom(const std::filesystem::path& folder) {
        namedChild<QLineEdit>(page, "folder")->setText(QString::fromStdString(folder.string()));
        QTest::mouseClick(button("import"), Qt::LeftButton);
    }
    QPushButton* button(const char* name) { return namedChild<QPushButton>(page, name); }
    QString result() { return namedChild<QLabel>(page, "result")->text(); }
    bool done() { return !button("cancelImport")->isEnabled(); }
    bool imported() { return tree.root().children.back()->text == "Imported HexChat"; }

    ServerTree tree;
    Settings settings;
    int changes = 0;
    ImportPage page{tree, settings};

  private:
    Signal<>::Connection m_watch;
};

TEST_F(ImportPageTest, ReportsWhatItFound) {
    TempFolder empty;
    importFrom(empty.path());
    ASSERT_TRUE(spinUntil([this] { return done(); }));
    EXPECT_EQ(result(), "Cannot find settings in this Folder");
    EXPECT_EQ(namedChild<QProgressBar>(page, "progress")->value(), 0);

    importFrom(kFixtures / "hexchat");
    ASSERT_TRUE(spinUntil([this] { return done(); }));
    EXPECT_EQ(result(),
              "Successfully Imported\nImported 3 servers, 3 nicknames, 4 auto-join channels and 0 "
              "notify entries. Skipped 2: line (not understood): 1; network (no server): No "
              "Servers Here.");
    EXPECT_FALSE(button("import")->isEnabled());
    EXPECT_TRUE(imported());
}

// The files are read while the window goes on: the click returns at once with Cancel offered
// and the lists untouched; the servers arrive later, as one change of the list.
TEST_F(ImportPageTest, ReadsOffTheWindowsThreadAndAddsEverythingInOneStep) {
    TempFolder folder;
    writeLongServlist(folder.path(), 2000);
    importFrom(folder.path());
    EXPECT_FALSE(imported());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(button("cancelImport")->isEnabled());
    EXPECT_FALSE(button("import")->isEnabled());
    EXPECT_TRUE(result().startsWith("Reading..."));

    ASSERT_TRUE(spinUntil([this] { return done(); }));
    EXPECT_TRUE(imported());
    EXPECT_EQ(tree.root().children.back()->children.size(), 2000u);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(result().contains("Imported 2000 servers")) << result().toStdString();
}

TEST_F(ImportPageTest, CancelLeavesTheSettingsAsTheyWere) {
    TempFolder folder;
    writeLongServlist(folder.path(), 2000);
    writeBytes(folder / "hexchat.conf", "irc_nick1 = cancelled\nirc_real_name = Not Me\n");
    const std::string before = tree.saveText();
    importFrom(folder.path());
    QTest::mouseClick(button("cancelImport"), Qt::LeftButton);
    EXPECT_EQ(result(), "Import cancelled: nothing was changed.");
    spinFor(300);  // whatever the reading had found is not handed over later
    EXPECT_EQ(tree.saveText(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(settings.user.nicks.empty());
    EXPECT_TRUE(settings.user.name.empty());
    EXPECT_TRUE(button("import")->isEnabled());
}

// Closing the window (Ctrl+Q) while a large file is read stops the reading instead of waiting
// for it or leaving it running on.
TEST(ImportPageClosing, ClosingThePageDuringAReadingStopsIt) {
    TempFolder folder;
    writeLongServlist(folder.path(), 200000);
    ServerTree tree;
    Settings settings;
    {
        ImportPage page(tree, settings);
        namedChild<QComboBox>(page, "client")->setCurrentText("HexChat");
        namedChild<QLineEdit>(page, "folder")
            ->setText(QString::fromStdString(folder.path().string()));
        QTest::mouseClick(namedChild<QPushButton>(page, "import"), Qt::LeftButton);
    }
    spinFor(50);
    EXPECT_EQ(tree.root().children.size(), 1u);
}

// As a user would: HexChat's network list imported from the window's Import page; the Connect
// page shows the new identity and the networks at once, a TLS network with its "+" port.
TEST(ImportWindow, TheConnectPageShowsWhatWasImported) {
    LiveWindow live;
    live.window->resize(1000, 700);
    live.window->show();
    auto* pages = live.window->findChild<SettingsPages*>();
    ASSERT_NE(pages, nullptr);
    auto* importPage = pages->findChild<ImportPage*>();
    auto* connectPage = pages->findChild<ConnectPage*>();
    ASSERT_NE(importPage, nullptr);
    ASSERT_NE(connectPage, nullptr);
    pages->setCurrentIndex(
        pages->indexOf(importPage->parentWidget()->parentWidget()->parentWidget()));
    namedChild<QComboBox>(*importPage, "client")->setCurrentText("HexChat");
    namedChild<QLineEdit>(*importPage, "folder")
        ->setText(QString::fromStdString((kFixtures / "hexchat_default").string()));
    QTest::mouseClick(namedChild<QPushButton>(*importPage, "import"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] { return !namedChild<QPushButton>(*importPage, "cancelImport")->isEnabled(); }));
    EXPECT_TRUE(namedChild<QLabel>(*importPage, "result")->text().contains("Imported 14 servers"));
    saveShot(*live.window, "import_page.png");

    pages->setCurrentIndex(0);
    EXPECT_EQ(namedChild<QLineEdit>(*connectPage, "realName")->text(), "New Comer");
    EXPECT_EQ(namedChild<QLineEdit>(*connectPage, "identd")->text(), "newcomer");
    auto* nicks = namedChild<QListWidget>(*connectPage, "nicknames");
    ASSERT_GE(nicks->count(), 3);
    EXPECT_EQ(nicks->item(nicks->count() - 3)->text(), "newcomer");

    ServerTree& tree = live.client.serverTree();
    const ServerNode& folder = *tree.root().children.back();
    ASSERT_EQ(folder.text, "Imported HexChat");
    const auto esper = std::find_if(folder.children.begin(), folder.children.end(),
                                    [](const auto& node) { return node->text == "EsperNet"; });
    ASSERT_NE(esper, folder.children.end());
    EXPECT_EQ(tree.record(**esper).ports, "+6697");
    // Not connected, the first nickname brought is the one in use, as after a restart.
    EXPECT_EQ(namedChild<QLabel>(*connectPage, "nickLabel")->text(), "Your Nickname is: newcomer");
    connectPage->serverList()->treeView()->selectNode(**esper);
    saveShot(*live.window, "connect_page_after_import.png");
}

// The notify nicks an import brings join the running list: the Notify page shows them and
// saving at exit keeps them.
TEST(ImportWindow, ImportedNotifyNicksAreShownAndSaved) {
    LiveWindow live;
    live.client.notifyList().append("already");
    auto* pages = live.window->findChild<SettingsPages*>();
    ASSERT_NE(pages, nullptr);
    auto* importPage = pages->findChild<ImportPage*>();
    ASSERT_NE(importPage, nullptr);
    namedChild<QComboBox>(*importPage, "client")->setCurrentText("Mirc 5.02");
    namedChild<QLineEdit>(*importPage, "folder")
        ->setText(QString::fromStdString((kFixtures / "mirc").string()));
    QTest::mouseClick(namedChild<QPushButton>(*importPage, "import"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] { return !namedChild<QPushButton>(*importPage, "cancelImport")->isEnabled(); }));

    QTreeWidget* rows = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (rows = pages->findChild<QTreeWidget*>("notifyRows")); }));
    ASSERT_TRUE(spinUntil([&] { return rows->topLevelItemCount() == 3; }));
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "already");
    EXPECT_EQ(rows->topLevelItem(1)->text(0), "friend1");
    EXPECT_EQ(rows->topLevelItem(2)->text(0), "friend2");
    live.client.shutDown();
    std::ifstream saved(live.client.settingsPath());
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find("already,friend1,friend2"), std::string::npos);
}

}  // namespace
}  // namespace nalvo::test
