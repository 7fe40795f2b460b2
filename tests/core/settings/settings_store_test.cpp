/*
 * Tests loading and saving the program's settings through an INI file, both from text parsed in
 * memory and from real files in a temporary folder. Most cases go through two helpers: loadText
 * parses text and loads it with a fixed program folder, and saved writes a Settings into an empty
 * IniFile so single keys can be read back. The cases pin down the defaults, lookups that ignore
 * case, fallbacks for damaged values, the layout of numbered lists, and that a failed save leaves
 * the old file in place.
 */
#include "core/settings/settings_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rich_settings_file.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

// The program folder is passed because some defaults, such as the file server's folders, are built
// from it.
Settings loadText(const std::string& text) {
    return LoadSettings(IniFile::parse(text), "/home/u/nalvo");
}

// Starts from an empty IniFile, so only the keys that SaveSettings writes appear in the result.
IniFile saved(const Settings& settings) {
    IniFile ini;
    SaveSettings(ini, settings);
    return ini;
}

TEST(SettingsStore, MissingFileGivesEveryDefault) {
    TempFolder folder;
    // Starts from the rich settings rather than the defaults, so a load that left any field
    // untouched would fail the comparison below; a missing file still counts as success and resets
    // everything.
    Settings s = richSettings(folder.path());
    EXPECT_TRUE(succeeded(loadSettingsFile(folder / "nalvo.ini", folder.path(), s)));
    EXPECT_EQ(s, defaultSettings(folder.path()));

    EXPECT_TRUE(s.user.nicks.empty());
    EXPECT_EQ(s.user.lastNick, "Yournick");
    EXPECT_EQ(s.ignore.ignoreTime, 3);
    EXPECT_EQ(s.ignore.floodLines, 10);
    EXPECT_EQ(s.notify.notifyLimit, "11111111");
    EXPECT_EQ(s.display.lastTheme, "0");
    // Both file server folders default to a subfolder of the program folder passed to the load.
    EXPECT_EQ(s.fileServer.root, (folder.path() / "Received Files").string());
    EXPECT_EQ(s.fileServer.uploadFolder, (folder.path() / "Received Files").string());
    EXPECT_EQ(s.fileServer.trigger, "!FileServe");
    EXPECT_EQ(s.fileServer.startCredit, "20000");
    EXPECT_EQ(s.fileServer.messageTimedChannel, "#mychannel");
    EXPECT_EQ(s.scripts.last, "0dsae");
    EXPECT_EQ(s.misc.lastPoster, "fl2xfvc.dcm");
    EXPECT_EQ(s.misc.browserPath, "0");
    EXPECT_EQ(s.misc.modName, "1");
    EXPECT_EQ(s.misc.winState, 100);
    EXPECT_EQ(s.misc.winHeight, 100);
    EXPECT_EQ(s.servers.serverListBookmark, 1);
    // A missing file leaves every sound event off with no path and every recent-server slot free.
    for (const SoundEntry& sound : s.sound.events)
        EXPECT_EQ(sound, SoundEntry{});
    for (const RecentConnection& slot : s.servers.recent)
        EXPECT_TRUE(slot.isFree());
}

TEST(SettingsStore, RichFileRoundTripsAndSavesStably) {
    TempFolder folder;
    const fs::path file = folder / "nalvo.ini";
    writeBytes(file, kRichFile);

    Settings loaded;
    ASSERT_TRUE(succeeded(loadSettingsFile(file, folder.path(), loaded)));
    EXPECT_EQ(loaded, richSettings(folder.path()));

    // Saving twice and comparing the bytes shows that saving is deterministic: saving the same
    // settings into the file the first save wrote changes nothing.
    ASSERT_TRUE(succeeded(saveSettingsFile(file, loaded)));
    const std::string once = readBytes(file);
    Settings again;
    ASSERT_TRUE(succeeded(loadSettingsFile(file, folder.path(), again)));
    EXPECT_EQ(again, loaded);
    ASSERT_TRUE(succeeded(saveSettingsFile(file, loaded)));
    EXPECT_EQ(readBytes(file), once);

    // Keys that are no settings of ours are kept.
    const IniFile ini = IniFile::parse(once);
    // Saving writes into the existing file's contents, so a section and a key the settings do not
    // know are still present after two saves.
    EXPECT_EQ(ini.readString("Extra", "unknown", "-"), "survives");
    EXPECT_EQ(ini.readString("user", "favouritecolour", "-"), "kept by another version");
}

TEST(SettingsStore, SectionsAndKeysAreFoundWhateverTheirCase) {
    // The section is [user] and the keys mix cases; the trailing comma ends the last nickname, so
    // nicks reads as a and b.
    const Settings s = loadText("[user]\nNICKS=a,b,\nLastNick=b\n[Misc]\nWinX=5\n");
    EXPECT_EQ(s.user.nicks, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.user.lastNick, "b");
    EXPECT_EQ(s.misc.winX, 5);

    // Saving into a file that spells the section differently updates that section.
    IniFile ini = IniFile::parse("[user]\nlastnick=old\n");
    // The file spells the section [user] and the key lastnick, and saving must update them in
    // place rather than add a second [USER] section; the lookup with USER and the search for
    // [USER] check this.
    SaveSettings(ini, s);
    EXPECT_EQ(ini.keys("USER").front(), "lastnick");
    EXPECT_EQ(ini.serialize().find("[USER]"), std::string::npos);
}

TEST(SettingsStore, NicknameListAndSelectedNick) {
    struct Case {
        std::string nicks;
        std::string lastNick;
        std::vector<std::string> expectedNicks;
        std::string expectedLastNick;
    };
    // Nicks are comma-terminated: only text followed by a comma is a nickname, and empty items are
    // dropped. lastnick must name one of them, matched without case and replaced by the list's own
    // spelling; an unknown one falls back to the first nick, and with no nicks at all the stored
    // lastnick is kept as it is.
    const std::vector<Case> cases = {
        {"alpha,beta,gamma,", "beta", {"alpha", "beta", "gamma"}, "beta"},
        {"a,b", "a", {"a"}, "a"},  // text after the last comma is no nickname
        {"alpha,beta,", "zeta", {"alpha", "beta"}, "alpha"},
        {"alpha,Beta,", "BETA", {"alpha", "Beta"}, "Beta"},
        {"a,,b,", "b", {"a", "b"}, "b"},
        {"", "Someone", {}, "Someone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nicks + " / " + c.lastNick);
        const Settings s = loadText("[USER]\nnicks=" + c.nicks + "\nlastnick=" + c.lastNick + "\n");
        EXPECT_EQ(s.user.nicks, c.expectedNicks);
        EXPECT_EQ(s.user.lastNick, c.expectedLastNick);
    }

    Settings s;
    s.user.nicks = {"alpha", "beta"};
    // Saving writes every nickname followed by a comma, the last one included, which is what
    // loading expects.
    EXPECT_EQ(saved(s).readString("USER", "nicks", "-"), "alpha,beta,");
}

TEST(SettingsStore, CrossedSwitchKeysLoadAndSaveTheRightSwitch) {
    struct Case {
        const char* key;
        std::function<bool&(Settings&)> field;
    };
    // Each stored key sets a switch other than the one its name suggests: xtime is answerVersion,
    // xaway is sendTime and xversion is isAway.
    const std::vector<Case> cases = {
        {"xtime", [](Settings& s) -> bool& { return s.messages.answerVersion; }},
        {"xaway", [](Settings& s) -> bool& { return s.messages.sendTime; }},
        {"xversion", [](Settings& s) -> bool& { return s.messages.isAway; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Settings loaded = loadText(std::string("[MESSAGES]\n") + c.key + "=1\n");
        Settings expected;
        c.field(expected) = true;
        EXPECT_EQ(loaded.messages, expected.messages);

        // Saving settings with only that switch on must write 1 under the same key and 0 under the
        // other two, so the mapping holds in both directions.
        const IniFile ini = saved(expected);
        for (const Case& other : cases)
            EXPECT_EQ(ini.readString("MESSAGES", other.key, "-"), other.key == c.key ? "1" : "0");
    }
}

TEST(SettingsStore, NumberedListsKeepGapsAndSkipBlankLines) {
    Settings s;
    // The second line is only blanks: it is not written, but the third line keeps its index 2.
    s.filters.lines = {"*.wav /home/u/sounds", "   ", "*.txt /home/u/docs"};
    const IniFile ini = saved(s);
    // top holds the highest index written, not the number of lines; with no lines, as in ALIASES,
    // it is -1.
    EXPECT_EQ(ini.keys("FILTERS"), (std::vector<std::string>{"top", "0", "2"}));
    EXPECT_EQ(ini.readString("FILTERS", "top", "-"), "2");
    EXPECT_EQ(ini.readString("ALIASES", "top", "-"), "-1");
    EXPECT_EQ(LoadSettings(ini, "/p").filters.lines,
              (std::vector<std::string>{"*.wav /home/u/sounds", "*.txt /home/u/docs"}));

    struct Case {
        std::string section;
        std::string expected;
    };
    // Loading reads up to the stored top/count only; a damaged count means no lines, and an
    // absurd one costs nothing.
    const std::vector<Case> cases = {
        {"[FILTERS]\ntop=1\n0=a\n1=\n2=c\n05=x\n", "a"},
        {"[FILTERS]\ntop=junk\n0=a\n", ""},
        {"[FILTERS]\ntop=99999999999999\n0=a\n7=b\n", "a|b"},
        {"[ALIASES]\ntop=3\n3=/d\n1=/b\n", "/b|/d"},
        {"[CHANNELS]\ntopfav=1\nfav0=#a\nfav1=#b\nfav2=#c\n", "#a|#b"},
        {"[CHANNELS]\ntopfav=2\nfav0=#a\nfav1=#b\n", "#a|#b"},
        {"[DISPLAY]\nrecent=1\n0=blue,CH#a\n1=red,CH#b\n", "blue,CH#a"},
        // Counts at the ends of the number range: counting from them must not overflow.
        {"[DISPLAY]\nrecent=-9223372036854775808\n0=blue,CH#a\n", ""},
        {"[DISPLAY]\nrecent=9223372036854775807\n0=blue,CH#a\n", "blue,CH#a"},
        {"[CHANNELS]\ntopfav=-9223372036854775808\nfav0=#a\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const Settings loaded = loadText(c.section);
        std::string joined;
        // All four lists are joined with |, so each case can name its expected lines whichever
        // list they land in, and the other lists must stay empty.
        for (const auto* list : {&loaded.filters.lines, &loaded.aliases.lines,
                                 &loaded.channels.favourites, &loaded.display.themeAssignments})
            for (const std::string& line : *list)
                joined += (joined.empty() ? "" : "|") + line;
        EXPECT_EQ(joined, c.expected);
    }
}

TEST(SettingsStore, OnlyPermanentIgnoresAreSavedAndAllKeysAreTriedOnLoad) {
    Settings s;
    // The second field marks an entry as permanent; only alice and carol are saved, numbered from
    // i0 without a gap for bob.
    s.ignore.entries = {{"alice", true}, {"bob", false}, {"carol", true}};
    const IniFile ini = saved(s);
    EXPECT_EQ(ini.readString("IGNORE", "i0", "-"), "alice");
    EXPECT_EQ(ini.readString("IGNORE", "i1", "-"), "carol");
    EXPECT_EQ(ini.readString("IGNORE", "i2", "-"), "-");

    // Loading tries i0 to i499 whatever gaps there are, so i7 and i499 load, i500 does not, and
    // the blank i3 is skipped; every loaded entry is permanent.
    const Settings loaded = loadText("[IGNORE]\ni0=a\ni7=b\ni499=c\ni500=d\ni3=\n");
    EXPECT_EQ(loaded.ignore.entries,
              (std::vector<IgnoreEntry>{{"a", true}, {"b", true}, {"c", true}}));

    // An entry for one network is kept as "nick@Network".
    s.ignore.entries = {{"dave", true, "OtherNet"}};
    EXPECT_EQ(saved(s).readString("IGNORE", "i0", "-"), "dave@OtherNet");
    // A trailing @ with nothing after it loads with the network left empty, as if there were no @.
    EXPECT_EQ(loadText("[IGNORE]\ni0=dave@OtherNet\ni1=erin@\n").ignore.entries,
              (std::vector<IgnoreEntry>{{"dave", true, "OtherNet"}, {"erin", true}}));
}

TEST(SettingsStore, DamagedNumbersAndFlagsFallBackSafely) {
    struct Case {
        std::string line;
        std::function<int(const Settings&)> field;
        int expected;
    };
    const auto floodLines = [](const Settings& s) { return s.ignore.floodLines; };
    const auto ignoreTime = [](const Settings& s) { return s.ignore.ignoreTime; };
    const auto bookmark = [](const Settings& s) { return s.servers.serverListBookmark; };
    const auto winY = [](const Settings& s) { return s.misc.winY; };
    const auto sendQuit = [](const Settings& s) { return int{s.messages.sendQuit}; };
    // floodlines is clamped, 0 to 1 and 250 to 100, while ignoretime, chatinboundaction,
    // messagetimeddelay, maxusers and serverlistbookmark replace an out-of-range value with a
    // fixed one. Text that is not a number, or a number too large for the field as in winy
    // 99999999999, gives the default. Numbers may have blanks around them but flags may not: xquit
    // is on only for exactly 1.
    const std::vector<Case> cases = {
        {"[IGNORE]\nfloodlines=abc", floodLines, 10},
        {"[IGNORE]\nfloodlines= 42 ", floodLines, 42},
        {"[IGNORE]\nfloodlines=0", floodLines, 1},
        {"[IGNORE]\nfloodlines=250", floodLines, 100},
        {"[IGNORE]\nignoretime=7", ignoreTime, 7},
        {"[IGNORE]\nignoretime=8", ignoreTime, 3},
        {"[IGNORE]\nignoretime=-1", ignoreTime, 3},
        {"[DCC]\nchatinboundaction=5", [](const Settings& s) { return s.dcc.chatInboundAction; },
         0},
        {"[FILESERVER]\nmessagetimeddelay=500",
         [](const Settings& s) { return s.fileServer.messageTimedDelay; }, 120},
        {"[FILESERVER]\nmaxusers=-3", [](const Settings& s) { return s.fileServer.maxUsers; }, 1},
        {"[servers]\nserverlistbookmark=-4", bookmark, 1},
        {"[servers]\nserverlistbookmark=0", bookmark, 0},
        {"[MISC]\nwiny=-30", winY, -30},
        {"[MISC]\nwiny=99999999999", winY, 100},
        {"[MISC]\nwiny=12px", winY, 100},
        {"[MESSAGES]\nxquit=1", sendQuit, 1},
        {"[MESSAGES]\nxquit=yes", sendQuit, 0},
        {"[MESSAGES]\nxquit= 1", sendQuit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.field(loadText(c.line + "\n")), c.expected);
    }
}

TEST(SettingsStore, SoundEntriesAndRecentSlots) {
    struct Case {
        std::string stored;
        SoundEntry expected;
    };
    // The flag and the path are split at the first comma or semicolon; the path loses its outer
    // spaces and tabs but keeps inner blanks, and a missing part reads as off or empty.
    const std::vector<Case> cases = {
        {"1,/home/u/join.wav", {true, "/home/u/join.wav"}},
        {"0,  /home/u/a b.wav \t", {false, "/home/u/a b.wav"}},
        {"1;x", {true, "x"}},
        {"1", {true, ""}},
        {"", {false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(loadText("[SOUND]\ns5=" + c.stored + "\n").sound.events[5], c.expected);
    }
    Settings s;
    s.sound.events[34] = {true, "/home/u/mode.mid"};
    EXPECT_EQ(saved(s).readString("SOUND", "s34", "-"), "1,/home/u/mode.mid");
    // Every sound slot is written, even an untouched one, as the flag, a comma and the path.
    EXPECT_EQ(saved(s).readString("SOUND", "s0", "-"), "0,");

    // Slot 2 has only a name, so its other parts load as the text empty; slot 3 has a blank name
    // and stays free, and its host key is not read.
    const Settings loaded = loadText(
        "[servers]\nrecent2=Somewhere\nrecent3=\nrecenthost3=ghost.example\nrecentport3=1\n");
    EXPECT_EQ(loaded.servers.recent[2], (RecentConnection{"Somewhere", "empty", "empty", ""}));
    EXPECT_TRUE(loaded.servers.recent[3].isFree());
    EXPECT_EQ(loaded.servers.recent[3].host, "");
}

TEST(SettingsStore, InterruptedSaveLeavesThePreviousFile) {
    TempFolder folder;
    const fs::path file = folder / "nalvo.ini";
    writeBytes(file, kRichFile);
    // The temporary file cannot be created, so the save stops before the rename.
    fs::create_directory(folder / "nalvo.ini.tmp");

    // A folder in the way of nalvo.ini.tmp makes creating the temporary file fail, so the save
    // reports an error before replacing the file, and the rich file still reads back whole.
    EXPECT_FALSE(saveSettingsFile(file, defaultSettings(folder.path())).ok());
    EXPECT_EQ(readBytes(file), kRichFile);
    Settings loaded;
    ASSERT_TRUE(succeeded(loadSettingsFile(file, folder.path(), loaded)));
    EXPECT_EQ(loaded, richSettings(folder.path()));
}

}  // namespace
}  // namespace nalvo::test
