#pragma once

#include <string>

#include "core/chat/chat_test_support.h"
#include "core/common/text.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {

/// The whole client on fakes, logged in as alpha from 127.0.0.1, for DCC chats: other users'
/// offers come in as server lines, their connections and listeners are fake sockets.
class DccChatScenario : public ChatScenario {
  protected:
    static constexpr int kIgnoreIt = 0;
    static constexpr int kAcceptWithoutPrompt = 1;
    static constexpr int kPrompt = 2;

    DccChatScenario() {
        m_sized = client->conversations().added.connect([](Tpickeritem& record) {
            if (record.chatview) record.chatview->setViewSize(4000, 400);
        });
    }

    void setAction(int action) { client->settings().dcc.chatInboundAction = action; }
    /// A CTCP request from nick to alpha.
    void ctcpFrom(const std::string& nick, const std::string& body) {
        feed(":" + nick + "!" + toLowerAscii(nick) + "@h.example PRIVMSG alpha :\x01" + body +
             "\x01");
    }
    /// The DCC conversation with nick, or none.
    Tpickeritem* dccChat(const std::string& nick) const {
        return findDccChat(client->conversations(), nick);
    }
    /// The state of each chat the "DCC Chat" page lists, as "nick where state".
    Strings rows() const {
        Strings out;
        for (const DccChatRow& row : client->dccChats().rows())
            out.push_back(row.nick + " " + row.where + " " + row.state);
        return out;
    }
    /// The prompts shown, as "title|text".
    Strings prompts() const {
        Strings out;
        for (const auto& shown : fakes.prompts.shown)
            out.push_back(shown.title + "|" + shown.text);
        return out;
    }

  private:
    Signal<Tpickeritem&>::Connection m_sized;
};

}  // namespace nalvo::test
