/*
 * Drives typed slash commands through the whole client built by ChatScenario, with "#c" and a
 * private chat with bob open. Each test types lines with typeIn or stores aliases with define. It
 * then compares what reached the server (sentLines) with what appeared in the conversation after a
 * count taken beforehand (newLines with shownBefore). The cases pin the command table's prefix
 * matching, alias expansion with $n placeholders, prompts and size bounds, connect commands run
 * after login, and local commands such as sound, help, ignore and leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings_store.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

/// Commands typed in "#c" (or in the private chat with bob) through the whole client.
class SlashCommandsTest : public ChatScenario {
  protected:
    // Hands the line to the typed-input handler together with the conversation's own classCode, as
    // if typed into that conversation.
    void typeIn(Tpickeritem& record, const std::string& line) {
        client->typed().sendtyped(record, record.classCode, line);
    }
    // Adds a definition straight to the alias list rather than through typed input.
    void define(const std::string& line) { client->aliases().add(line); }
    // Count of styled lines in #c, taken before a step so newLines can return only the lines that
    // step adds.
    std::size_t shownBefore() const { return styledLines(*channel).size(); }
};

// A command name matches as a prefix of the typed word, and the character right after it is
// dropped. So "/timeline" matches "/time", loses "l" and sends to "ine"; "/meow" matches "/me",
// loses "o" and sends the action "w". With one word after "/msg" or "/kick", that word becomes the
// text and the target stays empty. The spacing pinned here is exact.
TEST_F(SlashCommandsTest, CommandTableMatchesByPrefixAndDropsTheNextCharacter) {
    // typed is entered in #c, sent lists the lines expected at the server, and shown lists the new
    // lines of #c as styledLines gives them, with their leading number.
    const struct {
        std::string typed;
        Strings sent;
        Strings shown;
    } cases[] = {
        {"/JOIN #x", {"JOIN #x"}, {}},
        {"/join #x", {"JOIN #x"}, {}},
        {"/join#x", {"JOIN x"}, {}},
        {"/msg bob", {"PRIVMSG  :bob"}, {"0:-- Message to : bob"}},
        {"/msg bob hi there", {"PRIVMSG bob :hi there"}, {"0:-- Message to bob: hi there"}},
        {"/kick bob", {"KICK #c  :bob"}, {}},
        {"/kick bob go away", {"KICK #c bob :go away"}, {}},
        {"/mode #c +m", {"MODE #c  +m"}, {"0:-- MODE: #c  +m"}},
        {"/mode #c +o bob", {"MODE #c +o bob"}, {"0:-- MODE: #c +o bob"}},
        {"/timeline", {"PRIVMSG ine :\x01TIME\x01"}, {}},
        {"/meow",
         {"PRIVMSG #c :\x01"
          "ACTION w\x01"},
         {"2:* alpha w"}},
        {"/joiner /raw X", {"JOIN r /raw X"}, {}},
        {"/notice bob psst", {"NOTICE bob :psst"}, {"0:-- Notice to bob: psst"}},
        {"/ctcp bob Finger",
         {"PRIVMSG bob :\x01"
          "Finger\x01"},
         {"0:-- CTCP to bob: Finger"}},
        {"/topic New topic", {"TOPIC #c :New topic"}, {}},
        {"/type hello", {"PRIVMSG #c :hello"}, {"2:<alpha> hello"}},
        {"/raw WHO #c", {"WHO #c"}, {"0:-- RAW SERVER COMMAND: WHO #c"}},
        {"/whois  bob ", {"WHOIS bob"}, {}},
        {"/showtopic", {}, {"0:TOPIC: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t before = shownBefore();
        typeIn(*channel, c.typed);
        // Expects only this case's lines, so sentLines must report what was sent since it was last
        // read; a leftover line would fail every later case.
        EXPECT_EQ(sentLines(), c.sent);
        EXPECT_EQ(newLines(*channel, before), c.shown);
    }
    // "/joiner /raw X" has the shape of an alias definition, yet the "/join" entry wins, so no
    // case may have added an alias.
    EXPECT_TRUE(client->aliases().lines().empty());
}

// Without a conversation, "/whois bob" sends nothing while "/msg bob hi" still goes out. In the
// private chat "/kick" and "/topic" send nothing while "/invite" still works, so the only line
// sent after those three is the INVITE.
TEST_F(SlashCommandsTest, CommandsNeedingAConversationOrAChannelFallThrough) {
    // Without a conversation (a connect command) "/whois" is no command and no alias.
    client->commands().runcommand(nullptr, ConversationClass::Channel, {}, "/whois bob");
    client->commands().runcommand(nullptr, ConversationClass::Channel, {}, "/msg bob hi");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG bob :hi"});
    // "/kick" and "/topic" act in channels only.
    typeIn(*chat, "/kick bob");
    typeIn(*chat, "/topic x");
    typeIn(*chat, "/invite bob #c");
    EXPECT_EQ(sentLines(), Strings{"INVITE bob #c"});
    EXPECT_EQ(status(), "Invited bob to #c.");
}

// Connect commands stored with a server record run once the server has sent 001 and the end of the
// MOTD (376).
TEST_F(SlashCommandsTest, ConnectCommandsRunWithoutAConversationAfterLogin) {
    define("/hello /msg $1 hello");
    ServerRecord record;
    record.address = "irc.example.net";
    record.ports = "6667";
    // Three commands joined by the record's separator: a call of the alias defined above,
    // "/whois", and "/join".
    record.commands = "/hello bob\\\\\\/whois bob\\\\\\/join #d";
    // Drops the scenario's connection and connects afresh to this record, so its connect commands
    // are the ones that run.
    client->connection().Disconnect();
    client->connection().ConnectToSelectedServer(record, "irc.example.net");
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    server = fakes.sockets.lastStream();
    server->acceptConnection();
    // Discards the registration lines written so far, so sentLines holds what login and the
    // connect commands produce.
    server->takeWritten();
    feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
    const Strings sent = sentLines();
    // "/whois" needs a conversation, so it ends the connect command it is in.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ((Strings{sent.end() - 2, sent.end()}), (Strings{"PRIVMSG bob :hello", "JOIN #d"}));
}

// Typing "/name /command…" stores the line as an alias and shows it, sending nothing. Commands
// within a body are split where two spaces come before a slash.
TEST_F(SlashCommandsTest, AliasIsDefinedByTypingItAndQueuesItsCommands) {
    const std::string definition = "/greet /msg $1 Hello $2  /me waves at $1";
    typeIn(*channel, definition);
    EXPECT_EQ(client->aliases().lines(), Strings{definition});
    EXPECT_EQ(lastLine(*channel), "-- ALIAS ADDED: " + definition);
    EXPECT_EQ(sentLines(), Strings{});

    // The name matches whatever its case. $1 and $2 take the first two words and the remaining
    // words are dropped.
    typeIn(*channel, "/GREET bob Sunday extra words");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG bob :Hello Sunday",
                                    "PRIVMSG #c :\x01"
                                    "ACTION waves at bob\x01"}));
    // An argument holding a placeholder stays as typed.
    typeIn(*channel, "/greet $2 $1");
    // Arguments are substituted once. "$2", given as the first argument, lands in the text as "$2"
    // and is not replaced again by the second argument.
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG $2 :Hello $1",
                                    "PRIVMSG #c :\x01"
                                    "ACTION waves at $2\x01"}));
    // A name no alias has, without " /", does nothing.
    typeIn(*channel, "/nosuch bob");
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_EQ(client->aliases().lines().size(), 1u);
}

// shutDown writes an alias typed at the prompt into the settings file, and reading the file back
// gives its text unchanged.
TEST_F(SlashCommandsTest, TypedDefinitionsReachTheSettingsFileAtShutdown) {
    typeIn(*channel, "/hi /msg $1 hi");
    client->shutDown();
    Settings stored;
    ASSERT_TRUE(loadSettingsFile(client->settingsPath(), folder(), stored).ok());
    EXPECT_EQ(stored.aliases.lines, Strings{"/hi /msg $1 hi"});
}

// Each "[box…]" opens a text prompt titled with what stands between "box" and "]", in the order
// the places appear. Each answer replaces its place after trimming, so " bob " becomes "bob".
TEST_F(SlashCommandsTest, AliasPromptsAskInOrderAndTrimTheAnswers) {
    define("/ask /msg [boxWho?] [boxSay what?]  /raw [box no close");
    fakes.prompts.textAnswers = {std::string(" bob "), std::string(" hi there ")};
    typeIn(*channel, "/ask");
    // The unclosed "[box" opens no prompt, so exactly two prompts are shown. The "/raw" command
    // then goes out as " no close", with its leading space kept.
    ASSERT_EQ(fakes.prompts.shown.size(), 2u);
    EXPECT_EQ(fakes.prompts.shown[0].title, "Who?");
    EXPECT_EQ(fakes.prompts.shown[1].title, "Say what?");
    // A "[box" without "]" is removed.
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG bob :hi there", " no close"}));
}

// An answer fills a place in one command: it cannot start the next command of the alias.
TEST_F(SlashCommandsTest, AnAliasPromptAnswerCannotAddACommand) {
    // Each answer below would add a command. The first holds two spaces before a slash, the second
    // starts with a slash, and the third holds the separator also used in stored connect commands.
    // Each one stops the whole call with a notice before anything is sent, even the "/msg bob"
    // that comes first.
    define("/ask /msg bob [boxSay what?]  /msg carol done");
    for (const char* answer : {"hi  /quit", "/quit", "a \\\\\\/quit"}) {
        SCOPED_TRACE(answer);
        fakes.prompts.textAnswers = {std::string(answer)};
        const std::size_t before = shownBefore();
        typeIn(*channel, "/ask");
        EXPECT_EQ(sentLines(), Strings{});
        EXPECT_EQ(newLines(*channel, before), Strings{std::string("0:-- Stopped: the answer \"") +
                                                      answer + "\" would add commands of its own"});
    }
    // A slash inside a word, and two spaces not followed by a slash, are plain text. This answer
    // goes out whole, and the alias's second command runs too.
    fakes.prompts.textAnswers = {std::string("and/or  fine")};
    typeIn(*channel, "/ask");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG bob :and/or  fine", "PRIVMSG carol :done"}));
}

// A nullopt answer is a cancelled prompt. The prompts after it are not shown, nothing is sent and
// no line is added. An alias that calls "/ask" stops too, before its own "/msg x after".
TEST_F(SlashCommandsTest, CancelOnAnAliasPromptRunsNothingOfThatCall) {
    define("/ask /msg [boxWho?] [boxSay what?]  /raw PING x");
    define("/outer /ask  /msg x after");
    const struct {
        const char* typed;
        std::deque<std::optional<std::string>> answers;
        std::size_t asked;
    } cases[] = {
        {"/ask", {std::nullopt}, 1},  // the later prompt is not asked
        {"/ask", {std::string("bob"), std::nullopt}, 2},
        {"/outer", {std::nullopt}, 1},  // the calling alias stops too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Forgets the prompts of the previous case, so the count covers this call alone.
        fakes.prompts.shown.clear();
        fakes.prompts.textAnswers = c.answers;
        const std::size_t before = shownBefore();
        typeIn(*channel, c.typed);
        EXPECT_EQ(fakes.prompts.shown.size(), c.asked);
        EXPECT_EQ(sentLines(), Strings{});
        EXPECT_EQ(newLines(*channel, before), Strings{});
    }
}

// "/loop" sends one line per call and then calls itself again. So the number of lines sent equals
// kMaxAliasCalls before the notice ends the chain.
TEST_F(SlashCommandsTest, ExpansionIsBoundedAndAnUnknownCommandDropsTheRest) {
    define("/loop /msg x hi  /loop");
    typeIn(*channel, "/loop");
    EXPECT_EQ(sentLines().size(), static_cast<std::size_t>(CommandInterpreter::kMaxAliasCalls));
    EXPECT_EQ(lastLine(*channel),
              "-- Stopped: more than 100 aliases in one command (does an alias call itself?)");

    // The unknown "/nosuch" inside a body ends the call: "one" has already gone out, and "two"
    // never does.
    define("/chain /msg x one  /nosuch  /msg x two");
    typeIn(*channel, "/chain");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG x :one"});
}

// Joins times copies of text; a count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_F(SlashCommandsTest, AliasTextIsBoundedInSize) {
    const std::string stopped =
        "-- Stopped: more than 256 KiB of alias text in one command (does an alias repeat its "
        "arguments?)";
    // Every case must be stopped by the 256 KiB bound with nothing sent. "/grow x" doubles its
    // argument on each call and reaches 2^18 = 262144 bytes after eighteen calls. "/fan" keeps
    // each line near 60 KiB, but each call replaces one waiting command with two, so five waiting
    // lines come to about 300 KiB. "/wide" is one line with 2000 placeholders of 200 bytes each,
    // 400000 bytes.
    const struct {
        std::string definition;
        std::string typed;
    } cases[] = {
        // Doubles its argument on every call: one expanded line outgrows the bound.
        {"/grow /grow $1$1", "/grow x"},
        // Each line stays small, but the waiting commands outgrow the bound.
        {"/fan /fan $1  /fan $1", "/fan " + std::string(60 * 1024, 'y')},
        // One body with many placeholders times a long argument.
        {"/wide /msg x " + repeated("$1", 2000), "/wide " + std::string(200, 'z')},
    };
    for (const auto& c : cases) {
        // Traces by the first 20 characters of the definition, because the "/wide" definition is
        // thousands of characters long.
        SCOPED_TRACE(c.definition.substr(0, 20));
        define(c.definition);
        typeIn(*channel, c.typed);
        EXPECT_EQ(sentLines(), Strings{});
        EXPECT_EQ(lastLine(*channel), stopped);
    }
}

// The fake launcher throws. The throw must not leave typeIn; instead the call ends with a notice
// naming the failure, and the "/msg x after" behind it is never sent.
TEST_F(SlashCommandsTest, AFailingCommandEndsTheCallWithANotice) {
    fakes.launcher.throws = true;
    define("/open /run notes.txt  /msg x after");
    EXPECT_NO_THROW(typeIn(*channel, "/open"));
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_EQ(lastLine(*channel), "-- Stopped: the command failed (launcher broke)");
}

// "#C" matches the open "#c" regardless of case, so the chat shows that the user is already there
// instead of sending NAMES. Another channel is asked for.
TEST_F(SlashCommandsTest, NamesOfAnOpenChannelAreNotAskedFor) {
    typeIn(*chat, "/names #C");
    EXPECT_EQ(lastLine(*chat), "*** You are already on #c");
    EXPECT_EQ(sentLines(), Strings{});
    typeIn(*chat, "/names #other");
    EXPECT_EQ(sentLines(), Strings{"NAMES #other"});
}

TEST_F(SlashCommandsTest, DnsIsRefusedWhileALookupIsPending) {
    typeIn(*channel, "/dns bob");
    EXPECT_EQ(sentLines(), Strings{"USERHOST bob"});
    EXPECT_EQ(lastLine(*channel), "- Finding IP Address for bob...");
    // The 302 reply to USERHOST starts a host lookup, which the fake resolver is never told to
    // finish, so it stays pending.
    feed(":irc.example.net 302 alpha :bob=+~bob@host.example");
    ASSERT_TRUE(client->requests().hostLookupPending());

    // While that lookup is pending, a "/dns" inside an alias is refused without any line shown.
    // The call ends there, so "/msg x after" is not sent either.
    define("/two /dns carol  /msg x after");
    const std::size_t before = shownBefore();
    typeIn(*channel, "/two");
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_EQ(newLines(*channel, before), Strings{});
}

TEST_F(SlashCommandsTest, TextFileIsSentUpToItsFirstEmptyLine) {
    const std::filesystem::path file = folder() / "lines.txt";
    // The file mixes a CRLF ending, a two-backslash "b" code that goes out as byte 0x02, and an
    // empty line. Lines go to #c up to that empty line, and the alias then goes on to its next
    // command.
    std::ofstream(file) << "one\r\n\\\\bbold\nthree is empty next\n\nnot sent\n";
    define("/show /text " + file.string() + "  /msg x done");
    typeIn(*channel, "/show");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG #c :one",
                                    "PRIVMSG #c :\x02"
                                    "bold",
                                    "PRIVMSG #c :three is empty next", "PRIVMSG x :done"}));
    // The last line in #c is the notice of the alias's "/msg", which comes after the text lines.
    EXPECT_EQ(lastLine(*channel), "-- Message to x: done");

    // A file that cannot be opened, or is no ordinary file, ends the whole call.
    define("/missing /text " + (folder() / "absent.txt").string() + "  /msg x done");
    define("/device /text /dev/zero  /msg x done");
    typeIn(*channel, "/missing");
    typeIn(*channel, "/device");
    EXPECT_EQ(sentLines(), Strings{});
}

// Neither plain membership nor voice lets "/omsg" send. Once alpha and carol are operators, the
// text goes as a PRIVMSG to each operator except alpha and is shown once in #c.
TEST_F(SlashCommandsTest, OpsMessageNeedsOperatorStatusAndSkipsMe) {
    typeIn(*channel, "/omsg secret");
    EXPECT_EQ(sentLines(), Strings{});
    feed(":bob!bob@h.example MODE #c +v alpha");
    typeIn(*channel, "/omsg secret");
    EXPECT_EQ(sentLines(), Strings{});  // voice is not enough
    const std::size_t before = shownBefore();
    feed(":bob!bob@h.example MODE #c +o alpha\r\n:carol!c@h JOIN #c\r\n:bob!b@h MODE #c +o carol");
    // Drops whatever the fed lines made the client write, so sentLines holds only the "/omsg"
    // lines.
    server->takeWritten();
    typeIn(*channel, "/omsg secret");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG bob :secret", "PRIVMSG carol :secret"}));
    EXPECT_EQ(newLines(*channel, before).back(), "0:-- Message to Ops Only: secret");
}

// With sendLeave on, "/leave" sends the leave message, with its code turned into 0x02, then PART,
// and closes #c. The "/whois" after it runs without a conversation, which ends the call, so "/msg
// x gone" is never sent.
TEST_F(SlashCommandsTest, LeaveClosesTheChatAndLaterCommandsRunWithoutIt) {
    client->settings().messages.sendLeave = true;
    client->settings().messages.leave = "\\\\bbye";
    define("/bye /leave  /whois bob  /msg x gone");
    typeIn(*channel, "/bye");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG #c :\x02"
                                    "bye",
                                    "PART :#c"}));
    EXPECT_EQ(client->conversations().findchannel("#c"), nullptr);
    EXPECT_TRUE(statusShows("Left #c."));

    // In a private chat "/leave" closes the chat and sends nothing.
    typeIn(*chat, "/leave");
    EXPECT_EQ(client->conversations().findprivate("bob"), nullptr);
    EXPECT_EQ(sentLines(), Strings{});
}

// "/leave" and a control+click on the conversation's row are one way of leaving, heard
// through the sound linked to "You Leaving Channel" too.
TEST_F(SlashCommandsTest, LeavingFromThePickerIsLeave) {
    constexpr std::size_t kYouLeaving = 5;
    const std::string sound = (folder() / "bye.wav").string();
    std::ofstream(sound) << "RIFF";
    // Links and enables the leaving sound, so each route can be checked to play exactly this file.
    client->eventSounds().linkSound(kYouLeaving, sound);
    client->eventSounds().setEnabled(kYouLeaving, true);
    ConversationRegistry& conversations = client->conversations();
    const struct {
        const char* name;
        std::function<void(Tpickeritem&)> leave;
    } routes[] = {
        {"typed /leave", [&](Tpickeritem& record) { typeIn(record, "/leave"); }},
        {"control+click",
         [&](Tpickeritem& record) {
             conversations.picker().leftClick(
                 static_cast<std::size_t>(conversations.indexOf(record)), true);
         }},
    };
    // Each route leaves #c once with a leave message and once, after a rejoin, with sendLeave off,
    // then closes the private chat. Both routes must give the same lines, status, sound and
    // removed signal.
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        client->settings().messages.sendLeave = true;
        client->settings().messages.leave = "\\\\bbye\\\\b all";
        std::vector<std::uint64_t> removed;
        // Records every id the registry reports as removed during this pass; only the id of #c is
        // expected.
        auto watch =
            conversations.removed.connect([&](std::uint64_t id) { removed.push_back(id); });
        const std::uint64_t id = channel->id();
        fakes.sound.wave.played.clear();
        route.leave(*channel);
        EXPECT_EQ(fakes.sound.wave.played, Strings{sound});
        EXPECT_EQ(sentLines(), (Strings{"PRIVMSG #c :\x02"
                                        "bye\x02 all",
                                        "PART :#c"}));
        EXPECT_EQ(status(), "Left #c.");
        EXPECT_EQ(removed, std::vector<std::uint64_t>{id});

        client->settings().messages.sendLeave = false;
        // A JOIN from alpha opens #c again, and takeWritten discards what the client has written
        // since.
        feed(":alpha!al@home JOIN :#c");
        server->takeWritten();
        route.leave(*conversations.findchannel("#c"));
        EXPECT_EQ(sentLines(), Strings{"PART :#c"});

        route.leave(*chat);  // a private chat closes without a word
        EXPECT_EQ(sentLines(), Strings{});
        EXPECT_EQ(conversations.findprivate("bob"), nullptr);

        // Back to where the next route starts.
        feed(":alpha!al@home JOIN :#c\r\n:bob!bob@h.example PRIVMSG alpha :hello");
        server->takeWritten();
        // The earlier pointers refer to removed conversations, so the reopened ones are looked up
        // again for the next route.
        channel = conversations.findchannel("#c");
        chat = conversations.findprivate("bob");
    }
}

// "/help" ends the call, so "/msg x never" is not sent. Counting from the reference header, index
// 0 to its "End" at 30 is the reference, and index 31 opens the "More Commands" block. 31 + 21 =
// 52 lines run to the end of #c.
TEST_F(SlashCommandsTest, HelpShowsTheReferenceAndEndsTheCall) {
    define("/h /help  /msg x never");
    typeIn(*channel, "/h");
    const Strings shown = styledLines(*channel);
    EXPECT_EQ(sentLines(), Strings{});
    // The reference of 31 lines, then the everyday commands in a block of their own.
    const auto reference = std::find(shown.begin(), shown.end(), "0:----- Command Reference -----");
    // Asserted first so that reference[31] is never read past the end.
    ASSERT_GE(shown.end() - reference, 31 + 21);
    EXPECT_EQ(reference[1], "0:  /showtopic  -  Shows the current Topic");
    EXPECT_EQ(reference[30], "0:----- End -----");
    EXPECT_EQ(reference[31], "0:----- More Commands -----");
    EXPECT_EQ(shown.end() - reference, 31 + 21);
    EXPECT_EQ(shown.back(), "0:----- End -----");
}

TEST_F(SlashCommandsTest, LocalCommandsSoundRunAndClear) {
    // With no default sound folder, "/sound ding.wav" plays the file from the program folder,
    // sends it as a CTCP SOUND and shows an action line.
    client->settings().sound.defaultSoundPath.clear();
    typeIn(*channel, "/sound ding.wav");
    EXPECT_EQ(fakes.sound.wave.played, Strings{(folder() / "ding.wav").string()});
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG #c :\x01"
                                   "SOUND ding.wav\x01"});
    EXPECT_EQ(lastLine(*channel), "* alpha Plays ding.wav");

    typeIn(*channel, "/run /tmp/readme.txt");
    EXPECT_EQ(fakes.launcher.documents, Strings{"/tmp/readme.txt"});
    EXPECT_EQ(lastLine(*channel), "-- Opening /tmp/readme.txt...");
    // When the launcher reports failure, "/run" says it can't find the path.
    fakes.launcher.succeed = false;
    typeIn(*channel, "/run /nowhere");
    EXPECT_EQ(lastLine(*channel), "-- Can't find /nowhere");

    // The "/dcc" commands are checked only for the notice each leaves in #c.
    typeIn(*channel, "/dcc chat bob");
    EXPECT_EQ(lastLine(*channel), "-- Requesting DCC Chat with bob...");
    typeIn(*channel, "/dcc send bob /home/a/file.txt");
    EXPECT_EQ(lastLine(*channel), "-- Sending /home/a/file.txt to bob");

    typeIn(*channel, "/clear");
    EXPECT_TRUE(channel->chatview->words().empty());
    typeIn(*channel, "/statusclear");
    EXPECT_TRUE(client->statusLine().notices().empty());
}

// The everyday commands of other clients come after the program's own and match their whole
// word: "/partyhat" stays an alias call, "/quote" does not reach "/quit".
TEST_F(SlashCommandsTest, EverydayCommandsMatchTheirWholeWord) {
    // The four nicks given to "/op" go out as one "+ooo" line with three nicks and one "+o" line
    // with the fourth. A bare nick given to "/ban" becomes "nick!*@*", while a mask stays as
    // typed. "/cycle" without a channel uses #c. "/partyhat" does not reach "/part", because the
    // whole word must match.
    const struct {
        std::string typed;
        Strings sent;
    } cases[] = {
        {"/op bob carol dave eve", {"MODE #c +ooo bob carol dave", "MODE #c +o eve"}},
        {"/DEOP bob", {"MODE #c -o bob"}},
        {"/voice  carol ", {"MODE #c +v carol"}},
        {"/devoice carol dave", {"MODE #c -vv carol dave"}},
        {"/ban troll", {"MODE #c +b troll!*@*"}},
        {"/ban *!*@bad.example troll", {"MODE #c +bb *!*@bad.example troll!*@*"}},
        {"/unban *!*@bad.example", {"MODE #c -b *!*@bad.example"}},
        {"/quote WHO #c", {"WHO #c"}},
        {"/cycle", {"PART #c", "JOIN #c"}},
        {"/cycle #other", {"PART #other", "JOIN #other"}},
        {"/part #other see you", {"PART #other :see you"}},
        {"/partyhat", {}},  // no such alias: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeIn(*channel, c.typed);
        EXPECT_EQ(sentLines(), c.sent);
    }
    // Channel commands say where they work instead of sending a MODE to a nick.
    typeIn(*chat, "/op bob");
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_EQ(styledLines(*chat).back(), "0:-- /op works in a channel.");

    // Once defined, "/partyhat" runs as an alias.
    define("/partyhat /raw PARTY");
    typeIn(*channel, "/partyhat");
    EXPECT_EQ(sentLines(), Strings{"PARTY"});
}

TEST_F(SlashCommandsTest, PartWithAReasonLeavesTheChannelAndQueryOpensAChat) {
    // Here every word is reason text, and the current channel #c is the one left.
    typeIn(*channel, "/part off to bed");
    EXPECT_EQ(sentLines(), Strings{"PART #c :off to bed"});
    EXPECT_EQ(client->conversations().findchannel("#c"), nullptr);
    EXPECT_EQ(status(), "Left #c.");

    // "/query", typed in the server messages conversation, sends the text and opens a private chat
    // with carol that shows it.
    Tpickeritem& messages = *client->conversations().serverMessages();
    typeIn(messages, "/query carol hi there");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG carol :hi there"});
    Tpickeritem* carol = client->conversations().findprivate("carol");
    ASSERT_NE(carol, nullptr);
    EXPECT_EQ(styledLines(*carol).back(), "2:<alpha> hi there");
}

TEST_F(SlashCommandsTest, IgnoreAndUnignoreReachTheIgnoreList) {
    // "/ignore troll 5" gives troll five minutes; troll is expected at row 1 once pest has been
    // added too.
    typeIn(*channel, "/ignore troll 5");
    typeIn(*channel, "/ignore pest");
    ASSERT_EQ(client->ignoreList().rows().size(), 2u);
    EXPECT_EQ(client->ignoreList().rows()[1].nick, "troll");
    EXPECT_EQ(client->ignoreList().rows()[1].minutesLeft, 5);
    feed(":troll!t@h PRIVMSG #c :you cannot see me");
    const Strings lines = styledLines(*channel);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("you cannot see me") != std::string::npos;
    }));

    // "TROLL" removes troll whatever the case. An unknown nick gets a notice and changes nothing,
    // which leaves one row, pest's.
    typeIn(*channel, "/unignore TROLL");
    typeIn(*channel, "/unignore nobody");
    EXPECT_EQ(styledLines(*channel).back(), "0:-- nobody is not on the Ignore List.");
    ASSERT_EQ(client->ignoreList().rows().size(), 1u);
    feed(":troll!t@h PRIVMSG #c :back again");
    EXPECT_EQ(styledLines(*channel).back(), "1:<troll> back again");
}

TEST_F(SlashCommandsTest, AwayBackAndQuit) {
    // "/away" sends AWAY with the reason and sets isAway; "/back" sends a bare AWAY and clears it.
    typeIn(*channel, "/away lunch");
    EXPECT_EQ(sentLines(), Strings{"AWAY :lunch"});
    EXPECT_TRUE(client->settings().messages.isAway);
    EXPECT_EQ(status(), "You are now AWAY");
    typeIn(*channel, "/back");
    EXPECT_EQ(sentLines(), Strings{"AWAY"});
    EXPECT_FALSE(client->settings().messages.isAway);

    // The connection's socket goes with the teardown: what it wrote is read from the factory.
    std::size_t stream = 0;
    // Walks the factory's streams in order until it reaches the one the scenario talks to.
    while (fakes.sockets.stream(stream) != server)
        ++stream;
    typeIn(*channel, "/quit gone fishing");
    EXPECT_EQ(fakes.sockets.writtenBy(stream), "QUIT :gone fishing\r\n");
    // After "/quit" the connection is closed and the status line says so.
    EXPECT_FALSE(client->connection().isConnected());
    EXPECT_EQ(status(), "Disconnected.");
}

}  // namespace
}  // namespace nalvo::test
