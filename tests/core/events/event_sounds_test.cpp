#include "core/events/event_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_engine.h"
#include "core/events/sound_file_lookup.h"
#include "fakes/fake_sound.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;
using Played = std::vector<std::string>;

// Indexes into the event list used below.
constexpr std::size_t kYouJoining = 4;
constexpr std::size_t kYouLeaving = 5;
constexpr std::size_t kUserJoining = 7;
constexpr std::size_t kUserLeaving = 8;
constexpr std::size_t kUserQuitting = 10;

struct Link {
    std::size_t index;
    bool on;
    std::string file;
};

class EventSoundsTest : public ::testing::Test {
  protected:
    void link(const std::vector<Link>& links) {
        record.events = {};
        for (const Link& l : links)
            record.events[l.index] = {l.on, l.file};
        sounds.load();
    }

    FakeSoundOutput output;
    Settings::Sound record;
    EventSounds sounds{output, record, "/nalvo-home"};
};

TEST_F(EventSoundsTest, EventFindsTheFirstSwitchedOnLinkedEntryContainingItsName) {
    struct Case {
        const char* what;
        std::vector<Link> links;
        const char* event;
        std::optional<SoundGate> gate;
        Played wave;
    };
    const std::vector<Case> cases = {
        {"exact entry, any case",
         {{kUserJoining, true, "/s/join.wav"}},
         "A USER IS JOINING CHANNEL",
         {},
         {"/s/join.wav"}},
        {"switched off",
         {{kUserJoining, false, "/s/join.wav"}},
         "a user is joining channel",
         {},
         {}},
        {"containment: first qualifying entry in list order wins",
         {{kYouJoining, true, "/s/you.wav"}, {kUserJoining, true, "/s/user.wav"}},
         "joining channel",
         {},
         {"/s/you.wav"}},
        {"an entry whose file names the event matches too",
         {{kYouJoining, true, "/s/a user is leaving channel.wav"},
          {kUserLeaving, true, "/s/leave.wav"}},
         "a user is leaving channel",
         {},
         {"/s/a user is leaving channel.wav"}},
        {"switched on without a file is skipped",
         {{kYouJoining, true, ""}, {kYouLeaving, true, "/s/leave.wav"}},
         "channel",
         {},
         {"/s/leave.wav"}},
        {"names outside the list never sound",
         {{kUserJoining, true, "/s/join.wav"}},
         "DCC Chat has been terminated",
         {},
         {}},
        {"empty name sounds nothing", {{kUserJoining, true, "/s/join.wav"}}, "", {}, {}},
        {"conversation displayed with sounds on",
         {{kUserJoining, true, "/s/join.wav"}},
         "a user is joining channel",
         SoundGate{true, true},
         {"/s/join.wav"}},
        {"conversation not displayed",
         {{kUserJoining, true, "/s/join.wav"}},
         "a user is joining channel",
         SoundGate{false, true},
         {}},
        {"conversation with sounds off",
         {{kUserJoining, true, "/s/join.wav"}},
         "a user is joining channel",
         SoundGate{true, false},
         {}},
    };
    for (const Case& c : cases) {
        FakeSoundOutput out;
        Settings::Sound stored;
        for (const Link& l : c.links)
            stored.events[l.index] = {l.on, l.file};
        EventSounds model(out, stored, "/nalvo-home");
        model.load();
        model.RaiseEventSound(c.event, c.gate);
        EXPECT_EQ(out.wave.played, c.wave) << c.what;
        EXPECT_TRUE(out.midi.played.empty()) << c.what;
    }
}

TEST_F(EventSoundsTest, NonInterruptingSoundIsDroppedOnlyWhileItsOwnPlayerIsBusy) {
    link({{kYouJoining, true, "/s/you.wav"},
          {kUserJoining, true, "/s/user.wav"},
          {kUserQuitting, true, "/s/quit.mid"}});

    sounds.RaiseEventSound("a user is joining channel");
    sounds.RaiseEventSound("a user is joining channel");  // wave player busy: dropped
    sounds.RaiseEventSound("a user is quitting irc");     // MIDI player is free
    sounds.RaiseEventSound("a user is quitting irc");     // now MIDI is busy: dropped
    sounds.RaiseEventSound("you joining channel");        // interrupts the wave player
    EXPECT_EQ(output.wave.played, (Played{"/s/user.wav", "/s/you.wav"}));
    EXPECT_EQ(output.midi.played, (Played{"/s/quit.mid"}));

    output.wave.finish();
    sounds.RaiseEventSound("a user is joining channel");
    EXPECT_EQ(output.wave.played.back(), "/s/user.wav");

    // The ".wav" test picks the player whatever the letter case; other files go to MIDI.
    output.wave.finish();
    output.midi.finish();
    EXPECT_TRUE(sounds.PlaySoundFile(false, "/s/DING.WAV"));
    EXPECT_TRUE(sounds.PlaySoundFile(false, "/s/tune.midi"));
    EXPECT_EQ(output.wave.played.back(), "/s/DING.WAV");
    EXPECT_EQ(output.midi.played.back(), "/s/tune.midi");
}

TEST_F(EventSoundsTest, UnopenableFilesPassSilently) {
    output.wave.missing = {"c:\\sounds\\join.wav", "/nalvo-home/c:\\sounds\\join.wav"};
    link({{kUserJoining, true, "c:\\sounds\\join.wav"}});
    sounds.RaiseEventSound("a user is joining channel");
    EXPECT_TRUE(output.wave.played.empty());
    EXPECT_FALSE(sounds.PlaySoundFile(true, ""));
    EXPECT_FALSE(output.wave.isPlaying());
}

class SoundFilesTest : public ::testing::Test {
  protected:
    SoundFilesTest() {
        fs::create_directories(m_root / "Sounds" / "sub");
        fs::create_directories(m_root / "elsewhere");
        for (const fs::path& file :
             {m_root / "Sounds" / "Beep.WAV", m_root / "Sounds" / "sub" / "x.wav",
              m_root / "elsewhere" / "secret.wav"})
            std::ofstream(file) << "RIFF";
        fs::create_symlink(m_root / "elsewhere" / "secret.wav", m_root / "Sounds" / "out.wav");
        fs::create_symlink("Beep.WAV", m_root / "Sounds" / "in.wav");
    }

    fs::path folder() const { return m_root / "Sounds"; }

    // Tests run in parallel processes: each needs a folder of its own.
    test::TempFolder m_temp;
    fs::path m_root = m_temp.path();
    FakeSoundOutput output;
    Settings::Sound record;
    EventSounds sounds{output, record, m_root};
};

TEST_F(SoundFilesTest, LowerCasedNamesOpenTheRealFile) {
    const std::string real = (folder() / "Beep.WAV").string();
    EXPECT_TRUE(sounds.PlaySoundFile(true, (m_root / "sounds" / "beep.wav").string()));
    EXPECT_TRUE(sounds.PlaySoundFile(true, "SOUNDS/beep.wav"));  // relative to the program folder
    // A linked file keeps its case; a hand-edited lower-case entry is resolved.
    record.events[kUserJoining] = {true, real};
    record.events[kYouJoining] = {true, (m_root / "sounds" / "beep.wav").string()};
    sounds.load();
    output.wave.finish();
    sounds.RaiseEventSound("a user is joining channel");
    sounds.RaiseEventSound("you joining channel");
    EXPECT_EQ(output.wave.played, (Played{real, real, real, real}));
}

TEST_F(SoundFilesTest, RequestedSoundsStayInsideTheDefaultFolder) {
    struct Case {
        const char* request;
        std::optional<std::string> found;
    };
    const std::vector<Case> cases = {
        {"beep.wav", "Beep.WAV"},
        {"  BEEP.wav ", "Beep.WAV"},
        {"in.wav", "in.wav"},  // a link to a file of the folder itself
        {"none.wav", {}},
        {"", {}},
        {"..", {}},
        {"sub", {}},
        {"sub/x.wav", {}},
        {"sub\\x.wav", {}},
        {"../elsewhere/secret.wav", {}},
        {"out.wav", {}},  // a link leading out of the folder
        {"/etc/passwd", {}},
    };
    for (const Case& c : cases) {
        const auto found = findFileInFolder(folder(), c.request);
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.request;
        if (found) {
            EXPECT_EQ(found->filename().string(), *c.found) << c.request;
        }
    }

    // Until a default folder is chosen, requests are looked up in the program folder.
    EXPECT_FALSE(sounds.playRequestedSound("beep.wav"));
    sounds.setDefaultSoundFolder((folder() / "anything.wav").string());
    EXPECT_EQ(sounds.defaultSoundFolder(), folder().string() + "/");
    EXPECT_TRUE(sounds.playRequestedSound("beep.wav"));
    EXPECT_FALSE(sounds.playRequestedSound("../elsewhere/secret.wav"));
    EXPECT_EQ(output.wave.played, (Played{(folder() / "Beep.WAV").string()}));
}

TEST_F(EventSoundsTest, PageOperationsEditTheListAndWriteItBack) {
    link({{kYouJoining, true, "/old/you.wav"}, {kUserJoining, false, ""}});
    EXPECT_EQ(sounds.entries()[kYouJoining],
              (SoundListEntry{true, "You Joining Channel - /old/you.wav"}));
    EXPECT_EQ(sounds.entries()[kUserJoining], (SoundListEntry{false, "A User is Joining Channel"}));

    std::vector<std::size_t> changed;
    auto connection = sounds.entryChanged.connect([&](std::size_t i) { changed.push_back(i); });
    sounds.linkSound(kYouJoining, "/new/my-sounds/you.mid");  // relinking keeps the switch
    sounds.linkSound(kUserJoining, "/new/user.wav");
    sounds.unlinkSound(kYouLeaving);
    sounds.setEnabled(kUserJoining, true);
    EXPECT_EQ(sounds.entries()[kYouJoining],
              (SoundListEntry{true, "You Joining Channel - /new/my-sounds/you.mid"}));
    EXPECT_EQ(sounds.entries()[kUserJoining],
              (SoundListEntry{true, "A User is Joining Channel - /new/user.wav"}));
    EXPECT_EQ(sounds.soundDialogFolder(), "/new/");
    EXPECT_EQ(changed,
              (std::vector<std::size_t>{kYouJoining, kUserJoining, kYouLeaving, kUserJoining}));

    sounds.playEntry(kYouJoining);
    sounds.playEntry(kUserJoining);
    sounds.playEntry(kUserQuitting);  // nothing linked
    EXPECT_EQ(output.midi.played, (Played{"/new/my-sounds/you.mid"}));
    EXPECT_EQ(output.wave.played, (Played{"/new/user.wav"}));
    sounds.stopAllSounds();
    EXPECT_FALSE(output.wave.isPlaying());
    EXPECT_FALSE(output.midi.isPlaying());

    sounds.unlinkSound(kYouJoining);
    EXPECT_EQ(sounds.entries()[kYouJoining], (SoundListEntry{false, "You Joining Channel"}));

    sounds.setDefaultSoundFolder("/requests/beep.wav");
    sounds.store();
    EXPECT_EQ(record.events[kYouJoining], (SoundEntry{false, ""}));
    EXPECT_EQ(record.events[kUserJoining], (SoundEntry{true, "/new/user.wav"}));
    EXPECT_EQ(record.soundDialogPath, "/new/");
    EXPECT_EQ(record.defaultSoundPath, "/requests/");
}

TEST_F(EventSoundsTest, RaiseEventPlaysTheSoundThroughTheOneEntry) {
    link({{kUserJoining, true, "/s/join.wav"}});
    EventEngine engine(sounds);
    engine.RaiseEvent(SoundGate{false, true}, "a user is joining channel", {"bob"});
    engine.RaiseEvent(SoundGate{true, true}, "a user is joining channel",
                      {"bob", "", "", "", "bob@host", "#chan"});
    engine.RaiseEvent(std::nullopt, "File Sent", {"bob", "", "", "", "", "file.txt"});
    EXPECT_EQ(output.wave.played, (Played{"/s/join.wav"}));
}

}  // namespace
}  // namespace nalvo::test
