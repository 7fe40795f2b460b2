// The first hour of a new user, on a real server, through the window: the welcome, the
// connection under the chosen nickname, a join that tells the topic and who is there, a notice
// that looks like one and italics that are drawn.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <optional>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/first_run.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "gui/welcome_dialog.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "qt/qt_text_measurer.h"
#include "test_paths.h"

namespace nalvo {
namespace {

struct ShownLine {
    std::string text;
    TextStyle style;
    std::vector<tword> words;
};

std::vector<ShownLine> shownLines(const Tchattext& view) {
    std::vector<ShownLine> lines;
    for (const tword& word : view.words()) {
        if (word.linestart) lines.push_back({{}, TextStyle::Server, {}});
        lines.back().text += view.wordText(word);
        lines.back().words.push_back(word);
        lines.back().style = static_cast<TextStyle>(word.style.base);
    }
    return lines;
}

std::optional<ShownLine> findLine(const Tchattext& view, const std::string& start) {
    for (ShownLine& line : shownLines(view))
        if (line.text.rfind(start, 0) == 0) return std::move(line);
    return std::nullopt;
}

std::string dump(const Tchattext& view) {
    std::string all;
    for (const ShownLine& line : shownLines(view))
        all += "  " + line.text + "\n";
    return all;
}

// Shots of a run at a scale above 1 are named for it ("_x2").
void saveShot(QWidget& widget, QString name) {
    QCoreApplication::processEvents();
    QDir().mkpath(NALVO_SHOT_DIR);
    const qreal scale = widget.devicePixelRatioF();
    if (scale > 1) name.replace(".png", QString("_x%1.png").arg(scale));
    EXPECT_TRUE(widget.grab().save(QStringLiteral(NALVO_SHOT_DIR "/") + name));
}

TEST(NewcomerWindow, WelcomeJoinNoticeAndItalicsOnARealServer) {
    test::NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    // dave opens #home (and so holds its operator status) and sets a topic; two more users
    // join, so the newcomer makes four.
    test::RawIrcUser dave;
    test::RawIrcUser erin;
    test::RawIrcUser frank;
    ASSERT_TRUE(dave.logIn(server.port(), "dave"));
    dave.send("JOIN #home");
    ASSERT_TRUE(dave.waitFor(" 366 "));
    dave.send("TOPIC #home :Welcome home, read the \x1drules\x1d first");
    ASSERT_TRUE(dave.waitFor(" TOPIC #home "));
    for (test::RawIrcUser* other : {&erin, &frank}) {
        ASSERT_TRUE(other->logIn(server.port(), other == &erin ? "erin" : "frank"));
        other->send("JOIN #home");
        ASSERT_TRUE(other->waitFor(" 366 "));
    }

    test::LiveWindow live;
    MainWindow& window = *live.window;
    window.resize(QSize(1000, 680).boundedTo(window.screen()->availableGeometry().size()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    FirstRun firstRun(live.client, window);
    firstRun.begin({"new.comer", "New Comer"});
    firstRun.open(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/home"));
    WelcomeDialog* welcome = firstRun.welcome();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome));
    saveShot(*welcome, "newcomer_1_welcome.png");
    auto* nick = test::namedChild<QLineEdit>(*welcome, "welcomenick");
    EXPECT_EQ(nick->text(), "newcomer");
    nick->setText("Newbie");
    QTest::mouseClick(test::namedChild<QDialogButtonBox>(*welcome, "welcomebuttons")
                          ->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    ASSERT_TRUE(firstRun.ready());

    // Logged in under the chosen nickname, and #home joined from the link.
    ASSERT_TRUE(dave.waitFor(":Newbie!", 20000)) << dave.received();
    ConversationRegistry& conversations = live.client.conversations();
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#home") != nullptr; }));
    Tpickeritem& home = *conversations.findchannel("#home");
    const Tchattext& view = *home.chatview;
    const std::string summary = "*** 4 users: 1 op, 0 voiced, 3 others";
    ASSERT_TRUE(test::spinUntil([&] { return findLine(view, summary).has_value(); })) << dump(view);

    // The topic, who set it and when, and the count, each once.
    const std::vector<ShownLine> lines = shownLines(view);
    const auto count = [&](const std::string& start) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const ShownLine& l) { return l.text.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(count("*** Topic: Welcome home, read the rules first"), 1) << dump(view);
    EXPECT_EQ(count("*** Topic set by dave on "), 1) << dump(view);
    EXPECT_EQ(count(summary), 1) << dump(view);
    ConversationPane* pane = window.findChild<MainArea*>()->paneOf(home.id());
    ASSERT_NE(pane, nullptr);
    auto* header = test::namedChild<QLabel>(*pane, "nickcounts");
    ASSERT_TRUE(
        test::spinUntil([&] { return header->text() == "4 users:\n1 op, 0 voiced, 3 others"; }));
    EXPECT_TRUE(header->isVisible());

    // A notice reads as one, in the theme's notice style; italics are drawn slanted.
    dave.send("NOTICE #home :the meeting starts at nine");
    dave.send(
        "PRIVMSG #home :please read it \x1d"
        "carefully\x1d today");
    ASSERT_TRUE(test::spinUntil([&] { return findLine(view, "<dave> please").has_value(); }));
    const std::optional<ShownLine> notice = findLine(view, "-dave- the meeting starts at nine");
    ASSERT_TRUE(notice) << dump(view);
    EXPECT_EQ(notice->style, TextStyle::Notice);
    EXPECT_EQ(view.wordColor(notice->words.back()), view.look().styles[3].color);
    const std::optional<ShownLine> said = findLine(view, "<dave> please");
    const auto slanted = std::find_if(said->words.begin(), said->words.end(), [&](const tword& w) {
        return view.wordText(w) == "carefully";
    });
    ASSERT_NE(slanted, said->words.end());
    EXPECT_TRUE(slanted->style.italic);
    EXPECT_TRUE(live.platform.measurer().font(view.wordFont(*slanted)).italic());
    saveShot(window, "newcomer_2_join_notice_italics.png");

    // A notice to the user alone is a notice too, not a private message.
    dave.send("NOTICE Newbie :your account is ready");
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findprivate("dave") != nullptr; }));
    const Tchattext& chat = *conversations.findprivate("dave")->chatview;
    const std::optional<ShownLine> direct = findLine(chat, "-dave- your account is ready");
    ASSERT_TRUE(direct) << dump(chat);
    EXPECT_EQ(direct->style, TextStyle::Notice);

    // The same channel in each bundled theme.
    conversations.show(home);
    for (const char* theme : {"Light", "Dark", "High Contrast", "Classic"}) {
        live.client.themes().uses().addUse(theme, ThemeUseKind::ChannelDefault, "");
        live.client.themes().usesChanged();
        saveShot(window, QString("newcomer_3_theme_%1.png").arg(QString(theme).replace(' ', '_')));
    }
}

}  // namespace
}  // namespace nalvo
