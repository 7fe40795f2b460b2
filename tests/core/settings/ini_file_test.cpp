#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

TEST(IniFile, SectionsAndKeysMatchWithoutRegardToCase) {
    IniFile ini = IniFile::parse("[USER]\nNick=alpha\n");
    EXPECT_EQ(ini.readString("user", "NICK", "-"), "alpha");
    EXPECT_EQ(ini.readString(" User ", "nick", "-"), "alpha");
    EXPECT_EQ(ini.readString("user", "other", "fallback"), "fallback");
    EXPECT_EQ(ini.readString("misc", "nick", "fallback"), "fallback");

    ini.writeString("user", "nick", "beta");
    ini.writeString("user", "name", "Bea");
    EXPECT_EQ(ini.serialize(), "[USER]\nNick=beta\nname=Bea\n");
}

TEST(IniFile, ValuesAreKeptByteForByte) {
    struct Case {
        std::string line;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"k=\x01"
         "ACTION waves\x01",
         "\x01"
         "ACTION waves\x01"},
        {"k=caf\xE9 \xC3\xA9 \xFF", "caf\xE9 \xC3\xA9 \xFF"},
        {"k=a=b==c", "a=b==c"},
        {"k=  padded  ", "  padded  "},
        {"k=crlf line\r", "crlf line"},
        {"k=converted twice\r\r", "converted twice"},
        {"  k  =x", "x"},
        {"k=", ""},
        {"k=#fav\x82"
         "desc\x82\x82\x82/join",
         "#fav\x82"
         "desc\x82\x82\x82/join"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const IniFile ini = IniFile::parse("[s]\n" + c.line + "\n");
        EXPECT_EQ(ini.readString("s", "k", "-"), c.value);
        // A value written back reads back the same.
        IniFile copy;
        copy.writeString("s", "k", c.value);
        EXPECT_EQ(IniFile::parse(copy.serialize()).readString("s", "k", "-"), c.value);
    }
}

TEST(IniFile, OddLinesAreIgnoredByReadsButKeptOnSave) {
    const std::string text =
        "stray=before any section\n"
        "[USER]\n"
        "a line without equals\n"
        "; comment=not a key\n"
        "=no key\n"
        "[\n"
        "[broken\n"
        "name=x\n"
        "\n"
        "[Extra]\n"
        "unknown=kept\n";
    IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.readString("USER", "a line without equals", "-"), "-");
    EXPECT_EQ(ini.readString("USER", "; comment", "-"), "-");
    EXPECT_EQ(ini.readString("broken", "name", "-"), "x");
    EXPECT_EQ(ini.keys("extra"), std::vector<std::string>{"unknown"});
    EXPECT_EQ(ini.serialize(), text);

    // Writing keeps every other line in its place.
    ini.writeString("broken", "name", "y");
    ini.writeString("broken", "added", "z");
    ini.writeString("New", "key", "v");
    EXPECT_EQ(ini.serialize(),
              "stray=before any section\n"
              "[USER]\n"
              "a line without equals\n"
              "; comment=not a key\n"
              "=no key\n"
              "[\n"
              "[broken\n"
              "name=y\n"
              "added=z\n"
              "\n"
              "[Extra]\n"
              "unknown=kept\n"
              "\n"
              "[New]\n"
              "key=v\n");
}

TEST(IniFile, EraseSectionRemovesEveryCopyAndRewritingAppendsIt) {
    IniFile ini = IniFile::parse(
        "[FILTERS]\ntop=0\n0=old\n\n[USER]\nname=x\n[filters]\nstale=1\n\n[MISC]\nwinx=1\n");
    ini.eraseSection("Filters");
    EXPECT_EQ(ini.readString("FILTERS", "stale", "gone"), "gone");
    ini.writeString("FILTERS", "top", "-1");
    const std::string once = ini.serialize();
    EXPECT_EQ(once, "[USER]\nname=x\n[MISC]\nwinx=1\n\n[FILTERS]\ntop=-1\n");

    // Doing the same again gives the same bytes.
    IniFile again = IniFile::parse(once);
    again.eraseSection("FILTERS");
    again.writeString("FILTERS", "top", "-1");
    EXPECT_EQ(again.serialize(), once);
}

TEST(IniFile, ValuesCannotBreakTheLineStructure) {
    IniFile ini;
    ini.writeString("s", "k", "one\r\n[evil]\nx=1");
    const IniFile reread = IniFile::parse(ini.serialize());
    EXPECT_EQ(reread.readString("s", "k", "-"), "one  [evil] x=1");
    EXPECT_EQ(reread.keys("evil"), std::vector<std::string>{});
}

TEST(IniFile, FirstOccurrenceWinsAndByteOrderMarkIsKept) {
    const std::string text = "\xEF\xBB\xBF[a]\nk=1\nK=2\n[A]\nk=3\nj=4\n";
    IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.readString("a", "k", "-"), "1");
    EXPECT_EQ(ini.readString("a", "j", "-"), "4");
    EXPECT_EQ(ini.keys("a"), (std::vector<std::string>{"k", "K", "k", "j"}));
    EXPECT_EQ(ini.serialize(), text);
}

TEST(IniFile, LookupsFollowEveryChangeAndEveryCopy) {
    IniFile ini = IniFile::parse("[a]\nk=1\n\n\n[B]\nx=1\n[A]\nk=2\nlate=3\n");
    // A new key lands before the section's trailing blanks and is found at once, as are the
    // keys after it and those of a second section of the same name.
    ini.writeString("A", "new", "n");
    EXPECT_EQ(ini.readString("a", "NEW", "-"), "n");
    EXPECT_EQ(ini.readString("a", "late", "-"), "3");
    EXPECT_EQ(ini.readString("b", "x", "-"), "1");
    ini.writeString("a", "late", "4");
    EXPECT_EQ(ini.serialize(), "[a]\nk=1\nnew=n\n\n\n[B]\nx=1\n[A]\nk=2\nlate=4\n");

    // A copy changes on its own.
    IniFile copy = ini;
    copy.writeString("a", "k", "copied");
    copy.writeString("b", "y", "2");
    EXPECT_EQ(ini.readString("a", "k", "-"), "1");
    EXPECT_EQ(ini.readString("b", "y", "-"), "-");
    EXPECT_EQ(copy.readString("a", "k", "-"), "copied");

    // After an erase, the sections behind the erased one are found where they moved.
    ini.eraseSection("a");
    EXPECT_EQ(ini.readString("a", "late", "-"), "-");
    EXPECT_EQ(ini.readString("b", "x", "-"), "1");
    ini.writeString("b", "x", "2");
    ini.writeString("a", "k", "again");
    EXPECT_EQ(ini.serialize(), "[B]\nx=2\n\n[a]\nk=again\n");
}

TEST(IniFile, LoadsAndSavesFiles) {
    TempFolder folder;
    IniFile ini;
    EXPECT_TRUE(succeeded(ini.loadFile(folder / "missing.ini")));
    EXPECT_EQ(ini.serialize(), "");

    writeBytes(folder / "a.ini", "[s]\r\nk=v\r\n");
    EXPECT_TRUE(succeeded(ini.loadFile(folder / "a.ini")));
    EXPECT_EQ(ini.readString("s", "k", "-"), "v");
    ini.writeString("s", "k", "w");
    EXPECT_TRUE(succeeded(ini.saveFile(folder / "a.ini")));
    EXPECT_EQ(readBytes(folder / "a.ini"), "[s]\nk=w\n");

    // Something that is not a readable file is an error, not an empty file.
    std::filesystem::create_directory(folder / "dir.ini");
    const Result loaded = ini.loadFile(folder / "dir.ini");
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.message(), "Can't read " + (folder / "dir.ini").string());
    EXPECT_EQ(ini.serialize(), "");
}

}  // namespace
}  // namespace nalvo::test
