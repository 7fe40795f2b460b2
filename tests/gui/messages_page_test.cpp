#include "gui/messages_page.h"
#include "gui/named_child.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "gui/typing.h"
#include "scenarios/client_scenario.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

struct TextRow {
    const char* control;
    std::string& (*stored)(Settings&);
};
struct SwitchRow {
    const char* control;
    bool& (*stored)(Settings&);
};

// Every text and plain switch of the page with the record field it stands for. The away
// switch is not plain: it goes through the typed text.
const TextRow kTexts[] = {
    {"quitText", [](Settings& s) -> std::string& { return s.messages.quit; }},
    {"leaveText", [](Settings& s) -> std::string& { return s.messages.leave; }},
    {"versionText", [](Settings& s) -> std::string& { return s.messages.version; }},
    {"timeText", [](Settings& s) -> std::string& { return s.messages.time; }},
    {"pingText", [](Settings& s) -> std::string& { return s.messages.ping; }},
    {"awayText", [](Settings& s) -> std::string& { return s.messages.away; }},
};
const SwitchRow kSwitches[] = {
    {"sendQuit", [](Settings& s) -> bool& { return s.messages.sendQuit; }},
    {"sendLeave", [](Settings& s) -> bool& { return s.messages.sendLeave; }},
    {"answerVersion", [](Settings& s) -> bool& { return s.messages.answerVersion; }},
    {"sendTime", [](Settings& s) -> bool& { return s.messages.sendTime; }},
    {"sendPing", [](Settings& s) -> bool& { return s.messages.sendPing; }},
    {"joinOnInvite", [](Settings& s) -> bool& { return s.messages.joinOnInvite; }},
    {"ignoreAllPrivate", [](Settings& s) -> bool& { return s.privateChat.ignoreAll; }},
};

// Clicks the tick box itself: the middle of a wide check box may be past its text.
void toggle(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

/// The page over a client logged in on fakes, so the away switch reaches a server.
class MessagesPageTest : public ClientScenario {
  protected:
    Settings& settings() { return client->settings(); }
    MessagesPage& page() {
        if (!m_page) {
            m_page = std::make_unique<MessagesPage>(settings(), client->typed());
            m_page->resize(720, 560);
            m_page->show();
        }
        return *m_page;
    }
    template <typename W>
    W* child(const char* name) {
        return namedChild<W>(page(), name);
    }

  private:
    std::unique_ptr<MessagesPage> m_page;
};

TEST_F(MessagesPageTest, ControlsStartFromTheRecord) {
    // Stored and shown text, row by row of kTexts.
    const struct {
        std::string stored;
        QString shown;
    } texts[] = {
        {"Leaving \\\\bnow\\\\b", QStringLiteral("Leaving \\\\bnow\\\\b")},  // escapes as typed
        {"caf\xe9", QString::fromUtf8("caf\xc3\xa9")},  // Windows-1252 from an old file
        {"NalvoIRC \xe2\x80\x94 Linux", QString::fromUtf8("NalvoIRC \xe2\x80\x94 Linux")},
        {"time", QStringLiteral("time")},
        {"ping", QStringLiteral("ping")},
        {"", QString()},
    };
    static_assert(std::size(texts) == std::size(kTexts));
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        kTexts[i].stored(settings()) = texts[i].stored;
    // Every other switch on, so no switch can pass by showing its neighbour's value.
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        kSwitches[i].stored(settings()) = i % 2 == 0;
    settings().messages.isAway = true;
    const Settings before = settings();

    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        EXPECT_EQ(child<QLineEdit>(kTexts[i].control)->text(), texts[i].shown) << kTexts[i].control;
    for (const SwitchRow& row : kSwitches)
        EXPECT_EQ(child<QCheckBox>(row.control)->isChecked(), row.stored(settings()))
            << row.control;
    EXPECT_TRUE(child<QCheckBox>("away")->isChecked());
    // Showing the record leaves it as it was, bytes that are not UTF-8 included.
    page().hide();
    page().show();
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(server->takeWritten(), "");
}

TEST_F(MessagesPageTest, EditsGoStraightIntoTheRecord) {
    for (const TextRow& row : kTexts) {
        QLineEdit* field = child<QLineEdit>(row.control);
        QTest::keyClicks(field, "gone \\\\bfor\\\\b now");
        EXPECT_EQ(row.stored(settings()), "gone \\\\bfor\\\\b now") << row.control;
        field->selectAll();
        typeText(field, QString::fromUtf8("\xc3\xa0 bient\xc3\xb4t"));
        EXPECT_EQ(row.stored(settings()), "\xc3\xa0 bient\xc3\xb4t") << row.control;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(row.stored(settings()), "") << row.control;
    }
    for (const SwitchRow& row : kSwitches) {
        toggle(child<QCheckBox>(row.control));
        EXPECT_TRUE(row.stored(settings())) << row.control;
    }
    Settings expected;
    for (const SwitchRow& row : kSwitches)
        row.stored(expected) = true;
    EXPECT_EQ(settings().messages, expected.messages);
    EXPECT_EQ(settings().privateChat, expected.privateChat);

    toggle(child<QCheckBox>("sendQuit"));
    EXPECT_FALSE(settings().messages.sendQuit);
    EXPECT_EQ(server->takeWritten(), "");  // none of these tells the server
}

TEST_F(MessagesPageTest, AwaySwitchTellsTheServerAndFollowsTheState) {
    QTest::keyClicks(child<QLineEdit>("awayText"), "at \\\\blunch");
    QCheckBox* away = child<QCheckBox>("away");
    toggle(away);
    EXPECT_TRUE(settings().messages.isAway);
    EXPECT_EQ(server->takeWritten(), "AWAY :at \x02lunch\r\n");
    EXPECT_TRUE(statusShows("You are now AWAY"));
    toggle(away);
    EXPECT_FALSE(settings().messages.isAway);
    EXPECT_EQ(server->takeWritten(), "AWAY\r\n");

    // Switched elsewhere while the page is out of sight: it shows the state when it comes
    // back, without telling the server a second time.
    page().hide();
    client->typed().setAway(true);
    EXPECT_EQ(server->takeWritten(), "AWAY :at \x02lunch\r\n");
    page().show();
    EXPECT_TRUE(away->isChecked());
    EXPECT_EQ(server->takeWritten(), "");

    // And while it is on screen: "/back", then "/away" with a new text, move it at once.
    Tpickeritem& messages = *client->conversations().serverMessages();
    client->typed().sendtyped(messages, messages.classCode, "/back");
    EXPECT_FALSE(away->isChecked());
    client->typed().sendtyped(messages, messages.classCode, "/away gone fishing");
    EXPECT_TRUE(away->isChecked());
    EXPECT_EQ(child<QLineEdit>("awayText")->text(), "gone fishing");
}

TEST_F(MessagesPageTest, Screenshot) {
    settings().messages.quit = "Leaving for now";
    settings().messages.sendQuit = true;
    settings().messages.version = "NalvoIRC on Linux";
    settings().messages.answerVersion = true;
    settings().messages.away = "Back soon";
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page().grab().save(QStringLiteral(NALVO_SHOT_DIR "/messages_page.png")));
}

}  // namespace
}  // namespace nalvo::test
