#pragma once

#include <string>
#include <vector>

#include "core/chat/tword.h"

namespace nalvo {

class Tpickeritem;

/// The parts of the client that the user-message handler hands work to: events, sounds, the
/// ignore and flood lists, private chats, pending requests, DCC, the file server and the
/// slash-command interpreter.
///
/// A call may let other events run and close conversations: the handler never uses a
/// conversation it passed here afterwards without finding it again.
class MessagePeers {
  public:
    virtual ~MessagePeers() = default;

    /// A named event for the script objects and the event sounds; `conversation` is the one
    /// the event happened in, or none. `values` in the order the event defines them.
    virtual void raiseEvent(Tpickeritem* conversation, const std::string& name,
                            const std::vector<std::string>& values) = 0;
    /// Another user's CTCP SOUND: play `file` (trimmed, lower case) from the default sound
    /// folder, interrupting what plays.
    virtual void playRequestedSound(const std::string& file) = 0;

    /// The sender is on the ignore list: its PRIVMSG and NOTICE lines are dropped.
    virtual bool isignored(const std::string& nickLower, const std::string& userHost) = 0;
    /// Counts one PRIVMSG or NOTICE while flood protection is on; true drops it as flood.
    virtual bool floodcheck(const std::string& target, const std::string& nick,
                            const std::string& userHost) = 0;

    /// Another user's private message, action or notice, already formatted for display, and
    /// the style it is shown in (Other, or Notice).
    virtual void inboundprivate(const std::string& nick, const std::string& address,
                                const std::string& text, TextStyle style) = 0;

    /// The newest pending request of this kind ("version", "time", "ping") for nick, or -1.
    virtual int findrequest(const std::string& kind, const std::string& nick) = 0;
    /// Stores a CTCP reply's result in request `index` (its version, time or ping result by
    /// the request's kind) and completes the request.
    virtual void completerequest(int index, const std::string& result) = 0;

    // DCC.
    /// Offers a DCC chat to nick; `fromFileServer` when the file server's trigger asked.
    virtual void startdccchat(const std::string& nick, bool fromFileServer) = 0;
    virtual void inboundDccSend(const std::string& nick, const std::string& userHost,
                                const std::string& text, const std::string& rawLine) = 0;
    virtual void inboundDccAccept(const std::string& nick, const std::string& text) = 0;
    virtual void inboundDccChat(const std::string& nick, const std::string& userHost,
                                const std::string& text, const std::string& rawLine) = 0;
    virtual void inboundDccResume(const std::string& nick, const std::string& text) = 0;
    /// Offers the file `fileName` of `folder` to nick (a sound another user asked for).
    virtual void sendfile(const std::string& nick, const std::string& fileName,
                          const std::string& folder) = 0;

    /// The file server is switched on (its trigger word starts a DCC chat).
    virtual bool fileServerOn() = 0;

    /// One slash command for the interpreter, run in `conversation` (a favourite channel's
    /// join commands).
    virtual void runcommand(Tpickeritem& conversation, const std::string& command) = 0;
};

}  // namespace nalvo
