/*
 * Drives the message handler with raw IRC lines through in() and checks the results: what each
 * conversation shows, the nick lists, the lines sent to the server via out(), the status notices
 * and the calls recorded on messagePeers. Each test starts from the MessageTest fixture, where the
 * user is alpha, and most tests first call joinChannel to get a channel with a known nick list.
 * Table-driven tests feed their lines in order, so each step sees the state the earlier steps
 * left. Throughout, nicks and channels are matched regardless of case, formatting bytes are
 * stripped for display, and incomplete lines are dropped without a trace.
 */
#include <gtest/gtest.h>

#include "scenarios/message_fixture.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using UserLinesTest = MessageTest;

TEST_F(UserLinesTest, OwnJoinOpensTheChannelAsksItsModesAndRunsTheFirstFavouritesCommands) {
    // Of these favourites, only the entry whose channel matches #c regardless of case ("#C") runs
    // its commands on the join; the later "#c" entry and the "#other" entry add nothing to the
    // expected peer calls.
    settings.channels.favourites = {"#other\x82x\x82\x82\x82/never",
                                    // "ł" in UTF-8 holds the byte 0x82 too.
                                    "#C\x82"
                                    "Wroc\xC5\x82"
                                    "aw\x82key\x82site\x82/op bob\\\\\\/topic #c hi",
                                    "#c\x82second\x82\x82\x82/never"};
    // The user's own JOIN opens the channel and sends one MODE query. The join event is followed
    // by the favourite's commands, in the order they are written.
    in(":alpha!al@home JOIN :#c");
    Tpickeritem* channel = conversations.findchannel("#c");
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(statusShows("Joined #c"));
    EXPECT_EQ(out(), (Strings{"MODE #c"}));
    EXPECT_EQ(messagePeers.calls, (Strings{"event you joining channel @- [#c]", "run @#c /op bob",
                                           "run @#c /topic #c hi"}));

    in(":alpha!al@home JOIN #C");  // a second confirmation opens nothing
    // Seven rows: the six fixed ones listed in LinesNamingNoChannelChangeNothing plus #c, so "#C"
    // matched the open channel instead of adding a row.
    EXPECT_EQ(conversations.count(), 7u);
}

TEST_F(UserLinesTest, OtherUsersChangesShowTheirTextsAndKeepTheNickListCurrent) {
    // Each nick-list entry begins with a rank letter, "a" for an operator and "c" for a plain
    // member here, and the list stays sorted on that whole string.
    Tpickeritem& channel = joinChannel("#c", {"abob", "bcarol", "cerin"});
    struct Step {
        std::string line;
        std::string shown;  // empty: nothing shown
        Strings nicks;
    };
    // Steps depend on earlier ones: the KICK of dave2 only finds him because the NICK step renamed
    // dave. A join shows the host lowercased. A kick reason loses its formatting bytes and is left
    // out when it equals the kicker's name. Nothing is shown for a JOIN of someone already listed,
    // a PART of someone not listed, a TOPIC for a channel that is not open or a KICK with no
    // victim.
    const Step steps[] = {
        {":dave!~d@Host.Example JOIN :#c",
         "*** dave (~d@host.example) has Joined the Channel.",
         {"abob", "bcarol", "cdave", "cerin"}},
        {":BOB!b@h JOIN #c", "", {"abob", "bcarol", "cdave", "cerin"}},  // already an operator
        {":carol!c@h PART #c :bye all",
         "*** carol has Left the Channel.",
         {"abob", "cdave", "cerin"}},
        {":zed!z@h PART #c", "", {"abob", "cdave", "cerin"}},  // not listed
        {":dave!d@h NICK :dave2", "*** dave is now dave2.", {"abob", "cdave2", "cerin"}},
        {":bob!b@h KICK #c dave2 :Bob", "*** dave2 has been Kicked by bob.", {"abob", "cerin"}},
        {":bob!b@h KICK #c erin :too \x02loud",
         "*** erin has been Kicked by bob (too loud)",
         {"abob"}},
        {":bob!b@h JOIN #c", "", {"abob"}},
        {":zed!z@h JOIN #c", "*** zed (z@h) has Joined the Channel.", {"abob", "czed"}},
        {":bob!b@h KICK #c zed", "*** zed has been Kicked by bob.", {"abob"}},  // no reason
        {":bob!b@h TOPIC #c :a \x02new\x02 topic", "TOPIC by bob: a new topic", {"abob"}},
        {":bob!b@h TOPIC #nowhere :x", "", {"abob"}},
        {":bob!b@h KICK #c", "", {"abob"}},  // no victim
    };
    // Steps that should show nothing are checked by line count, since any new line would make the
    // list longer.
    for (const Step& step : steps) {
        const std::size_t before = shown(channel).size();
        in(step.line);
        const Strings lines = shown(channel);
        if (step.shown.empty())
            EXPECT_EQ(lines.size(), before) << step.line;
        else
            EXPECT_EQ(lines.back(), step.shown) << step.line;
        EXPECT_EQ(nicks(channel), step.nicks) << step.line;
    }
    // The stored topic keeps its formatting bytes; only the title and the shown line have them
    // stripped.
    EXPECT_EQ(channel.topic, "a \x02new\x02 topic");
    EXPECT_EQ(channel.title, "#c: a new topic");
    // One event per real victim; the KICK with no victim fires none.
    EXPECT_EQ(messagePeers.callsStarting("event a user is kicked"),
              (Strings{"event a user is kicked from channel @#c [bob] [#c] [dave2]",
                       "event a user is kicked from channel @#c [bob] [#c] [erin]",
                       "event a user is kicked from channel @#c [bob] [#c] [zed]"}));
    // The event carries the raw topic, formatting bytes included.
    EXPECT_EQ(messagePeers.callsStarting("event Channel Topic"),
              (Strings{"event Channel Topic has Changed @#c [#c] [a \x02new\x02 topic]"}));
}

// Hiding joins and parts only hides their lines: the nick list still follows, so dave is added and
// bob removed.
TEST_F(UserLinesTest, HiddenJoinsAndPartsStillChangeTheNickList) {
    Tpickeritem& channel = joinChannel("#c", {"cbob"});
    channel.hidejoins = true;
    channel.hideparts = true;
    in(":dave!d@h JOIN #c");
    in(":bob!b@h PART #c");
    EXPECT_EQ(nicks(channel), (Strings{"cdave"}));
    EXPECT_EQ(shown(channel).size(), 0u);
    // A hidden part also skips the leaving event.
    EXPECT_EQ(messagePeers.callsStarting("event a user is leaving"), Strings{});
}

TEST_F(UserLinesTest, QuitShowsInEveryChannelOfTheUserAndInTheChatWithHim) {
    // Every channel but #d lists bob, so his QUIT concerns #a to #e and not #d.
    for (const char* name : {"#a", "#b", "#c", "#d", "#e"})
        joinChannel(name, {std::string(name) == "#d" ? "cother" : "cbob"});
    // #e hides quits, so it shows nothing yet still drops bob from its list, as checked below.
    conversations.findchannel("#e")->hidequits = true;
    // The chat is opened as "Bob"; the quit from "bob" still reaches it, so the match ignores
    // case.
    Tpickeritem& chat = conversations.openprivate("Bob", "b@h");
    in(":bob!b@h QUIT :Quit: gone home");
    const std::string notice = "*** bob has Quit IRC (Quit: gone home)";
    for (const char* name : {"#a", "#b", "#c"})
        EXPECT_EQ(shown(*conversations.findchannel(name)), Strings{notice}) << name;
    EXPECT_EQ(shown(*conversations.findchannel("#d")), Strings{});
    EXPECT_EQ(shown(*conversations.findchannel("#e")), Strings{});
    EXPECT_EQ(nicks(*conversations.findchannel("#e")), Strings{});
    EXPECT_EQ(shown(chat), Strings{notice});
    // Three events, one per channel that showed the notice; neither the hidden #e nor the private
    // chat adds one.
    EXPECT_EQ(messagePeers.callsStarting("event a user is quitting irc @- [bob] [Quit: gone home]")
                  .size(),
              3u);

    in(":carol!c@h QUIT :bye");  // a one-word reason gets no blank after it
    in(":other!o@h QUIT :bye");
    // Carol is in no conversation, so her quit shows nowhere; #d holds only other's notice.
    EXPECT_EQ(shown(*conversations.findchannel("#d")), Strings{"*** other has Quit IRC (bye)"});
}

TEST_F(UserLinesTest, NickChangesRenameChatsAndTheUsersOwnNickname) {
    Tpickeritem& channel = joinChannel("#c", {"abob", "calpha"});
    Tpickeritem& bobChat = conversations.openprivate("bob", "b@h");
    Tpickeritem& carolChat = conversations.openprivate("carol", "c@h");

    // A rename rewrites the entry in place, keeping its rank letter. The private chat's nick, name
    // and title move with it, and chats with other users hear nothing.
    in(":bob!b@h NICK :robert");
    EXPECT_EQ(nicks(channel), (Strings{"arobert", "calpha"}));
    EXPECT_EQ(shown(bobChat), Strings{"*** bob is now robert."});
    EXPECT_EQ(bobChat.nick, "robert");
    EXPECT_EQ(bobChat.name, "robert");
    EXPECT_EQ(bobChat.title, "Private Chat with robert");
    EXPECT_EQ(shown(carolChat), Strings{});
    EXPECT_EQ(messagePeers.calls.back(), "event A User is Changing Nickname @- [bob] [robert]");

    // The own nick is matched regardless of case ("Alpha"). The new nick is appended to the saved
    // nicknames and shown on the status line, and it replaces the own entry in every channel list.
    in(":Alpha!al@home NICK :alpha2");
    EXPECT_TRUE(statusShows("You are now alpha2."));
    EXPECT_EQ(session.currentNickname(), "alpha2");
    EXPECT_EQ(settings.user.nicks, (Strings{"alpha", "beta", "gamma", "alpha2"}));
    EXPECT_EQ(nicks(channel), (Strings{"arobert", "calpha2"}));
    EXPECT_EQ(shown(carolChat), Strings{"*** Alpha is now alpha2."});  // every chat hears it
    EXPECT_EQ(shown(bobChat).back(), "*** Alpha is now alpha2.");

    in(":alpha2!al@home NICK beta");  // a nickname already in the list is not added again
    EXPECT_EQ(settings.user.nicks.size(), 4u);
    EXPECT_EQ(session.currentNickname(), "beta");

    // A server may rename the user to something no NICK could ask for: the client follows,
    // but such a name is not kept among the nicknames it offers next time.
    in(":beta!al@home NICK :x\x01"
       "DCC");
    EXPECT_EQ(session.currentNickname(),
              "x\x01"
              "DCC");
    EXPECT_EQ(settings.user.nicks.size(), 4u);
}

TEST_F(UserLinesTest, BeingKickedClosesTheChannelWithANoticeOnTheStatusLine) {
    joinChannel("#c");
    joinChannel("#d");
    // The reason loses its formatting bytes and the trailing blank before it is shown, leaving
    // "behave".
    in(":bob!b@h KICK #c alpha :\x02"
       "behave\x0F ");
    EXPECT_TRUE(statusShows("You were Kicked from #c by bob (behave).")) << status.notices().back();
    EXPECT_EQ(conversations.findchannel("#c"), nullptr);
    // The victim matches the own nick regardless of case, and a reason equal to the kicker's name
    // is left out of the notice.
    in(":bob!b@h KICK #d ALPHA :bob");
    EXPECT_TRUE(statusShows("You were Kicked from #d by bob."));
    EXPECT_EQ(conversations.findchannel("#d"), nullptr);
    // Each kick of the user fires the event, and each closes its channel.
    EXPECT_EQ(messagePeers.callsStarting("event you being kicked").size(), 2u);
}

TEST_F(UserLinesTest, InvitationsJoinOnlyWhenSwitchedOn) {
    // With joinOnInvite off, the invitation is only announced and nothing goes to the server.
    in(":bob!b@h INVITE alpha :#fun");
    EXPECT_TRUE(statusShows("bob has Invited you to #fun."));
    EXPECT_EQ(out(), Strings{});
    settings.messages.joinOnInvite = true;
    in(":bob!b@h INVITE alpha :#games 0");  // only the channel rides into the JOIN
    EXPECT_EQ(out(), (Strings{"JOIN #games"}));
    EXPECT_TRUE(statusShows("Trying to Join #games."));
    EXPECT_EQ(messagePeers.calls.back(),
              "event you receiving invitation to join a channel @- [#games] [bob]");
}

TEST_F(UserLinesTest, MessagesReachTheChannelOrThePrivateChat) {
    Tpickeritem& channel = joinChannel("#c");
    in(":bob!b@h PRIVMSG #c :hello \x02there");
    // A message to a channel that is not open is dropped.
    in(":bob!b@h PRIVMSG #nowhere :lost");
    in(":bob!b@h NOTICE #c :listen");
    in(":bob!b@h PRIVMSG alpha :psst");
    in(":bob!b@h NOTICE alpha :note");
    // The DCC Send notice reaches no chat, as the peer calls show.
    in(":bob!b@h NOTICE alpha :DCC Send file.txt (1.2.3.4)");  // goes with a DCC offer
    in(":bob!b@h PRIVMSG alpha :\x01"
       "ACTION waves");                                // unclosed: plain text
    in(":carol PRIVMSG #c :no address");               // a bare nick as the source
    // A source with no "!" is a user only when it has no dot; this server line is dropped.
    in(":services.example NOTICE #c :server's word");  // a server is no user
    // The channel shows text with formatting stripped, while the event keeps the raw text. Private
    // messages and notices go to the peers, which show them.
    EXPECT_EQ(shown(channel), (Strings{"<bob> hello there", "-bob- listen", "<carol> no address"}));
    // A notice is drawn in the notice style, in the channel as in the private chat.
    EXPECT_EQ(channel.chatview->words()[3].style.base, static_cast<unsigned>(TextStyle::Notice));
    EXPECT_EQ(messagePeers.calls,
              (Strings{"event Inbound Message @#c [bob] [hello \x02there] [#c]",
                       "event Channel Notice @#c [bob] [listen]", "private bob b@h <bob> psst",
                       "notice bob b@h -bob- note",
                       "private bob b@h <bob> \x01"
                       "ACTION waves",
                       "event Inbound Message @#c [carol] [no address] [#c]"}));
}

TEST_F(UserLinesTest, IgnoredAwayFloodAndFileServerRules) {
    Tpickeritem& channel = joinChannel("#c");
    messagePeers.ignored = {"bob"};
    // Ignoring matches regardless of case and covers channel messages and private notices alike.
    in(":Bob!b@h PRIVMSG #c :hidden");
    in(":Bob!b@h NOTICE alpha :hidden");
    EXPECT_EQ(shown(channel), Strings{});
    EXPECT_EQ(messagePeers.calls, Strings{});

    settings.ignore.floodProtection = true;
    messagePeers.flooding = true;
    // With flood protection on and the peer reporting a flood, handling stops after the flood
    // check.
    in(":carol!c@h PRIVMSG #c :spam");
    EXPECT_EQ(messagePeers.calls, (Strings{"floodcheck #c carol"}));
    settings.ignore.floodProtection = false;
    messagePeers.calls.clear();

    messagePeers.fileServer = true;
    // In a channel the request matches with blanks trimmed and case ignored, so only this line
    // starts the file-server chat.
    in(":carol!c@h PRIVMSG #c : !fileSERVE ");
    in(":carol!c@h PRIVMSG alpha :!FileServe");  // a "!" text in private is only a sound request
    in(":carol!c@h PRIVMSG alpha :!fileserve");
    EXPECT_EQ(messagePeers.callsStarting("startdccchat"),
              (Strings{"startdccchat carol fileserver"}));
}

TEST_F(UserLinesTest, AwayTextGoesAsANoticeOncePerNickInTenMinutesAndMessagesAreShown) {
    settings.messages.isAway = true;
    // The away notice sends this text trimmed of its blanks.
    settings.messages.away = "  gone fishing ";
    // The delays add up: carol is answered at 0 s and dave at 300 s. Carol's message at 599 s is
    // too early, so she is answered again only at 600 s. Dave's at 601 s is just 301 s past his
    // own answer, so it goes unanswered.
    const struct {
        std::int64_t laterSeconds;
        std::string line;
        Strings sent;
    } steps[] = {
        {0, ":carol!c@h PRIVMSG alpha :are you there?", {"NOTICE carol :gone fishing"}},
        {0, ":CAROL!c@h PRIVMSG alpha :hello?", {}},   // the same nick in other letters
        {0, ":carol!c@h NOTICE alpha :gone too", {}},  // notices are never answered
        {300, ":dave!d@h PRIVMSG alpha :hi", {"NOTICE dave :gone fishing"}},
        {299, ":carol!c@h PRIVMSG alpha :still away?", {}},
        {1, ":carol!c@h PRIVMSG alpha :ten minutes on", {"NOTICE carol :gone fishing"}},
        {1, ":dave!d@h PRIVMSG alpha :and me?", {}},  // dave's ten minutes run on their own
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        // The clock moves before each line, so every delay counts from the previous step.
        time.advanceSeconds(step.laterSeconds);
        messagePeers.calls.clear();
        in(step.line);
        EXPECT_EQ(out(), step.sent);
        // Every message and notice reaches its private chat, answered or not.
        EXPECT_EQ(messagePeers.callsStarting("private").size() +
                      messagePeers.callsStarting("notice").size(),
                  1u);
    }
}

TEST_F(UserLinesTest, SoundRequestsOfferAFileOfTheSoundFolderOnlyWhenAllowed) {
    TempFolder sounds;
    // One file, named with other letter case than the requests use, and one subfolder make up the
    // sound folder.
    writeBytes(sounds.path() / "Bell.WAV", "RIFF");
    std::filesystem::create_directory(sounds.path() / "dir");
    settings.sound.defaultSoundPath = sounds.path().string();
    joinChannel("#c");
    struct Case {
        bool accept;
        std::string line;
        std::string offered;  // empty: nothing offered
    };
    const std::string folderText = sounds.path().string();
    const Case cases[] = {
        {false, ":bob!b@h PRIVMSG alpha :!alpha bell.wav", ""},
        {true, ":bob!b@h PRIVMSG alpha :!ALPHA  bell.wav ", "sendfile bob Bell.WAV " + folderText},
        {true, ":bob!b@h PRIVMSG #c :!alpha bell.wav", "sendfile bob Bell.WAV " + folderText},
        {true, ":bob!b@h PRIVMSG #c :!carol bell.wav", ""},
        {true, ":bob!b@h PRIVMSG alpha :!alpha missing.wav", ""},
        {true, ":bob!b@h PRIVMSG alpha :!alpha ../Bell.WAV", ""},
        {true, ":bob!b@h PRIVMSG alpha :!alpha dir", ""},
        {true, ":bob!b@h PRIVMSG alpha :!alpha", ""},
    };
    for (const Case& c : cases) {
        settings.sound.acceptRequests = c.accept;
        messagePeers.calls.clear();
        in(c.line);
        EXPECT_EQ(messagePeers.callsStarting("sendfile"),
                  c.offered.empty() ? Strings{} : Strings{c.offered})
            << c.line;
        // Offered or not, a request never reaches the private chat.
        EXPECT_EQ(messagePeers.callsStarting("private"), Strings{}) << c.line;  // never shown
    }
    EXPECT_EQ(out(), Strings{});
}

TEST_F(UserLinesTest, LinesNamingNoChannelChangeNothing) {
    Tpickeritem& channel = joinChannel("#c", {"abob", "calpha"});
    const Strings captions{"Settings",     "Server Msgs.", "Public Chat", "#c",
                           "Private Chat", "DCC Chat",     "Files"};
    const std::size_t notices = status.notices().size();
    // Each line has an empty channel field, a doubled blank or an empty trailing parameter, so
    // none may open, close or rename a conversation.
    for (const char* line :
         {":bob!b@h KICK  alpha :bye", ":bob!b@h KICK  bob :bye", ":alpha!al@home JOIN :",
          ":alpha!al@home JOIN : ", ":bob!b@h JOIN :", ":bob!b@h PART :", ":alpha!al@home PART :",
          ":bob!b@h TOPIC  :new topic", ":bob!b@h MODE  +o alpha", ":bob!b@h MODE :"}) {
        in(line);
        Strings now;
        // The row names are compared after every line, so a row opened or closed at any step shows
        // up.
        for (std::size_t i = 0; i < conversations.count(); ++i)
            now.push_back(conversations.at(i).name);
        EXPECT_EQ(now, captions) << line;
    }
    EXPECT_EQ(shown(channel), Strings{});
    EXPECT_EQ(nicks(channel), (Strings{"abob", "calpha"}));
    EXPECT_EQ(status.notices().size(), notices);
    EXPECT_EQ(messagePeers.calls, Strings{});
    EXPECT_EQ(out(), Strings{});
}

TEST_F(UserLinesTest, LinesThatCannotBeSplitOrLackTheirPartsAreDropped) {
    Tpickeritem& channel = joinChannel("#c", {"cbob"});
    // Lines missing a command, a target or a text, and lines with an unknown command, are dropped
    // with no effect.
    for (const char* line : {":server.only NOTICE", ":bob!b@h", ":bob!b@h MODE", ":bob!b@h PRIVMSG",
                             ":bob!b@h NICK :", ":bob!b@h INVITE alpha", ":bob!b@h FOO #c :x"})
        in(line);
    EXPECT_EQ(shown(channel), Strings{});
    EXPECT_EQ(nicks(channel), Strings{"cbob"});
    EXPECT_EQ(messagePeers.calls, Strings{});
}

}  // namespace
}  // namespace nalvo::test
