/*
 * Drives the notify and ignore settings pages through real Qt widgets found by object name, while
 * the core lists behind them are fed directly with replies, whois answers, new entries and fake
 * time. Each test checks that rows, online marks, column widths and button states follow the list.
 * It also checks that the page's switches and fields write back into the stored settings struct
 * the list was built on. Screenshots of each page are saved into the shot folder along the way.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "core/settings/flood_guard.h"
#include "core/settings/ignore_list.h"
#include "core/settings/network_question.h"
#include "core/settings/notify_editor.h"
#include "core/settings/notify_list.h"
#include "core/settings/notify_watch.h"
#include "fakes/fake_time.h"
#include "fakes/recording_prompts.h"
#include "fakes/recording_session.h"
#include "gui/ignore_page.h"
#include "gui/named_child.h"
#include "gui/notify_page.h"
#include "qt/qt_text_measurer.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Clicks the centre of the item's rect, which is in viewport coordinates. A missing row fails the
// assertion and returns from this helper only, so the calling test goes on.
void clickRow(QTreeWidget* rows, int row) {
    QTreeWidgetItem* item = rows->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(item).center());
}

TEST(NotifyPageTest, RowsMarksSwitchesAndButtonsFollowTheList) {
    // The list reads and writes this struct. The click on showAddress below turns "11111111" into
    // "01111111", so its first character follows that switch; notifies is the comma list that
    // store() rewrites.
    Settings::Notify stored{"11111111", "bob,carol"};
    RecordingSession session;
    RecordingPrompts prompts;
    Strings asked;
    const auto none = [](const std::string&) {};
    const auto neither = [](const std::string&, const std::string&) {};
    NotifyList list({stored});
    // The watch names Libera as its network; isonReply below marks carol online through it, and
    // the row shows that as its UserRole flag.
    NotifyWatch watch({list, kFirstNetwork, session, [] { return std::string("Libera"); }, neither,
                       neither, none});
    NetworkQuestion question({prompts, [] { return Strings{"Libera"}; }});
    // Only the second action callback records, and the private chat button reaches it. The last
    // one routes network questions to NetworkQuestion, so prompts.textAnswers answers them.
    NotifyEditor editor({list, prompts, [](NetworkId, const std::string&) {},
                         [&](NetworkId, const std::string& n) { asked.push_back("private " + n); },
                         [](NetworkId, const std::string&) {},
                         [&](const std::string& nick, const std::string& network) {
                             return question.ask(nick, network);
                         }});
    QtTextMeasurer measurer;
    // Loading before the page is built lets it start from the two stored users: bob at row 0,
    // carol at row 1.
    list.load();
    NotifyPage page(list, editor, measurer);
    page.resize(900, 320);
    page.show();
    auto* rows = namedChild<QTreeWidget>(page, "notifyRows");
    auto* privateChat = namedChild<QPushButton>(page, "requestPrivateChat");

    watch.isonReply("carol");
    list.fillWhois(kFirstNetwork, "carol", "Carol Jones", "~cj@example.org", "irc.example.net",
                   "12 secs.", "#nalvo @#ops");
    list.fillAnswer(kFirstNetwork, "carol", NotifyColumn::Version, "NalvoIRC v2.10b3");
    // No page call comes between the list updates and these checks: the page follows the list by
    // itself.
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(1)->text(2), "~cj@example.org");
    EXPECT_FALSE(rows->topLevelItem(0)->data(0, Qt::UserRole).toBool());
    EXPECT_TRUE(rows->topLevelItem(1)->data(0, Qt::UserRole).toBool());
    // The measured whois address widens column 2.
    EXPECT_GT(rows->columnWidth(2), 35);

    // Only an online user can be reached.
    clickRow(rows, 0);
    // bob was not in the ISON reply, so his row can be selected while the private chat button
    // stays disabled.
    EXPECT_EQ(editor.selected(), 0);
    EXPECT_FALSE(privateChat->isEnabled());
    clickRow(rows, 1);
    ASSERT_TRUE(privateChat->isEnabled());
    privateChat->click();
    EXPECT_EQ(asked, Strings{"private carol"});

    // A switch hides its column and is remembered for saving.
    auto* showAddress = namedChild<QPushButton>(page, "showAddress");
    EXPECT_TRUE(showAddress->isChecked());
    showAddress->click();
    EXPECT_FALSE(showAddress->isChecked());
    // The address column is hidden by a zero width; the network column below is hidden with
    // isColumnHidden instead.
    EXPECT_EQ(rows->columnWidth(2), 0);
    EXPECT_EQ(stored.notifyLimit, "01111111");

    // The next text prompt answers dave, so addUser appends him as row 2 and makes him current.
    prompts.textAnswers = {std::string("dave")};
    namedChild<QPushButton>(page, "addUser")->click();
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(rows->currentItem()->text(0), "dave");

    // Turned back on so the screenshot shows the address column.
    showAddress->click();
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/notify_page.png")));

    // The networks' column shows only once an entry names one; "Network..." names it.
    constexpr int kNetworkColumn = 9;
    // Column 9 stays hidden while no entry names a network.
    EXPECT_TRUE(rows->isColumnHidden(kNetworkColumn));
    auto* network = namedChild<QPushButton>(page, "chooseNetwork");
    clickRow(rows, 1);
    ASSERT_TRUE(network->isEnabled());
    prompts.textAnswers = {std::string("OtherNet")};
    network->click();
    // The prompt title names the selected nick, so the question went through NetworkQuestion for
    // carol.
    EXPECT_EQ(prompts.shown.back().title, "Network of carol");
    EXPECT_FALSE(rows->isColumnHidden(kNetworkColumn));
    EXPECT_GT(rows->columnWidth(kNetworkColumn), 0);
    EXPECT_EQ(rows->topLevelItem(1)->text(kNetworkColumn), "OtherNet");
    // bob names no network, so his cell stays empty.
    EXPECT_EQ(rows->topLevelItem(0)->text(kNetworkColumn), "");
    list.store();
    // store writes a named network as nick@network; entries without one stay bare.
    EXPECT_EQ(stored.notifies, "bob,carol@OtherNet,dave");
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/notify_page_network.png")));
}

TEST(IgnorePageTest, ListButtonsAndFloodSettings) {
    FakeTime time;
    Settings::Ignore stored;
    // zed is the only stored entry; after load it shows as Permanent.
    stored.entries = {{"zed", true}};
    const auto none = [](const std::string&) {};
    const auto noEvent = [](const std::string&, const std::string&, const std::string&) {};
    RecordingPrompts prompts;
    NetworkQuestion question({prompts, [] { return Strings{"Libera", "OtherNet"}; }});
    // The last callback hands network questions to NetworkQuestion, which offers Libera and
    // OtherNet, so prompts.textAnswers picks the answer.
    IgnoreList list({stored, time, none, noEvent, nullptr,
                     [&](const std::string& nick, const std::string& network) {
                         return question.ask(nick, network);
                     }});
    FloodGuard flood({time,
                      stored,
                      list,
                      none,
                      noEvent,
                      [](NetworkId) { return std::string("alpha"); },
                      [](NetworkId, const std::string& n) { return n; },
                      [](NetworkId, const std::string&) {},
                      {}});
    list.load();
    IgnorePage page(list, flood, stored);
    page.resize(640, 360);
    page.show();
    auto* rows = namedChild<QTreeWidget>(page, "ignoreRows");

    // mallory for 10 minutes and Bob for 2. With zed that makes three rows, Bob at row 0 and zed
    // at row 2.
    list.ignoreadd("mallory", "~m@bad.example", 10);
    list.ignoreadd("Bob", "b@host", 2);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "Bob");
    EXPECT_EQ(rows->topLevelItem(0)->text(2), "2 minutes");
    EXPECT_EQ(rows->topLevelItem(2)->text(2), "Permanent");
    // One minute of fake time turns Bob's 2 minutes into 1 and mallory's 10 into 9, with no page
    // call in between.
    time.advanceSeconds(60);
    EXPECT_EQ(rows->topLevelItem(0)->text(2), "1 minute");
    EXPECT_EQ(rows->topLevelItem(1)->text(2), "9 minutes");

    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/ignore_page.png")));

    // The networks' column shows only once an entry names one; "Network..." names it.
    constexpr int kNetworkColumn = 3;
    // Column 3 stays hidden while no entry names a network.
    EXPECT_TRUE(rows->isColumnHidden(kNetworkColumn));
    clickRow(rows, 2);
    prompts.textAnswers = {std::string("OtherNet")};
    namedChild<QPushButton>(page, "ignoreNetwork")->click();
    EXPECT_FALSE(rows->isColumnHidden(kNetworkColumn));
    // Naming a network leaves zed at row 2.
    EXPECT_EQ(rows->topLevelItem(2)->text(0), "zed");
    EXPECT_EQ(rows->topLevelItem(2)->text(kNetworkColumn), "OtherNet");
    // The entry now matches on OtherNet only, and the lowercase "othernet" still matches, so the
    // network compare ignores case.
    EXPECT_FALSE(list.isignored("zed", "", "Libera"));
    EXPECT_TRUE(list.isignored("zed", "", "othernet"));
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/ignore_page_network.png")));

    clickRow(rows, 1);
    // Row 1 is mallory; deleting it leaves Bob and zed.
    namedChild<QPushButton>(page, "deleteIgnore")->click();
    EXPECT_FALSE(list.isignored("mallory", ""));
    ASSERT_EQ(rows->topLevelItemCount(), 2);

    // Makes one flood counter for eve, so the next step can show it cleared.
    flood.floodcheck(kFirstNetwork, "#c", "eve", "e@h");
    // Changing the line limit writes the setting and drops every flood counter.
    namedChild<QSpinBox>(page, "floodLines")->setValue(20);
    EXPECT_EQ(stored.floodLines, 20);
    EXPECT_EQ(flood.counterCount(), 0u);
    // The combo's index itself is what gets stored.
    namedChild<QComboBox>(page, "ignoreTime")->setCurrentIndex(7);
    EXPECT_EQ(stored.ignoreTime, 7);

    namedChild<QPushButton>(page, "deleteAllIgnores")->click();
    EXPECT_EQ(rows->topLevelItemCount(), 0);
    // With no rows left, the button disables itself.
    EXPECT_FALSE(namedChild<QPushButton>(page, "deleteAllIgnores")->isEnabled());
}

}  // namespace
}  // namespace nalvo::test
