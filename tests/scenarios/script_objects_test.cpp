#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

// The whole client in "#c" (bob is an operator there), with a script of objects written as
// the user's files: server lines in, the lines the client sends and shows out.
class ScriptObjectsTest : public ChatScenario {
  protected:
    ScriptObjectsTest() { fs::create_directories(client->scripts().objectsFolder()); }

    // Makes the script of these objects ("name" and its DATA lines) and loads it.
    void useScript(const std::vector<std::pair<std::string, std::string>>& objects) {
        std::string script = "[DATA]\nmaxobject=" + std::to_string(objects.size() - 1) + "\n";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::ofstream(client->scripts().objectPath(objects[i].first)) << "[DATA]\n"
                                                                          << objects[i].second;
            script += std::to_string(i) + "=1," + objects[i].first + "\n";
        }
        std::ofstream(client->scripts().scriptsFolder() / "test.sct") << script;
        client->scripts().loadscript("test.sct");
    }
    // The channel line of an object whose case does not name its own.
    static std::string channelUnlessSet(const std::string& keys) {
        return keys.find("channel=") == std::string::npos ? "channel=#C\n" : "";
    }
    void becomeOperator() {
        feed(":bob!bob@h.example MODE #c +o alpha");
        server->takeWritten();
    }
    // Lines of the channel shown since `before`, without the server's own notices of
    // joins, parts, kicks and modes and without other users' text.
    Strings shownSince(std::size_t before) const {
        Strings shown;
        for (const std::string& line : newLines(*channel, before))
            if (!line.starts_with("0:***") && !line.starts_with("1:")) shown.push_back(line);
        return shown;
    }
};

TEST_F(ScriptObjectsTest, TheDefaultGreetingGoesToTheChannelAsTheUsersOwnLine) {
    useScript({{"greet1",
                "type=channelautogreet\nchannel=All\nmessage=Welcome to <channel>, <nick>!  Thanks "
                "for stopping by! If you have any questions about our channel, just ask "
                "<yournick>.\nsendto=0\nsendnicklist=\nsendas=3\n"}});
    const std::size_t before = styledLines(*channel).size();
    feed(":Peer1!p@peer.example JOIN :#c");
    const std::string greeting =
        "Welcome to #c, Peer1!  Thanks for stopping by! If you have any questions about our "
        "channel, just ask alpha.";
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG #c :" + greeting});
    EXPECT_EQ(shownSince(before), Strings{"2:<alpha> " + greeting});
}

TEST_F(ScriptObjectsTest, GreetersAndFarewellsSendTheWayTheyAreSetTo) {
    const struct {
        const char* keys;
        const char* event;  // who joins or leaves
        Strings sent;
        Strings shown;
    } cases[] = {
        {"sendas=0\nsendto=0", ":p0!u@h JOIN #c", {"PRIVMSG p0 :Hi p0 in #c zemptyslotx"}, {}},
        {"sendas=1\nsendto=0", ":p1!u@h JOIN #c", {"NOTICE p1 :Hi p1 in #c zemptyslotx"}, {}},
        {"sendas=2\nsendto=0",
         ":p2!u@h JOIN #c",
         {"PRIVMSG p2 :\x01"
          "ACTION Hi p2 in #c zemptyslotx\x01"},
         {}},
        {"sendas=4\nsendto=0",
         ":p4!u@h JOIN #c",
         {"PRIVMSG #c :\x01"
          "ACTION Hi p4 in #c zemptyslotx\x01"},
         {"2:* alpha Hi p4 in #c zemptyslotx"}},
        {"sendas=7\nsendto=0", ":p7!u@h JOIN #c", {}, {}},
        {"sendas=0\nsendto=1\nsendnicklist=Friend,",
         ":friend!u@h JOIN #c",
         {"PRIVMSG friend :Hi friend in #c zemptyslotx"},
         {}},
        {"sendas=0\nsendto=1\nsendnicklist=Friend,", ":stranger!u@h JOIN #c", {}, {}},
        {"sendas=0\nsendto=2\nsendnicklist=Friend,", ":Friend!u@h JOIN #c", {}, {}},
        {"sendas=0\nsendto=0\nchannel=#other", ":p8!u@h JOIN #c", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fakes.time.advance(AnswerGuard::kIntervalMillis);  // each case answers afresh
        useScript({{"greet", std::string("type=channelautogreet\n") + channelUnlessSet(c.keys) +
                                 "message=Hi <nick> in <channel> <word>\n" + c.keys + "\n"}});
        const std::size_t before = styledLines(*channel).size();
        feed(c.event);
        EXPECT_EQ(sentLines(), c.sent);
        EXPECT_EQ(shownSince(before), c.shown);
    }

    fakes.time.advance(AnswerGuard::kIntervalMillis);
    useScript({{"bye",
                "type=channelautofarewell\nchannel=all\nmessage=Thanks for visiting "
                "<channel>, <nick>!\nsendto=0\nsendas=1\n"}});
    feed(":leaver!u@h JOIN #c");
    EXPECT_EQ(sentLines(), Strings{});
    feed(":leaver!u@h PART #c");
    EXPECT_EQ(sentLines(), Strings{"NOTICE leaver :Thanks for visiting #c, leaver!"});
}

// One nick coming and going in a loop gets one greeting, not one per join; a crowd of nicks
// gets a handful. Time passing lets them be greeted again.
TEST_F(ScriptObjectsTest, AJoinFloodIsNotGreetedLineForLine) {
    useScript({{"greet", "type=channelautogreet\nchannel=All\nmessage=hi\nsendto=0\nsendas=0\n"}});
    for (int i = 0; i < 20; ++i)
        feed(":cycler!u@h JOIN #c\r\n:cycler!u@h PART #c");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG cycler :hi"});
    for (int i = 0; i < 20; ++i)
        feed(":bot" + std::to_string(i) + "!u@h JOIN #c");
    EXPECT_EQ(sentLines().size(), AnswerGuard::kBurst - 1);
    fakes.time.advance(AnswerGuard::kIntervalMillis);
    feed(":cycler!u@h JOIN #c");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG cycler :hi"});
}

// The limits belong to the object, not to its places in the script: one greeter listed 200
// times greets like one.
TEST_F(ScriptObjectsTest, AnObjectListedManyTimesAnswersAsOne) {
    useScript(std::vector<std::pair<std::string, std::string>>(
        200, {"greet", "type=channelautogreet\nchannel=All\nmessage=hi\nsendto=0\nsendas=0\n"}));
    ASSERT_EQ(client->scripts().activeobjects().size(), 200u);
    feed(":cycler!u@h JOIN #c");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG cycler :hi"});
    for (int i = 0; i < 20; ++i)
        feed(":bot" + std::to_string(i) + "!u@h JOIN #c");
    EXPECT_EQ(sentLines().size(), AnswerGuard::kBurst - 1);
}

TEST_F(ScriptObjectsTest, AutoOpAndVoiceGoToWholeAddressMatchesWhileTheUserIsOperator) {
    useScript({{"op", "type=channelautoop\nchannel=#c\naddresslist=nobody!*@*,*!*@*.example,\n"},
               {"voice", "type=channelautovoice\nchannel=All\naddresslist=*!*@*,\n"}});
    feed(":good!x@host.example JOIN #c");
    EXPECT_EQ(sentLines(), Strings{});  // not an operator yet
    becomeOperator();
    const struct {
        const char* join;
        Strings sent;
    } cases[] = {
        {":good2!x@host.example JOIN #c", {"MODE #c +o good2", "MODE #c +v good2"}},
        {":evil!x@notexample JOIN #c", {"MODE #c +v evil"}},
        {":evil2!x@host.example.evil JOIN #c", {"MODE #c +v evil2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.join);
        feed(c.join);
        EXPECT_EQ(sentLines(), c.sent);
    }
}

TEST_F(ScriptObjectsTest, AutoProtectAnswersDeOpsAndKicksOfProtectedUsers) {
    becomeOperator();
    feed(":Peer1!p@h JOIN #c\r\n:bob!bob@h.example MODE #c +o Peer1");
    server->takeWritten();
    const struct {
        const char* keys;
        const char* line;
        Strings sent;
        Strings shown;
    } cases[] = {
        {"response=1\nkickmsg=",
         ":Peer2!q@h MODE #c -o Peer1",
         {"MODE #c +o Peer1", "MODE #c -o Peer2"},
         {"0:PROTECTION ALERT- Peer2 has De-Opped Peer1.  Responding...",
          "0:PROTECTION - Re-Opping Peer1...", "0:PROTECTION - De-Opping Peer2..."}},
        {"response=0\nkickmsg=Hands off <nick> in <channel>, says <yournick>",
         ":Peer3!q@h KICK #c Peer1 :bye",
         {"KICK #c Peer3 :Hands off Peer1 in #c, says alpha"},
         {"0:PROTECTION ALERT- Peer3 has Kicked Peer1.  Responding...",
          "0:PROTECTION - Kicking Peer3..."}},
        {"response=2\nkickmsg=",
         ":Peer4!q@h KICK #c Peer1 :bye",
         {"Kick #c :Peer4", "WHOIS Peer4"},
         {"0:PROTECTION ALERT- Peer4 has Kicked Peer1.  Responding...",
          "0:PROTECTION - Kicking Peer4...", "0:PROTECTION - KickBanning Peer4..."}},
        {"response=5\nkickmsg=", ":Peer5!q@h MODE #c -o Peer1", {}, {}},
        {"response=1\nkickmsg=", ":Peer6!q@h MODE #c -o bob", {}, {}},        // not protected
        {"response=1\nkickmsg=", ":alpha!al@home MODE #c -o Peer1", {}, {}},  // the user
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fakes.time.advance(AnswerGuard::kIntervalMillis);
        useScript({{"guard", std::string("type=channelautoprotect\nchannel=#c\nnicklist=peer1,\n") +
                                 c.keys + "\n"}});
        const std::size_t before = styledLines(*channel).size();
        feed(c.line);
        EXPECT_EQ(sentLines(), c.sent);
        EXPECT_EQ(shownSince(before), c.shown);
    }
    // The ban-kick's question is answered: the offender's host is banned.
    feed(
        ":irc.example.net 311 alpha Peer4 q bad.example * :Four\r\n"
        ":irc.example.net 318 alpha Peer4 :End of WHOIS list");
    EXPECT_EQ(sentLines(), (Strings{"MODE #c +b *!*@bad.example", "KICK #c :Peer4"}));
}

TEST_F(ScriptObjectsTest, TheTextResponderAnswersTheFirstWordFoundOncePerNick) {
    const struct {
        const char* keys;
        Strings sent;
        Strings shown;
    } cases[] = {
        {"wordlist=hi,hello,\nmessageoption=3",
         {"PRIVMSG #c :hello to you, Peer1"},
         {"2:<alpha> hello to you, Peer1"}},
        {"wordlist=hel,hello,\nmessageoption=0",
         {"PRIVMSG Peer1 :hel to you, Peer1"},
         {"0:-- Message to Peer1: hel to you, Peer1"}},
        {"wordlist=hello,\nmessageoption=1",
         {"NOTICE Peer1 :hello to you, Peer1"},
         {"0:-- Notice to Peer1: hello to you, Peer1"}},
        {"wordlist=hello,\nmessageoption=2",
         {"PRIVMSG Peer1 :\x01"
          "ACTION hello to you, Peer1\x01"},
         {"0:-- Action to Peer1: hello to you, Peer1"}},
        {"wordlist=hello,\nmessageoption=5",
         {"hello to you, Peer1"},
         {"0:-- Raw Command hello to you, Peer1"}},
        {"wordlist=Hello,\nmessageoption=3", {}, {}},  // words are case-sensitive
        {"wordlist=hello,\nmessageoption=3\nchannel=#other", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fakes.time.advance(AnswerGuard::kIntervalMillis);  // each case answers afresh
        useScript({{"talk", std::string("type=channelautoontext\n") + channelUnlessSet(c.keys) +
                                "message=<word> to you, <nick>\n" + c.keys + "\n"}});
        const std::size_t before = styledLines(*channel).size();
        feed(":Peer1!p@h PRIVMSG #c :hello there");
        EXPECT_EQ(sentLines(), c.sent);
        EXPECT_EQ(shownSince(before), c.shown);
    }
}

// A raw command is the user's own; the nick filled into it comes from whoever spoke and
// cannot add a command, a parameter or a separator of its own.
TEST_F(ScriptObjectsTest, TheTextRespondersRawCommandTakesOnlyAPlainNick) {
    useScript({{"voice",
                "type=channelautoontext\nchannel=All\nmessage=MODE <channel> +v <nick>\n"
                "wordlist=hello,\nmessageoption=5\n"}});
    const std::size_t before = styledLines(*channel).size();
    feed(":e\\\\\\/quit!p@h PRIVMSG #c :hello there");
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_EQ(shownSince(before),
              Strings{"0:-- Raw Command not sent: <nick> is e\\\\\\/quit, which would change it"});
    feed(":Peer1!p@h PRIVMSG #c :hello there");
    EXPECT_EQ(sentLines(), Strings{"MODE #c +v Peer1"});
}

// Two clients whose responders answer each other, or a flood of triggers, end after one
// answer; the user's own echoed lines and notices are never answered.
TEST_F(ScriptObjectsTest, TheTextResponderCannotBeMadeToFloodOrLoop) {
    useScript({{"talk",
                "type=channelautoontext\nchannel=All\nmessage=hello <nick>\n"
                "wordlist=hello,\nmessageoption=3\n"}});
    feed(":alpha!al@home PRIVMSG #c :hello all\r\n:Peer1!p@h NOTICE #c :hello alpha");
    EXPECT_EQ(sentLines(), Strings{});
    for (int i = 0; i < 50; ++i)
        feed(":Peer1!p@h PRIVMSG #c :hello alpha");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG #c :hello Peer1"});
    fakes.time.advance(AnswerGuard::kIntervalMillis);
    feed(":Peer1!p@h PRIVMSG #c :hello alpha");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG #c :hello Peer1"});
}

TEST_F(ScriptObjectsTest, TheFileSenderOffersOnlyItsOwnFileOnItsKeyword) {
    const fs::path shared = folder() / "shared";
    fs::create_directories(shared);
    std::ofstream(shared / "list.txt") << "the list";
    std::ofstream(folder() / "secret.txt") << "private";
    fs::create_symlink(folder() / "secret.txt", shared / "link.txt");
    const auto sender = [&](const std::string& file, const std::string& more) {
        return "type=channelautosend\nchannel=All\nfile=" + (shared / file).string() +
               "\nkeyword=!List\n" + more + "\n";
    };
    useScript({{"files", sender("list.txt", "useroption=1\nnicklist=Friend,")}});
    feed(":stranger!s@h PRIVMSG #c :!list\r\n:friend!f@h PRIVMSG #c :!list please");
    EXPECT_EQ(sentLines(), Strings{});
    feed(":friend!f@h PRIVMSG #c :!LIST");
    EXPECT_EQ(sentLines(), (Strings{"NOTICE friend :DCC Send list.txt (127.0.0.1)",
                                    "PRIVMSG friend :\x01"
                                    "DCC SEND list.txt 2130706433 1060 8\x01"}));

    useScript({{"files", sender("link.txt", "useroption=0")}});
    feed(":Peer1!p@h PRIVMSG #c :!list");
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_TRUE(statusShows("The auto file sender's file " + (shared / "link.txt").string() +
                            " is missing or not inside its folder: nothing was offered."));
}

TEST_F(ScriptObjectsTest, TheLastScriptIsLoadedAtStartAndRememberedAtExit) {
    useScript({{"greet", "type=channelautogreet\nchannel=All\nmessage=hi\nsendto=0\nsendas=0\n"}});
    ASSERT_TRUE(client->scripts().saveScript("mine.sct").ok());
    client->shutDown();
    client.reset();
    std::string settings;
    {
        std::ifstream in(folder() / "nalvo.ini");
        settings.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(settings.find("[SCRIPTS]\nlast=mine\n"), std::string::npos);

    NalvoClient again(fakes.platform, folder());
    again.startUp();
    EXPECT_EQ(again.scripts().caption(), "Current Script is: mine.sct");
    ASSERT_EQ(again.scripts().activeobjects().size(), 1u);
    EXPECT_EQ(again.scripts().activeobjects()[0].type, "channelautogreet");
}

}  // namespace
}  // namespace nalvo::test
