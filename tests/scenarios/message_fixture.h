#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/chat/conversation_registry.h"
#include "core/net/message_handler.h"
#include "core/settings/temp_folder.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_message_peers.h"
#include "scenarios/connection_fixture.h"

namespace nalvo::test {

using Strings = std::vector<std::string>;

/// A logged-in connection on fakes as "alpha", the conversations, and the message handler
/// with recording peers: the test feeds other users' lines and reads what was shown and sent.
class MessageTest : public ConnectionTest {
  protected:
    MessageTest()
        : conversations({measurer, time, status, settings, folder.path()}),
          messages({conversations, connection, settings, time, messagePeers, folder.path()}) {
        time.setLocal({2026, 12, 24, 18, 5, 9});
        conversations.pickersetup();
        // Wide views keep every shown line on one display line.
        m_added = conversations.added.connect([](Tpickeritem& record) {
            if (record.chatview) record.chatview->setViewSize(100000, 400);
        });
        server = &connectToHub();
        server->acceptConnection();
        server->feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n");
        server->takeWritten();
    }

    void in(const std::string& line) { messages.HandleUserLine(line); }
    /// Lines sent to the server since the last call.
    Strings out() { return sent(*server); }
    /// Opens #c as the user's own JOIN does, with members (each a rank letter and a nick).
    Tpickeritem& joinChannel(const std::string& channel, const Strings& members = {}) {
        in(":alpha!al@home JOIN :" + channel);
        Tpickeritem& record = *conversations.findchannel(channel);
        for (const std::string& member : members)
            record.nicklist->add(member[0], member.substr(1));
        out();
        messagePeers.calls.clear();
        return record;
    }
    static Strings shown(const Tpickeritem& record) { return displayLines(*record.chatview); }
    static Strings nicks(const Tpickeritem& record) {
        Strings items;
        for (std::size_t i = 0; i < record.nicklist->count(); ++i)
            items.push_back(record.nicklist->itemText(i));
        return items;
    }

    TempFolder folder;
    FixedWidthMeasurer measurer;
    ConversationRegistry conversations;
    RecordingMessagePeers messagePeers;
    MessageHandler messages;
    FakeStreamSocket* server = nullptr;

  private:
    Signal<Tpickeritem&>::Connection m_added;
};

}  // namespace nalvo::test
