#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "gui/first_run.h"
#include "gui/live_window.h"
#include "gui/named_child.h"
#include "gui/welcome_dialog.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "test_paths.h"

namespace nalvo {
namespace {

class FirstRunWindow : public ::testing::Test {
  protected:
    FirstRunWindow() {
        window.resize(900, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    IrcUrl urlTo(const std::string& channel) const {
        return *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/" + channel);
    }
    void logInWatcher(const std::string& channel) {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(watcher.logIn(server.port(), "watcher"));
        watcher.send("JOIN #" + channel);
        ASSERT_TRUE(watcher.waitFor(" 366 "));
    }
    QString nickLabel() { return test::namedChild<QLabel>(window, "nickLabel")->text(); }
    void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(
            test::namedChild<QDialogButtonBox>(dialog, "welcomebuttons")->button(which),
            Qt::LeftButton);
    }

    test::LiveWindow live;
    MainWindow& window = *live.window;
    test::NgircdServer server;
    test::RawIrcUser watcher;
};

// A new user is asked for a nickname before the command line's link connects; a nickname the
// identity panel would refuse keeps the welcome open and says why.
TEST_F(FirstRunWindow, WelcomeAsksBeforeTheLinkConnects) {
    logInWatcher("welcome");
    FirstRun firstRun(live.client, window);
    firstRun.begin({"alice.b", "Alice Baker"});
    firstRun.open(urlTo("welcome"));
    WelcomeDialog* welcome = firstRun.welcome();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome));
    auto* nick = test::namedChild<QLineEdit>(*welcome, "welcomenick");
    EXPECT_EQ(nick->text(), "aliceb");
    EXPECT_EQ(test::namedChild<QLineEdit>(*welcome, "welcomealternative")->text(), "aliceb_");
    EXPECT_EQ(test::namedChild<QLineEdit>(*welcome, "welcomerealname")->text(), "Alice Baker");
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(welcome->grab().save(QStringLiteral(NALVO_SHOT_DIR "/welcome.png")));
    EXPECT_TRUE(live.client.connection().canConnect());  // nothing went out yet

    nick->setText("al ice");
    press(*welcome, QDialogButtonBox::Ok);
    auto* problem = test::namedChild<QLabel>(*welcome, "welcomeproblem");
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(),
              "The nickname can't be used (holds a blank, comma or control character).");
    EXPECT_TRUE(nick->hasFocus());
    EXPECT_TRUE(live.client.connection().canConnect());

    nick->setText("alicia");
    press(*welcome, QDialogButtonBox::Ok);
    EXPECT_TRUE(firstRun.ready());
    EXPECT_EQ(live.client.settings().user.nicks, (std::vector<std::string>{"alicia", "aliceb_"}));
    EXPECT_EQ(live.client.settings().user.name, "Alice Baker");
    EXPECT_EQ(nickLabel(), "Your Nickname is: alicia");
    EXPECT_TRUE(watcher.waitFor(":alicia!"));
    EXPECT_TRUE(watcher.waitFor("JOIN :#welcome"));
}

// Cancel keeps the fresh install's settings, placeholder and all, yet the server sees the
// nickname made of the login name; a run with a nickname list is not welcomed again.
TEST_F(FirstRunWindow, CancelKeepsTheDefaultsButNeverSendsThePlaceholder) {
    logInWatcher("later");
    live.client.setLoginName("carol.k");
    {
        FirstRun firstRun(live.client, window);
        firstRun.begin({"carol.k", ""});
        firstRun.open(urlTo("later"));
        ASSERT_NE(firstRun.welcome(), nullptr);
        press(*firstRun.welcome(), QDialogButtonBox::Cancel);
        EXPECT_TRUE(firstRun.ready());
    }
    EXPECT_TRUE(live.client.settings().user.nicks.empty());
    EXPECT_EQ(nickLabel(), "Your Nickname is: Yournick");
    EXPECT_TRUE(watcher.waitFor(":carolk!"));
    EXPECT_TRUE(watcher.waitFor("JOIN :#later"));
    EXPECT_EQ(watcher.received().find("Yournick"), std::string::npos);

    live.client.settings().user.nicks = {"carolk"};
    FirstRun again(live.client, window);
    again.begin({"carol.k", ""});
    EXPECT_EQ(again.welcome(), nullptr);
    EXPECT_TRUE(again.ready());
}

}  // namespace
}  // namespace nalvo
