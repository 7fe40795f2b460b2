#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/chat/status_line.h"
#include "core/scripts/script_library.h"
#include "support/temp_folder.h"

namespace nalvo {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class ScriptLibraryTest : public ::testing::Test {
  protected:
    ScriptLibraryTest() { fs::create_directories(library.objectsFolder()); }

    void writeObject(const std::string& name, const std::string& text) {
        std::ofstream(library.objectPath(name), std::ios::binary) << text;
    }
    void writeScript(const std::string& name, const std::string& text) {
        std::ofstream(library.scriptsFolder() / name, std::ios::binary) << text;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Strings listed() const {
        Strings names;
        for (const ScriptEntry& entry : library.entries())
            names.push_back((entry.enabled ? "+" : "-") + entry.name);
        return names;
    }
    Strings activeTypes() const {
        Strings types;
        for (const ActiveObject& object : library.activeobjects())
            types.push_back(object.type);
        return types;
    }
    bool statusShows(const std::string& start) const {
        for (const std::string& notice : statusLine.notices())
            if (notice.starts_with(start)) return true;
        return false;
    }

    test::TempFolder folder;
    StatusLine statusLine;
    ScriptLibrary library{folder.path(), statusLine};
};

TEST_F(ScriptLibraryTest, NewObjectsListTheirKeysInOrderWithTheirDefaults) {
    const struct {
        ScriptKind kind;
        const char* text;
    } cases[] = {
        {ScriptKind::Greet,
         "[DATA]\ntype=channelautogreet\nchannel=\nmessage=Welcome to <channel>, <nick>!  Thanks "
         "for stopping by! If you have any questions about our channel, just ask "
         "<yournick>.\nsendto=0\nsendnicklist=\nsendas=0\n"},
        {ScriptKind::Farewell,
         "[DATA]\ntype=channelautofarewell\nchannel=\nmessage=Thanks for visiting <channel>, "
         "<nick>!\nsendto=0\nsendnicklist=\nsendas=0\n"},
        {ScriptKind::AutoOp, "[DATA]\ntype=channelautoop\nchannel=\naddresslist=0\n"},
        {ScriptKind::AutoVoice, "[DATA]\ntype=channelautovoice\nchannel=\naddresslist=0\n"},
        {ScriptKind::AutoProtect,
         "[DATA]\ntype=channelautoprotect\nchannel=\nnicklist=0\nresponse=0\nkickmsg=0\n"},
        {ScriptKind::AutoSend,
         "[DATA]\ntype=channelautosend\nchannel=\nfile=\nnicklist=\nkeyword=\nuseroption=0\n"},
        {ScriptKind::OnText,
         "[DATA]\ntype=channelautoontext\nchannel=\nmessage=\nwordlist=\nmessageoption=0\n"},
    };
    Strings names;
    for (const auto& c : cases) {
        const std::string name = "obj" + std::to_string(names.size());
        ASSERT_TRUE(library.createObject(name, c.kind).ok());
        EXPECT_EQ(contents(library.objectPath(name)), c.text);
        names.push_back("+" + name);
    }
    EXPECT_EQ(listed(), names);
    EXPECT_EQ(activeTypes(), (Strings{"channelautogreet", "channelautofarewell", "channelautoop",
                                      "channelautovoice", "channelautoprotect", "channelautosend",
                                      "channelautoontext"}));
    // A name already taken, or one that is no plain file name, makes nothing.
    EXPECT_FALSE(library.createObject("obj0", ScriptKind::AutoOp).ok());
    EXPECT_FALSE(library.createObject("../escape", ScriptKind::AutoOp).ok());
    EXPECT_FALSE(fs::exists(library.scriptsFolder() / "escape.obj"));
}

TEST_F(ScriptLibraryTest, AddingAListedObjectAddsAFreshNumberedOneWithDefaults) {
    writeObject("greet1", "[DATA]\ntype=channelautogreet\nchannel=#mine\nmessage=hi\n");
    writeObject("greet12", "[DATA]\ntype=channelautogreet\nchannel=#kept\n");
    EXPECT_EQ(library.addObject("greet1"), "greet1");
    EXPECT_EQ(library.addObject("greet1"), "greet11");
    // greet12 exists on disk though unlisted: it is someone's work and is skipped.
    EXPECT_EQ(library.addObject("greet1"), "greet13");
    EXPECT_EQ(listed(), (Strings{"-greet1", "-greet11", "-greet13"}));
    const std::optional<IniFile> fresh = library.readObject("greet11");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->readString("DATA", "channel", "?"), "");
    EXPECT_EQ(fresh->readString("DATA", "message", "?"),
              "Welcome to <channel>, <nick>!  Thanks for stopping by! If you have any questions "
              "about our channel, just ask <yournick>.");
    EXPECT_EQ(contents(library.objectPath("greet12")),
              "[DATA]\ntype=channelautogreet\nchannel=#kept\n");
}

TEST_F(ScriptLibraryTest, SavingWritesFlagsAndNamesIntoTheScriptsFolder) {
    ASSERT_TRUE(library.createObject("greet1", ScriptKind::Greet).ok());
    ASSERT_TRUE(library.createObject("op1", ScriptKind::AutoOp).ok());
    library.setEnabled(1, false);
    EXPECT_EQ(activeTypes(), Strings{"channelautogreet"});
    ASSERT_TRUE(library.saveScript("/elsewhere/my.sct").ok());
    EXPECT_EQ(contents(library.scriptsFolder() / "my.sct"),
              "[DATA]\nmaxobject=1\n0=1,greet1\n1=0,op1\n");
    EXPECT_EQ(library.caption(), "Current Script is: my.sct");
    EXPECT_EQ(library.lastName(), "my");

    library.newScript();
    EXPECT_EQ(library.caption(), "Current Script is: NewScript");
    EXPECT_TRUE(library.activeobjects().empty());
    library.loadscript("my.sct");
    EXPECT_EQ(listed(), (Strings{"+greet1", "-op1"}));
    EXPECT_EQ(library.moveDown(0), 1u);
    EXPECT_EQ(listed(), (Strings{"-op1", "+greet1"}));
    EXPECT_EQ(library.moveDown(1), 1u);  // nothing below the last
    ASSERT_TRUE(library.saveScript("my.sct").ok());
    EXPECT_EQ(contents(library.scriptsFolder() / "my.sct"),
              "[DATA]\nmaxobject=1\n0=0,op1\n1=1,greet1\n");
}

// Damaged scripts and objects load what they can; nothing crashes and the user is told.
TEST_F(ScriptLibraryTest, DamagedFilesLoadWhatTheyCanAndSaySo) {
    writeObject("good", "[DATA]\ntype=channelautoop\nchannel=#c\naddresslist=*!*@*,\n");
    writeObject("notype", "[DATA]\nchannel=#c\n");
    writeObject("unknown", "[DATA]\ntype=channelautodance\n");
    writeObject("binary", std::string("\x00\xff[DATA\x01=\n\x80type", 15));
    writeObject("bare", "[DATA]\ntype=channelautogreet\n");
    writeScript("damaged.sct",
                "[DATA]\nmaxobject=99999999999\n0=1,good\n1=1,notype\n2=1,unknown\n"
                "3=1,binary\n4=1,bare\n5=1,missing\n6=1,../../good\n7\n12=0\n");
    library.loadscript("damaged.sct");
    EXPECT_EQ(listed(), (Strings{"+good", "+notype", "+unknown", "+binary", "+bare"}));
    EXPECT_EQ(activeTypes(), (Strings{"channelautoop", "channelautogreet"}));
    EXPECT_TRUE(statusShows("The script object notype is of no known kind"));
    EXPECT_TRUE(statusShows("The script object binary is of no known kind"));
    EXPECT_TRUE(statusShows("Script damaged.sct: 3 object(s) not found"));
    // Missing keys read as "x", which matches no choice.
    const auto& bare = std::get<tscriptgreetobject>(library.activeobjects()[1].object);
    EXPECT_EQ(bare.channel, "x");
    EXPECT_EQ(bare.sendas, "x");

    writeScript("binary.sct",
                std::string("\xff\xfe\x00garbage\n[DATA]\nmaxobject=zz\n0=1,good", 39));
    library.loadscript("binary.sct");
    EXPECT_TRUE(library.entries().empty());
}

TEST_F(ScriptLibraryTest, AnObjectListedManyTimesIsReadOnceAndReportedOnce) {
    writeObject("op", "[DATA]\ntype=channelautoop\nchannel=#c\naddresslist=*!*@*,\n");
    writeObject("odd", "[DATA]\ntype=channelautodance\n");
    std::string script = "[DATA]\nmaxobject=5\n";
    for (int i = 0; i < 6; ++i)
        script += std::to_string(i) + (i % 2 ? "=1,odd\n" : "=1,op\n");
    writeScript("many.sct", script);
    library.loadscript("many.sct");
    EXPECT_EQ(listed(), (Strings{"+op", "+odd", "+op", "+odd", "+op", "+odd"}));
    EXPECT_EQ(activeTypes(), (Strings{"channelautoop", "channelautoop", "channelautoop"}));
    EXPECT_EQ(std::count_if(statusLine.notices().begin(), statusLine.notices().end(),
                            [](const std::string& notice) {
                                return notice.starts_with("The script object odd");
                            }),
              1);
}

TEST_F(ScriptLibraryTest, RenamingRewritesEveryScriptKeepingFlags) {
    ASSERT_TRUE(library.createObject("greet1", ScriptKind::Greet).ok());
    ASSERT_TRUE(library.createObject("op1", ScriptKind::AutoOp).ok());
    writeScript("a.sct", "[DATA]\nmaxobject=1\n0=0,GREET1\n1=1,op1\n");
    writeScript("b.sct", "[DATA]\nmaxobject=0\n0=1,greet1\n");
    writeScript("c.txt", "[DATA]\nmaxobject=0\n0=1,greet1\n");

    EXPECT_EQ(library.renameObject(0, "op1"), ScriptLibrary::RenameOutcome::Exists);
    EXPECT_EQ(library.renameObject(0, "sub/hello"), ScriptLibrary::RenameOutcome::Refused);
    EXPECT_EQ(library.renameObject(0, "hello"), ScriptLibrary::RenameOutcome::Renamed);
    EXPECT_EQ(listed(), (Strings{"+hello", "+op1"}));
    EXPECT_TRUE(fs::exists(library.objectPath("hello")));
    EXPECT_FALSE(fs::exists(library.objectPath("greet1")));
    EXPECT_EQ(contents(library.scriptsFolder() / "a.sct"),
              "[DATA]\nmaxobject=1\n0=0,hello\n1=1,op1\n");
    EXPECT_EQ(contents(library.scriptsFolder() / "b.sct"), "[DATA]\nmaxobject=0\n0=1,hello\n");
    EXPECT_EQ(contents(library.scriptsFolder() / "c.txt"), "[DATA]\nmaxobject=0\n0=1,greet1\n");
    EXPECT_EQ(activeTypes(), (Strings{"channelautogreet", "channelautoop"}));
}

}  // namespace
}  // namespace nalvo
