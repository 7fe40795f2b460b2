#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui/file_chooser.h"
#include "gui/files_page.h"
#include "gui/named_child.h"
#include "gui/transfer_list.h"
#include "scenarios/dcc_files_fixture.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// Answers the file dialog with a file of the test's.
class ScriptedChooser : public FileChooser {
  public:
    std::optional<QString> openFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return answer;
    }
    std::optional<QString> answer;
};

class FilesPageTest : public DccFilesScenario {
  protected:
    FilesPageTest() : page(transfers(), settings(), chooser, fakes.time) { page.resize(900, 330); }

    QWidget* receivingTab() { return page.tabs()->widget(1); }
    QWidget* sendingTab() { return page.tabs()->widget(0); }
    QStringList shownRow(TransferList* list, int index) {
        fakes.time.advance(TransferList::kRefreshMs);  // progress is drawn a few times a second
        QStringList texts;
        QTreeWidgetItem* item = list->topLevelItem(index);
        for (int column = 0; item && column < list->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }

    ScriptedChooser chooser;
    FilesPage page;
};

TEST_F(FilesPageTest, ATransferInProgressShowsItsColumnsAndProgress) {
    fromBob("DCC SEND \"holiday photos.zip\" 2130706433 1060 250000");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed(pattern(100000));
    const QStringList row = shownRow(page.receivingList(), 0);
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row[0], "bob");
    EXPECT_EQ(row[1], QString::fromStdString(receiveFolder().string() + "/holiday photos.zip"));
    EXPECT_EQ(row[2], "40%");
    EXPECT_EQ(row[3], "250 KB");
    EXPECT_EQ(row[4], "100 KB");
    EXPECT_EQ(row[6], "Receiving...");

    // An offer of the user's waiting on the other tab.
    writeFile(folder() / "out" / "notes.txt", "hello");
    chooser.answer = QString::fromStdString((folder() / "out" / "notes.txt").string());
    namedChild<QLineEdit>(*sendingTab(), "sendTo")->setText("carol");
    namedChild<QPushButton>(*sendingTab(), "sendFile")->click();
    const QStringList sending = shownRow(page.sendingList(), 0);
    ASSERT_EQ(sending.size(), 7);
    EXPECT_EQ(sending[0], "carol");
    EXPECT_EQ(sending[6], "Looking...240 sec. to Timeout");

    page.tabs()->setCurrentIndex(1);
    page.show();
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/files_page.png")));
}

TEST_F(FilesPageTest, TheButtonsOpenRemoveAndFilter) {
    fromBob("DCC SEND done.txt 2130706433 1060 3");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed("abc");
    bob->closeFromPeer();
    fakes.time.advanceSeconds(10);
    fromBob("DCC SEND broken.txt 2130706433 1061 3");
    fakes.sockets.lastStream()->failConnection();
    ASSERT_EQ(shownRow(page.receivingList(), 0).value(6), "Done.");

    page.receivingList()->topLevelItem(0)->setSelected(true);
    namedChild<QPushButton>(*receivingTab(), "openFile")->click();
    namedChild<QPushButton>(*receivingTab(), "openFolder")->click();
    EXPECT_EQ(fakes.launcher.documents,
              (std::vector<std::string>{(receiveFolder() / "done.txt").string(),
                                        receiveFolder().string()}));

    namedChild<QPushButton>(*receivingTab(), "removeDead")->click();
    EXPECT_EQ(page.receivingList()->topLevelItemCount(), 0);

    auto* filters = namedChild<QPushButton>(*receivingTab(), "showFilters");
    auto* panel = namedChild<QWidget>(*receivingTab(), "filterPanel");
    page.tabs()->setCurrentIndex(1);
    page.show();
    EXPECT_FALSE(panel->isVisible());
    filters->click();
    EXPECT_TRUE(panel->isVisible());
    namedChild<QPlainTextEdit>(*receivingTab(), "filterList")
        ->setPlainText("*.wav /tmp\n\n*.mid /x");
    EXPECT_EQ(settings().filters.lines, (std::vector<std::string>{"*.wav /tmp", "*.mid /x"}));
}

// A 10 GiB file at megabytes a second: sizes and rate read at a glance, nothing cut at the
// default widths, the exact byte counts in the tooltips.
TEST_F(FilesPageTest, ALargeTransferShowsReadableSizesAndRate) {
    fromBob("DCC SEND big.iso 2130706433 1060 10737418240");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed(pattern(2500000));  // in the first second
    TransferList* list = page.receivingList();
    const QStringList row = shownRow(list, 0);
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row[3], "10.7 GB");
    EXPECT_EQ(row[4], "2.5 MB");
    EXPECT_EQ(row[5], "2.5 MB/s");
    EXPECT_EQ(list->headerItem()->text(5), "K/sec.");
    QTreeWidgetItem* item = list->topLevelItem(0);
    EXPECT_EQ(item->toolTip(3), "10737418240 bytes");
    EXPECT_EQ(item->toolTip(4), "2500000 bytes");
    const QFontMetrics metrics(list->font());
    for (int column : {3, 4, 5})
        EXPECT_LT(metrics.horizontalAdvance(row[column]) + 2 * metrics.averageCharWidth(),
                  list->columnWidth(column))
            << column;
}

}  // namespace
}  // namespace nalvo::test
