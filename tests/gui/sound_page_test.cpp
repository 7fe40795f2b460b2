#include "gui/sound_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <optional>
#include <vector>

#include "fakes/fake_sound.h"
#include "gui/file_chooser.h"
#include "gui/named_child.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// Answers file dialogs from a queue (an empty answer cancels) and records where each one
// would have opened.
class ScriptedChooser : public FileChooser {
  public:
    std::optional<QString> openFile(QWidget*, const QString& title, const QString& folder,
                                    const QString&) override {
        asked.push_back(title + " @ " + folder);
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
    QStringList answers;
    QStringList asked;
};

constexpr int kUserJoining = 7;
constexpr int kUserLeaving = 8;

class SoundPageTest : public ::testing::Test {
  protected:
    SoundPageTest() {
        record.events[kUserLeaving] = {true, "/snd/leave.wav"};
        record.soundDialogPath = "/dialog/";
        sounds.load();
        page.resize(760, 420);
        page.show();
    }

    QListWidget* list() { return namedChild<QListWidget>(page, "soundList"); }
    QListWidgetItem* item(int row) { return list()->item(row); }
    void trigger(const char* action) { namedChild<QAction>(page, action)->trigger(); }
    void select(int row) { list()->setCurrentRow(row); }

    FakeSoundOutput output;
    Settings::Sound record;
    EventSounds sounds{output, record, "/nalvo-home"};
    ScriptedChooser chooser;
    SoundPage page{sounds, record, chooser};
};

TEST_F(SoundPageTest, ShowsEveryEventWithItsSwitchAndToolbarTexts) {
    ASSERT_EQ(list()->count(), int(kEventCount));
    EXPECT_EQ(item(0)->text(), "You Connecting to Server");
    EXPECT_EQ(item(kUserLeaving)->text(), "A User is Leaving Channel - /snd/leave.wav");
    EXPECT_EQ(item(kUserLeaving)->checkState(), Qt::Checked);
    EXPECT_EQ(item(kUserJoining)->checkState(), Qt::Unchecked);
    QStringList texts;
    for (const char* name : {"linkSound", "unlinkSound", "playSound", "soundFolder", "stopSounds"})
        texts << namedChild<QAction>(page, name)->text();
    EXPECT_EQ(texts,
              (QStringList{"Link event to a Sound", "Unlink event from sound", "Play this sound",
                           "Specify where your sound files are located", "Stop all Sounds"}));
}

TEST_F(SoundPageTest, LinkUnlinkAndSwitchGoThroughTheModel) {
    select(kUserJoining);
    chooser.answers = {"/snd/Join.wav", "", "/other/join2.wav"};
    trigger("linkSound");
    EXPECT_EQ(item(kUserJoining)->text(), "A User is Joining Channel - /snd/Join.wav");
    EXPECT_EQ(item(kUserJoining)->checkState(), Qt::Unchecked);  // linking keeps the switch

    item(kUserJoining)->setCheckState(Qt::Checked);
    EXPECT_TRUE(sounds.entries()[kUserJoining].on);

    trigger("linkSound");  // cancelled: nothing changes
    select(kUserLeaving);
    trigger("linkSound");
    EXPECT_EQ(item(kUserLeaving)->text(), "A User is Leaving Channel - /other/join2.wav");
    EXPECT_EQ(chooser.asked,
              (QStringList{"Link event to a Sound @ /dialog/", "Link event to a Sound @ /snd/",
                           "Link event to a Sound @ /snd/"}));

    select(kUserJoining);
    trigger("unlinkSound");
    EXPECT_EQ(item(kUserJoining)->text(), "A User is Joining Channel");
    EXPECT_EQ(item(kUserJoining)->checkState(), Qt::Unchecked);
    EXPECT_EQ(sounds.entries()[kUserJoining], (SoundListEntry{false, "A User is Joining Channel"}));

    chooser.answers = {"/requests/any.wav"};
    trigger("soundFolder");
    EXPECT_EQ(sounds.defaultSoundFolder(), "/requests/");

    QDir().mkpath(NALVO_SHOT_DIR);
    select(kUserLeaving);
    ASSERT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/sound_page.png")));
}

TEST_F(SoundPageTest, SoundFolderDialogOpensWhereRequestsAreLookedUp) {
    const struct {
        const char* stored;
        const char* opensAt;
        const char* chosen;
        const char* storedAfter;
    } cases[] = {
        {"", "/nalvo-home", "/nalvo-home/Sounds/a.wav", "/nalvo-home/Sounds/"},
        {"sounds/", "/nalvo-home/sounds/", "/elsewhere/b.mid", "/elsewhere/"},
        {"/abs/snd/", "/abs/snd/", "", "/abs/snd/"},  // cancelled
    };
    for (const auto& c : cases) {
        record.defaultSoundPath = c.stored;
        chooser.asked.clear();
        chooser.answers = {QString::fromUtf8(c.chosen)};
        trigger("soundFolder");
        EXPECT_EQ(chooser.asked, QStringList{QStringLiteral("Specify where your sound files are "
                                                            "located @ ") +
                                             QString::fromUtf8(c.opensAt)})
            << c.stored;
        // The same value the lookups of other users' requests read.
        EXPECT_EQ(record.defaultSoundPath, c.storedAfter) << c.stored;
    }
}

TEST_F(SoundPageTest, RequestSwitchesShowAndSetTheirSettings) {
    const struct {
        const char* name;
        const char* text;
        bool Settings::Sound::*stored;
    } switches[] = {
        {"acceptRequests", "Accept Sound Requests", &Settings::Sound::acceptRequests},
        {"privateRequests", "Your Sound Requests are Private", &Settings::Sound::privateRequests}};
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    for (const auto& s : switches) {
        auto* box = page.findChild<QCheckBox*>(s.name);
        ASSERT_NE(box, nullptr) << s.name;
        EXPECT_EQ(box->text(), s.text);
        EXPECT_FALSE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_TRUE(record.*s.stored) << s.name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_FALSE(record.*s.stored) << s.name;

        // Settings read later (at start-up) show on the page.
        record.*s.stored = true;
        sounds.load();
        EXPECT_TRUE(box->isChecked()) << s.name;
    }
}

TEST_F(SoundPageTest, PlayStopAndDoubleClickPlayTheEntry) {
    select(kUserLeaving);
    trigger("playSound");
    EXPECT_TRUE(output.wave.isPlaying());
    trigger("stopSounds");
    EXPECT_FALSE(output.wave.isPlaying());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QRect rect = list()->visualItemRect(item(kUserLeaving));
    // Qt 6.4's test input drops the double click of a window's first mouse gesture; a
    // single click on the entry first, as a user would, makes the double click count.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(output.wave.played, (std::vector<std::string>{"/snd/leave.wav", "/snd/leave.wav"}));
    EXPECT_EQ(item(kUserLeaving)->checkState(), Qt::Checked);
}

}  // namespace
}  // namespace nalvo::test
