#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "core/chat/chat_pointer.h"
#include "core/chat/tchattext.h"
#include "core/chat/tile_layout.h"
#include "core/settings/settings_store.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/main_area.h"
#include "gui/main_toolbar.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/tpickerpanel.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo {
namespace {

class ConversationsWindowTest : public ::testing::Test {
  protected:
    ConversationsWindowTest() {
        EXPECT_TRUE(prepareProgramFolder(folder, NALVO_DATA_DIR).ok());
        client.startUp();
        window = std::make_unique<MainWindow>(client, platform);
        platform.prompts().setParent(window.get());
        window->resize(1100, 680);
        window->show();
        QApplication::processEvents();
    }

    TPickerpanel& picker() { return *window->findChild<TPickerpanel*>(); }
    MainArea& area() { return *window->findChild<MainArea*>(); }
    ConversationRegistry& registry() { return client.conversations(); }
    QPoint rowPoint(const Tpickeritem& record) {
        const int row = registry().indexOf(record);
        return {picker().width() / 2, row * PickerState::kRowHeight + 11};
    }

    test::TempFolder home;
    std::filesystem::path folder = home.path();
    QtPlatform platform;
    NalvoClient client{platform.platform(), folder};
    std::unique_ptr<MainWindow> window;
};

TEST_F(ConversationsWindowTest, ChannelsChatsAndTilesInTheMainWindow) {
    // The window opens on the settings page.
    EXPECT_EQ(registry().picker().shownPane(), registry().at(0).id());
    EXPECT_FALSE(area().pageOf(registry().at(0).id())->isHidden());

    struct Channel {
        const char* name;
        std::vector<NickList::Entry> nicks;
    };
    const Channel channels[] = {
        {"#nalvo",
         {{'a', "Yournick"},
          {'a', "ChanServ"},
          {'b', "alice"},
          {'c', "bob"},
          {'c', "zed"},
          {'c', "mallory"}}},
        {"#linux", {{'a', "root"}, {'c', "Yournick"}, {'c', "tux"}}},
        {"#qt", {{'b', "qtbot"}, {'c', "Yournick"}}},
    };
    for (const Channel& channel : channels) {
        Tpickeritem& record = registry().openchannel(channel.name);
        record.nicklist->addMany(channel.nicks);
        registry().setTitle(
            record, std::string(channel.name) + ": all about " + std::string(channel.name + 1));
    }
    Tpickeritem& nalvo = *registry().findchannel("#nalvo");
    Tpickeritem& alice = registry().openprivate("alice", "alice@example.org");
    registry().openprivate("bob", "bob@example.org");
    Tpickeritem& carol = registry().opendccchat("carol", "127.0.0.1");
    registry().servermessage("*** Looking up your hostname...");
    registry().servermessage(
        "\x03"
        "04Welcome\x03 to the \x02NalvoIRC\x02 test network");

    const std::pair<Tpickeritem*, std::vector<std::pair<TextStyle, const char*>>> talk[] = {
        {&nalvo,
         {{TextStyle::Server, "*** Now talking in #nalvo"},
          {TextStyle::Other,
           "<alice> \x03"
           "03green\x03, \x03"
           "12blue\x03 and \x03"
           "04red"},
          {TextStyle::You, "<Yournick> tiles look \x02good\x02"},
          {TextStyle::Other,
           "<bob> \x1funderlined\x1f and \x03"
           "08,02yellow on blue"}}},
        {&alice,
         {{TextStyle::Other,
           "<alice> \x03"
           "13hi there\x03, got a minute?"},
          {TextStyle::You, "<Yournick> sure"}}},
        {&carol,
         {{TextStyle::Server, "DCC Chat connection established"},
          {TextStyle::Other,
           "<carol> \x03"
           "07file is on its way"}}},
    };
    for (const auto& [record, lines] : talk)
        for (const auto& [style, text] : lines)
            registry().addline(*record, text, style);
    registry().addline(*registry().findchannel("#linux"), "<tux> new text, bold row",
                       TextStyle::Other);

    // Show #nalvo, then tile alice and carol beside it.
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, rowPoint(nalvo));
    for (Tpickeritem* record : {&alice, &carol}) {
        QTest::mouseMove(&picker(), rowPoint(*record));
        QTest::mouseClick(&picker(), Qt::RightButton, {}, rowPoint(*record));
    }
    ASSERT_EQ(registry().picker().tiles(),
              (std::vector<std::uint64_t>{nalvo.id(), alice.id(), carol.id()}));
    const std::vector<PaneRect> rects = tileLayout(3, area().width(), area().height());
    const Tpickeritem* tiled[] = {&nalvo, &alice, &carol};
    for (int i = 0; i < 3; ++i) {
        const PaneRect& r = rects[static_cast<std::size_t>(i)];
        EXPECT_EQ(area().pageOf(tiled[i]->id())->geometry(), QRect(r.x, r.y, r.width, r.height));
    }

    // Point at the DCC chat's row: its tile gets the frame.
    client.settings().misc.tileFrameColor = Colour::rgb(255, 160, 0).value;
    QTest::mouseMove(&picker(), rowPoint(carol) + QPoint(5, 0));
    EXPECT_EQ(registry().picker().tileFrame(), carol.id());

    for (ChatView* view : window->findChildren<ChatView*>())
        view->flush();
    QApplication::processEvents();
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(window->grab().save(QStringLiteral(NALVO_SHOT_DIR "/conversations.png")));
}

// A pane that fills while another one is shown gets its real size only when it is shown. Its
// scroll bar must then run down the right edge when the text needs one, and be gone when it
// does not: never a small leftover over the first line's text.
TEST_F(ConversationsWindowTest, APaneFilledWhileHiddenShowsItsScrollBarOnlyAtTheRightEdge) {
    Tpickeritem& shown = registry().openchannel("#shown");
    registry().show(shown);
    for (const int lines : {6, 200}) {
        SCOPED_TRACE(lines);
        Tpickeritem& busy = registry().openchannel("#busy" + std::to_string(lines));
        QApplication::processEvents();
        for (int i = 0; i < lines; ++i)
            registry().addline(busy,
                               "<Peer" + std::to_string(i % 7) + "> line " + std::to_string(i),
                               TextStyle::Other);
        QTest::qWait(4 * ChatView::kRepaintDelayMs);

        registry().show(busy);
        QApplication::processEvents();
        QTest::qWait(4 * ChatView::kRepaintDelayMs);
        ChatView& view = *area().paneOf(busy.id())->chatView();
        view.scrollPages(-1000);
        QApplication::processEvents();
        const QImage shot = view.grab().toImage();

        const auto* bar = view.findChild<QScrollBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->isVisible(), lines == 200);
        if (bar->isVisible()) {
            EXPECT_EQ(bar->geometry(), QRect(view.width() - Tchattext::kScrollBarWidth, 0,
                                             Tchattext::kScrollBarWidth,
                                             view.height() - ChatPointer::kClearCornerHeight));
        }
        // The view with its children looks, along the first line, as the text alone does.
        const Tchattext& model = view.model();
        const tword& first = model.words().front();
        const QRect firstLine(0, model.screenY(first), view.width() - Tchattext::kScrollBarWidth,
                              model.wordHeight(first));
        QImage textOnly(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&textOnly, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        EXPECT_EQ(shot.convertToFormat(textOnly.format()).copy(firstLine),
                  textOnly.copy(firstLine));
        registry().show(shown);
    }
}

TEST_F(ConversationsWindowTest, ControlClickLeavesTheChannelAndShowsTheRowAbove) {
    Tpickeritem& first = registry().openchannel("#first");
    Tpickeritem& channel = registry().openchannel("#nalvo");
    const std::uint64_t id = channel.id();
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, rowPoint(channel));
    ASSERT_EQ(registry().picker().shownPane(), id);

    QTest::mouseClick(&picker(), Qt::LeftButton, Qt::ControlModifier, rowPoint(channel));
    EXPECT_EQ(registry().findchannel("#nalvo"), nullptr);
    EXPECT_EQ(area().pageOf(id), nullptr);
    EXPECT_EQ(client.statusLine().current(), "Left #nalvo.");
    EXPECT_EQ(registry().picker().shownPane(), first.id());
    EXPECT_FALSE(area().pageOf(first.id())->isHidden());
}

TEST_F(ConversationsWindowTest, ToolbarSwitchesAreSavedWithTheSettings) {
    auto* toolBar = window->findChild<MainToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->autoLog()->text(), "Auto-Log all Chats");
    EXPECT_EQ(toolBar->hideTraffic()->text(), "Hide All Channel Joins/Parts/Quits");
    EXPECT_FALSE(toolBar->autoLog()->isChecked());
    toolBar->autoLog()->trigger();
    toolBar->hideTraffic()->trigger();
    // A channel opened now hides the traffic and logs.
    Tpickeritem& channel = registry().openchannel("#logged");
    EXPECT_TRUE(channel.hidejoins);
    EXPECT_TRUE(channel.log.isLogging());

    window->close();
    Settings saved;
    ASSERT_TRUE(loadSettingsFile(folder / "nalvo.ini", folder, saved).ok());
    EXPECT_TRUE(saved.misc.autoLog);
    EXPECT_TRUE(saved.misc.hideTraffic);
}

}  // namespace
}  // namespace nalvo
