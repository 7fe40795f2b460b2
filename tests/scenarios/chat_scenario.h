#pragma once

#include <string>
#include <vector>

#include "scenarios/client_scenario.h"

namespace nalvo::test {

using Strings = std::vector<std::string>;

/// The whole client logged in as alpha with a channel "#c" joined (bob listed as operator) and
/// a private chat with bob open (bob@h.example); conversations read as "style:text" lines.
class ChatScenario : public ClientScenario {
  protected:
    ChatScenario() {
        feed(
            ":alpha!al@home JOIN :#c\r\n:irc.example.net 353 alpha = #c :alpha @bob\r\n"
            ":bob!bob@h.example PRIVMSG alpha :hello");
        channel = client->conversations().findchannel("#c");
        chat = client->conversations().findprivate("bob");
        channel->chatview->setViewSize(4000, 400);
        chat->chatview->setViewSize(4000, 400);
        server->takeWritten();
    }

    /// Each line of a conversation with its style number in front ("2:<alpha> hi").
    static Strings styledLines(const Tpickeritem& record) {
        Strings out;
        const Tchattext& view = *record.chatview;
        for (const tword& word : view.words()) {
            if (word.linestart)
                out.push_back(std::to_string(static_cast<int>(word.style.base)) + ":");
            out.back() += view.wordText(word);
        }
        return out;
    }
    Strings newLines(const Tpickeritem& record, std::size_t before) const {
        const Strings all = styledLines(record);
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    Tpickeritem* channel = nullptr;
    Tpickeritem* chat = nullptr;
};

}  // namespace nalvo::test
