#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/chat/network_id.h"

namespace nalvo {

class Tpickeritem;

/// What the DCC chats and transfers tell the file server, which sits above them: its visits
/// run over chats it offered, its sends are file transfers, and uploads in ratio mode earn
/// credit.
class FileServerHooks {
  public:
    virtual ~FileServerHooks() = default;
    /// The visitor connected to an offer the file server made: conversation is now a visit.
    virtual void startvisit(Tpickeritem& conversation) = 0;
    /// The visitor connects to an offer the file server made: whether a slot is there for it
    /// (the one its offer held, or one free now). When there is none the visitor is told so,
    /// and the connection is dropped before it becomes a conversation.
    virtual bool takesVisitor(NetworkId network, const std::string& nick) = 0;
    /// A complete line the visitor typed.
    virtual void servercommand(const std::string& line, Tpickeritem& conversation) = 0;
    /// The visitor's chat ended: the visit closes at the next heartbeat.
    virtual void queueclose(std::uint64_t conversation) = 0;
    /// Where received files go while the server is on in ratio mode; nothing otherwise.
    virtual std::optional<std::string> ratiofolder() const = 0;
    /// A file of size bytes from nick arrived whole.
    virtual void uploadcredit(const std::string& nick, std::uint64_t size) = 0;
    /// A send reached this rate (K/sec. as the lists show it).
    virtual void bestrate(double rate) = 0;
};

}  // namespace nalvo
