#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <fstream>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "gui/channel_list_widget.h"
#include "gui/favourite_dialogs.h"
#include "gui/favourites_widget.h"
#include "gui/live_window.h"
#include "gui/named_child.h"
#include "gui/public_chat_page.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "test_paths.h"

namespace nalvo {
namespace {

using test::namedChild;

// Answers the favourites' dialogs as a user would, and remembers what they showed.
struct ScriptedPrompts : FavouritePrompts {
    std::optional<FavouriteChannel> editFavourite(QWidget*, const QString& caption,
                                                  const FavouriteChannel& initial, bool) override {
        captions.push_back(caption);
        shown.push_back(initial);
        return answer;
    }
    std::optional<std::pair<QString, QString>> invite(QWidget*) override { return inviteAnswer; }

    std::optional<FavouriteChannel> answer;
    std::optional<std::pair<QString, QString>> inviteAnswer;
    QStringList captions;
    std::vector<FavouriteChannel> shown;
};

void saveShot(QWidget& widget, const char* name) {
    QCoreApplication::processEvents();  // layouts settle as they would on screen
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QString(NALVO_SHOT_DIR "/") + name));
}

QString cell(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

class PublicChatWindow : public ::testing::Test {
  protected:
    PublicChatWindow() {
        page.resize(1000, 640);
        page.show();
    }
    ChannelListWidget& list() { return *page.channelList(); }
    QAbstractItemModel& rows() { return *list().view()->model(); }
    void click(QWidget& parent, const char* name) {
        QTest::mouseClick(namedChild<QPushButton>(parent, name), Qt::LeftButton);
    }

    test::LiveWindow live;
    NalvoClient& client = live.client;
    ScriptedPrompts prompts;
    PublicChatPage page{client, &prompts};
};

// The whole path on a real server: the list is requested, arrives, is archived and shown,
// and the selected channel is joined.
TEST_F(PublicChatWindow, GetChannelListFillsThePageAndJoinSelectedJoins) {
    test::NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    test::RawIrcUser bob;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    for (const char* line : {"JOIN #garden", "TOPIC #garden :Plants and seeds", "JOIN #music",
                             "TOPIC #music :\x02Loud\x02 records"})
        bob.send(line);
    ASSERT_TRUE(bob.waitFor("Loud"));

    EXPECT_FALSE(namedChild<QPushButton>(list(), "getList")->isEnabled());  // not connected
    client.connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port())));
    ASSERT_TRUE(test::spinUntil([&] { return client.connection().isLoggedIn(); }));
    ASSERT_TRUE(namedChild<QPushButton>(list(), "getList")->isEnabled());

    click(list(), "getList");
    auto* label = namedChild<QLabel>(list(), "currentList");
    ASSERT_TRUE(test::spinUntil([&] { return label->text() == "Current List:  127_0_0_1.chn"; }))
        << label->text().toStdString();
    ASSERT_TRUE(test::spinUntil([&] { return rows().rowCount() == 2; }));
    EXPECT_EQ(cell(rows(), 0, 0), "#garden");
    EXPECT_EQ(cell(rows(), 0, 1), "1");
    EXPECT_EQ(cell(rows(), 0, 2), "Plants and seeds");
    EXPECT_EQ(cell(rows(), 1, 2), "Loud records");  // codes removed
    auto* gauge = namedChild<QProgressBar>(list(), "gauge");
    EXPECT_EQ(gauge->value(), gauge->maximum());
    // The server lists its own channel too; with no users counted it is filtered out.
    const int received = client.channelList().receivedCount();
    EXPECT_GE(received, 2);
    EXPECT_EQ(client.statusLine().current(),
              "Channel List Ready (2 of " + std::to_string(received) + " Channels shown).");
    EXPECT_EQ(namedChild<QListWidget>(list(), "archives")->item(0)->text(), "127_0_0_1.chn");
    saveShot(page, "channel_list_page.png");

    list().view()->selectRow(1);
    click(list(), "joinSelected");
    ASSERT_TRUE(test::spinUntil([&] { return client.conversations().findchannel("#music"); }));
    EXPECT_TRUE(bob.waitFor("JOIN :#music"));
}

// An archive of a large network's size loads into the view, and a click on a column's header
// sorts by it.
TEST_F(PublicChatWindow, LargeArchiveLoadsAndSortsByAColumn) {
    constexpr int kChannels = 60000;
    {
        std::ofstream archive(live.folder / "logs" / "big_net.chn");
        archive << kChannels << "\n";
        for (int i = 0; i < kChannels; ++i)
            archive << ChannelListing::formatEntry("#c" + std::to_string(i),
                                                   std::to_string(1 + i % 450), "topic")
                    << "\n";
    }
    page.hide();  // the archives are listed again when the page is shown
    page.show();
    auto* archives = namedChild<QListWidget>(list(), "archives");
    ASSERT_EQ(archives->count(), 1);
    archives->setCurrentRow(0);
    click(list(), "loadArchive");
    EXPECT_EQ(client.statusLine().current(), "Archived Channel List Loaded.");
    ASSERT_EQ(rows().rowCount(), kChannels);
    EXPECT_EQ(namedChild<QLabel>(list(), "currentList")->text(), "Current List: big_net.chn");

    QHeaderView* header = list().view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(cell(rows(), 0, 1),
              header->sortIndicatorOrder() == Qt::DescendingOrder ? "450" : "1");
    EXPECT_EQ(cell(rows(), kChannels - 1, 1),
              header->sortIndicatorOrder() == Qt::DescendingOrder ? "1" : "450");
}

TEST_F(PublicChatWindow, FavouritesAreAddedEditedVisitedAndRemoved) {
    page.setCurrentWidget(page.favourites());
    FavouritesWidget& favourites = *page.favourites();
    QTableWidget& table = *favourites.table();

    prompts.answer = FavouriteChannel{"garden", "Plants and seeds", "", "https://example.org/g",
                                      "/msg bob hello"};
    click(favourites, "addFavourite");
    prompts.answer = FavouriteChannel{"#music", "Records", "k3y", "", ""};
    click(favourites, "addFavourite");
    EXPECT_EQ(prompts.captions.front(), "Add Channel to Favorites List");
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(0, 0)->text(), "#garden");
    EXPECT_EQ(table.item(1, 2)->text(), "k3y");
    EXPECT_EQ(table.currentRow(), 1);  // the added row is selected
    EXPECT_FALSE(namedChild<QPushButton>(favourites, "website")->isEnabled());

    table.selectRow(0);
    EXPECT_TRUE(namedChild<QPushButton>(favourites, "website")->isEnabled());
    click(favourites, "website");
    EXPECT_EQ(live.launcher.urls, std::vector<std::string>{"https://example.org/g"});
    saveShot(page, "favourites_page.png");

    prompts.answer = FavouriteChannel{"garden", "Only plants", "", "", ""};
    click(favourites, "editFavourite");
    EXPECT_EQ(prompts.captions.back(), "Edit Favorite Channel");
    EXPECT_EQ(prompts.shown.back().commands, "/msg bob hello");
    EXPECT_EQ(table.item(0, 0)->text(), "garden");  // as typed: no "#" added when editing
    EXPECT_EQ(table.item(0, 1)->text(), "Only plants");

    table.selectRow(1);
    click(favourites, "removeFavourite");
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(client.settings().channels.favourites.size(), 1u);
}

}  // namespace
}  // namespace nalvo
