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
    // Back at the usual pace of the send queue.
    client->connection().Disconnect();
    client->settings().connection.queueIntervalMs = 2000;
    client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    server = fakes.sockets.lastStream();
    server->acceptConnection();
    feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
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

}  // namespace
}  // namespace nalvo::test
