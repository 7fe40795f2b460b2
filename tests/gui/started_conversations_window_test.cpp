#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitterHandle>
#include <QTest>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "gui/chat_view.h"
#include "gui/column_splitter.h"
#include "gui/conversation_pane.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "gui/title_bar.h"
#include "gui/tnicklistbox.h"
#include "gui/ttextentry.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "test_paths.h"

namespace nalvo {
namespace {

// The text of the last line of a chat view.
std::string lastLine(const Tchattext& view) {
    std::string line;
    for (const tword& word : view.words()) {
        if (word.linestart) line.clear();
        line += view.wordText(word);
    }
    return line;
}

class StartedConversationsWindow : public ::testing::Test {
  protected:
    StartedConversationsWindow() {
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    MainArea& area() { return *window.findChild<MainArea*>(); }
    /// The conversation filling the main area shows its pane and has the keyboard in its box.
    ::testing::AssertionResult shownWithFocus(const Tpickeritem& record) {
        ConversationPane* pane = area().paneOf(record.id());
        if (client.conversations().picker().shownPane() != record.id() || !pane ||
            !pane->isVisible())
            return ::testing::AssertionFailure() << record.name << " is not shown";
        if (!pane->entry()->hasFocus())
            return ::testing::AssertionFailure() << record.name << "'s entry box has no focus";
        return ::testing::AssertionSuccess();
    }
    void typeInto(Ttextentry* entry, const char* text) {
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    }

    test::LiveWindow live;
    NalvoClient& client = live.client;
    MainWindow& window = *live.window;
};

// Started with an irc:// address naming a channel, the client shows that channel ready for
// typing; "Server Msgs." runs what is typed there as commands and says that text goes nowhere.
TEST_F(StartedConversationsWindow, UrlChannelIsShownAndServerMsgsTakesCommands) {
    test::NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    ConversationRegistry& conversations = client.conversations();
    client.connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/c"));
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#c") != nullptr; }));
    EXPECT_TRUE(shownWithFocus(*conversations.findchannel("#c")));
    EXPECT_TRUE(area().pageOf(conversations.at(0).id())->isHidden());  // no longer "Settings"

    Tpickeritem& messages = *conversations.serverMessages();
    conversations.picker().leftClick(conversations.indexOf(messages));
    Ttextentry* entry = area().paneOf(messages.id())->entry();
    ASSERT_TRUE(entry->hasFocus());
    typeInto(entry, "/join #x");
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#x") != nullptr; }));
    EXPECT_TRUE(shownWithFocus(*conversations.findchannel("#x")));

    conversations.picker().leftClick(conversations.indexOf(messages));
    typeInto(entry, "hello");
    EXPECT_EQ(lastLine(*messages.chatview),
              "- Not sent: Server Msgs. is not a chat. Open a channel or private chat to talk, or "
              "type a /command here.");
    EXPECT_EQ(entry->text(), "");
}

TEST_F(StartedConversationsWindow, PrivateChatPageStartsAndShowsAChat) {
    ConversationRegistry& conversations = client.conversations();
    std::size_t section = 0;
    while (conversations.at(section).kind != PickerKind::PrivateChat)
        ++section;
    conversations.picker().leftClick(section);
    QWidget* page = area().pageOf(conversations.at(section).id());
    ASSERT_TRUE(page->isVisible());
    auto* nick = test::namedChild<QLineEdit>(*page, "privatechatnick");
    auto* doButton = test::namedChild<QPushButton>(*page, "privatechatdo");
    ASSERT_TRUE(nick && doButton);
    EXPECT_EQ(doButton->text(), "Do");

    QTest::keyClicks(nick, "  carol ");
    QTest::mouseClick(doButton, Qt::LeftButton);
    const Tpickeritem* carol = conversations.findprivate("carol");
    ASSERT_NE(carol, nullptr);
    EXPECT_TRUE(shownWithFocus(*carol));
    EXPECT_EQ(nick->text(), "");

    // Enter in the field does the same; a blank field starts nothing.
    conversations.picker().leftClick(section);
    const std::size_t count = conversations.count();
    QTest::keyClick(nick, Qt::Key_Return);
    EXPECT_EQ(conversations.count(), count);
    QTest::keyClicks(nick, "dave");
    QTest::keyClick(nick, Qt::Key_Return);
    ASSERT_NE(conversations.findprivate("dave"), nullptr);
    EXPECT_TRUE(shownWithFocus(*conversations.findprivate("dave")));
}

TEST_F(StartedConversationsWindow, ClickingAWebLinkOpensItAndDraggingSelectsIt) {
    ConversationRegistry& conversations = client.conversations();
    Tpickeritem& channel = conversations.openchannel("#c");
    conversations.show(channel);
    conversations.addline(channel, "<bob> see http://example.org/page now", TextStyle::Other);
    ChatView* view = area().paneOf(channel.id())->chatView();
    view->flush();
    const Tchattext& model = *channel.chatview;
    // The address is wider than a word may be: it is cut into pieces, each one link.
    const auto wordBox = [&](std::string_view start) {
        for (const tword& word : model.words())
            if (model.wordText(word).starts_with(start))
                return QRect(word.x, model.screenY(word), word.width, model.wordHeight(word));
        ADD_FAILURE() << "no word " << start;
        return QRect();
    };
    const QRect link = wordBox("http:");

    QTest::mouseMove(view, link.center());
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view, Qt::LeftButton, {}, link.center());
    EXPECT_EQ(live.launcher.urls, std::vector<std::string>{"http://example.org/page"});

    QApplication::clipboard()->clear();
    QTest::mousePress(view, Qt::LeftButton, {}, link.topLeft() + QPoint(1, 2));
    QTest::mouseMove(view, wordBox("now").topRight() + QPoint(0, 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, wordBox("now").topRight() + QPoint(0, 2));
    EXPECT_EQ(QApplication::clipboard()->text(), "http://example.org/page now");
    EXPECT_EQ(live.launcher.urls.size(), 1u);
}

// A topic of a few hundred characters, as real networks have: the caption is cut with "…"
// and shown whole in its tooltip, and the nick column keeps its width, also when the
// splitter is dragged towards it.
TEST_F(StartedConversationsWindow, LongTopicIsCutAndTheNickColumnKeepsItsWidth) {
    ConversationRegistry& conversations = client.conversations();
    Tpickeritem& channel = conversations.openchannel("#nalvo");
    channel.nicklist->addMany({{'a', "amy"}, {'b', "bob"}, {'c', "carol"}, {'c', "dave"}});
    conversations.show(channel);
    std::string topic;
    while (topic.size() < 380)
        topic += "Welcome to #nalvo, be kind, read the rules at http://example.org/rules. ";
    conversations.setTitle(channel, "#nalvo: " + topic);
    for (const char* line : {"*** amy has Joined the Channel.", "<amy> hello all",
                             "<bob> the topic is long today", "<carol> see http://example.org"})
        conversations.addline(channel, line, TextStyle::Other);
    QApplication::processEvents();

    ConversationPane* pane = area().paneOf(channel.id());
    TitleBar* title = pane->titleBar();
    const QString whole = QString::fromStdString("#nalvo: " + topic);
    EXPECT_EQ(title->text(), whole);
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026))) << title->shownText().toStdString();
    EXPECT_LT(title->shownText().size(), whole.size());
    EXPECT_EQ(title->toolTip(), whole);
    EXPECT_EQ(pane->rightColumn()->width(), ConversationPane::kColumnWidth);
    EXPECT_EQ(title->width() + pane->splitter()->handleWidth() + pane->rightColumn()->width(),
              pane->width());

    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(window.grab().save(QStringLiteral(NALVO_SHOT_DIR "/channel_long_topic.png")));

    // Dragging the splitter all the way right leaves the column its least width.
    QSplitterHandle* handle = pane->splitter()->handle(1);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(handle, QPoint(pane->width(), 10));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(pane->width(), 10));
    EXPECT_EQ(pane->rightColumn()->width(), ConversationPane::kColumnMinimum);
    auto* control = test::namedChild<QPushButton>(*pane->rightColumn(), "controlbutton");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible() && pane->nickList()->isVisible());
    EXPECT_EQ(control->width(), ConversationPane::kColumnMinimum);

    // A short caption needs no tooltip.
    conversations.setTitle(channel, "#nalvo: short");
    EXPECT_EQ(title->shownText(), "#nalvo: short");
    EXPECT_EQ(title->toolTip(), "");
}

}  // namespace
}  // namespace nalvo
