#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

std::string pasteOf(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

std::size_t privmsgCount(const std::string& written) {
    std::size_t count = 0;
    for (std::size_t at = written.find("PRIVMSG #chan :line"); at != std::string::npos;
         at = written.find("PRIVMSG #chan :line", at + 1))
        ++count;
    return count;
}

// More than five pasted lines ask first; no sends nothing, yes lets them all go at the send
// queue's pace. Five lines go unasked.
TEST_F(ClientScenario, ALongPasteAsksFirstAndThenLeavesAtTheQueuesPace) {
    reconnectAtPace(2000);  // the usual pace of the send queue
    feed(":alpha!a@h JOIN #chan");
    Tpickeritem* channel = client->conversations().findchannel("#chan");
    ASSERT_NE(channel, nullptr);
    fakes.time.advanceSeconds(10);
    server->takeWritten();

    fakes.prompts.confirmAnswers = {false};
    client->typed().sendtyped(*channel, ConversationClass::Channel, pasteOf(40));
    ASSERT_EQ(fakes.prompts.shown.size(), 1u);
    EXPECT_EQ(fakes.prompts.shown[0].kind, "confirm");
    EXPECT_EQ(fakes.prompts.shown[0].text, "Send 40 lines to #chan?");
    EXPECT_EQ(privmsgCount(server->takeWritten()), 0u);

    fakes.prompts.confirmAnswers = {true};
    client->typed().sendtyped(*channel, ConversationClass::Channel, pasteOf(40));
    EXPECT_EQ(privmsgCount(server->takeWritten()), 5u);
    EXPECT_EQ(client->connection().queuedLines(), 35u);
    EXPECT_EQ(lastLine(*channel).find("line 40") != std::string::npos, true);
    fakes.time.advanceSeconds(35 * 2);
    EXPECT_EQ(privmsgCount(server->takeWritten()), 35u);
    fakes.time.advanceSeconds(10);

    client->typed().sendtyped(*channel, ConversationClass::Channel, pasteOf(5));
    EXPECT_EQ(fakes.prompts.shown.size(), 2u);
    EXPECT_EQ(privmsgCount(server->takeWritten()), 5u);
}

// A paste is asked about by its number of lines whatever its first character, and goes out
// line by line: a line starting with "/" runs as the command it is, every other line is said.
TEST_F(ClientScenario, APasteStartingWithACommandIsAskedAndSentLineByLine) {
    feed(":alpha!a@h JOIN #chan");
    Tpickeritem* channel = client->conversations().findchannel("#chan");
    ASSERT_NE(channel, nullptr);
    server->takeWritten();
    std::string paste = "/me waves\r\n";
    for (int i = 2; i <= 40; ++i)
        paste += i == 20 ? "/notice bob hi\r\n" : "line " + std::to_string(i) + "\r\n";

    fakes.prompts.confirmAnswers = {false};
    client->typed().sendtyped(*channel, ConversationClass::Channel, paste);
    ASSERT_EQ(fakes.prompts.shown.size(), 1u);
    EXPECT_EQ(fakes.prompts.shown[0].text, "Send 40 lines to #chan?");
    EXPECT_EQ(server->takeWritten(), "");

    fakes.prompts.confirmAnswers = {true};
    client->typed().sendtyped(*channel, ConversationClass::Channel, paste);
    const std::vector<std::string> sent = sentLines();
    ASSERT_EQ(sent.size(), 40u);
    EXPECT_EQ(sent[0],
              "PRIVMSG #chan :\x01"
              "ACTION waves\x01");
    EXPECT_EQ(sent[1], "PRIVMSG #chan :line 2");
    EXPECT_EQ(sent[18], "PRIVMSG #chan :line 19");
    EXPECT_EQ(sent[19], "NOTICE bob :hi");
    EXPECT_EQ(sent[39], "PRIVMSG #chan :line 40");

    // A short paste goes unasked, still line by line.
    client->typed().sendtyped(*channel, ConversationClass::Channel, "/me a\r\nb\r\n/me c");
    EXPECT_EQ(fakes.prompts.shown.size(), 2u);
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"PRIVMSG #chan :\x01"
                                                     "ACTION a\x01",
                                                     "PRIVMSG #chan :b",
                                                     "PRIVMSG #chan :\x01"
                                                     "ACTION c\x01"}));
}

}  // namespace
}  // namespace nalvo::test
