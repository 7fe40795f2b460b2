/*
 * A fake of the message handler's peers that turns each call it receives into one readable line in
 * `calls`, kept in call order so a test can compare the whole sequence. The queries answer from
 * fields the test sets beforehand: `ignored`, `flooding`, `fileServer` and `requests`. Of these,
 * only floodcheck also records a line; isignored, findrequest and fileServerOn answer silently.
 * callsStarting picks one kind of call out of the record.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/chat/tpickeritem.h"
#include "core/net/message_peers.h"

namespace nalvo::test {

/// Records what the message handler hands on, in order, as readable lines; the test decides
/// who is ignored or flooding, whether the file server runs and which requests are pending.
class RecordingMessagePeers : public MessagePeers {
  public:
    void raiseEvent(Tpickeritem* conversation, const std::string& name,
                    const std::vector<std::string>& values) override {
        // A null conversation is written as "-". For example, event "join" in "#c" with the value
        // "bob" gives "event join @#c [bob]".
        std::string call = "event " + name + " @" + (conversation ? conversation->name : "-");
        for (const std::string& value : values)
            call += " [" + value + "]";
        calls.push_back(call);
    }
    void playRequestedSound(const std::string& file) override { calls.push_back("sound " + file); }
    bool isignored(const std::string& nickLower, const std::string& userHost) override {
        // Either key must equal a whole entry of `ignored`; no mask or wildcard matching is done
        // here.
        return ignored.contains(nickLower) || ignored.contains(userHost);
    }
    bool floodcheck(const std::string& target, const std::string& nick,
                    const std::string&) override {
        // The third argument is not recorded, and every call gets the same answer, the test's
        // `flooding` setting.
        calls.push_back("floodcheck " + target + " " + nick);
        return flooding;
    }
    void inboundprivate(const std::string& nick, const std::string& address,
                        const std::string& text, TextStyle style) override {
        // Only TextStyle::Notice is written as "notice"; every other style is written as
        // "private".
        calls.push_back((style == TextStyle::Notice ? "notice " : "private ") + nick + " " +
                        address + " " + text);
    }
    int findrequest(const std::string& kind, const std::string& nick) override {
        // The lookup needs an exact match of both the kind and the nick; an unscripted pair
        // answers -1.
        const auto found = requests.find({kind, nick});
        return found == requests.end() ? -1 : found->second;
    }
    void completerequest(int index, const std::string& result) override {
        calls.push_back("complete " + std::to_string(index) + " " + result);
    }
    void startdccchat(const std::string& nick, bool fromFileServer) override {
        calls.push_back("startdccchat " + nick + (fromFileServer ? " fileserver" : ""));
    }
    void inboundDccSend(const std::string& nick, const std::string& userHost,
                        const std::string& text, const std::string&) override {
        calls.push_back("dccSend " + nick + " " + userHost + " " + text);
    }
    void inboundDccAccept(const std::string& nick, const std::string& text) override {
        calls.push_back("dccAccept " + nick + " " + text);
    }
    void inboundDccChat(const std::string& nick, const std::string& userHost,
                        const std::string& text, const std::string&) override {
        calls.push_back("dccChat " + nick + " " + userHost + " " + text);
    }
    void inboundDccResume(const std::string& nick, const std::string& text) override {
        calls.push_back("dccResume " + nick + " " + text);
    }
    void sendfile(const std::string& nick, const std::string& fileName,
                  const std::string& folder) override {
        calls.push_back("sendfile " + nick + " " + fileName + " " + folder);
    }
    bool fileServerOn() override { return fileServer; }
    void runcommand(Tpickeritem& conversation, const std::string& command) override {
        calls.push_back("run @" + conversation.name + " " + command);
    }

    /// The calls whose text starts with prefix.
    std::vector<std::string> callsStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }

    std::vector<std::string> calls;
    std::set<std::string> ignored;
    bool flooding = false;
    bool fileServer = false;
    // Maps a (kind, nick) pair to the index that findrequest returns for it.
    std::map<std::pair<std::string, std::string>, int> requests;
};

}  // namespace nalvo::test
