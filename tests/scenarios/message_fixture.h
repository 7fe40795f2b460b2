#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/net/message_handler.h"
#include "core/settings/settings.h"
#include "fakes/fake_time.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_message_peers.h"
#include "fakes/recording_session.h"
#include "support/temp_folder.h"

namespace nalvo::test {

using Strings = std::vector<std::string>;

/// The message handler on fakes, as seen by the server's lines: the user is "alpha" (with the
/// nicknames alpha, beta and gamma), the conversations are real, and the test feeds other
/// users' lines and reads what was shown and sent.
class MessageTest : public ::testing::Test {
  protected:
    MessageTest()
        : settings(defaultSettings(folder.path())),
          conversations({measurer, time, status, settings, folder.path()}),
          messages({conversations, session, settings, time, messagePeers, folder.path()}) {
        settings.user.nicks = {"alpha", "beta", "gamma"};
        settings.user.lastNick = "alpha";
        time.setLocal({2026, 12, 24, 18, 5, 9});
        conversations.pickersetup();
        // Wide views keep every shown line on one display line.
        m_added = conversations.added.connect([](Tpickeritem& record) {
            if (record.chatview) record.chatview->setViewSize(100000, 400);
        });
    }

    void in(const std::string& line) { messages.HandleUserLine(parseIrcMessage(line)); }
    /// Lines sent to the server since the last call.
    Strings out() { return session.take(); }
    bool statusShows(const std::string& text) const {
        for (const std::string& notice : status.notices())
            if (notice == text) return true;
        return false;
    }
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
    FakeTime time;
    StatusLine status;
    Settings settings;
    RecordingSession session;
    FixedWidthMeasurer measurer;
    ConversationRegistry conversations;
    RecordingMessagePeers messagePeers;
    MessageHandler messages;

  private:
    Signal<Tpickeritem&>::Connection m_added;
};

}  // namespace nalvo::test
