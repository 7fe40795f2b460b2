#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/net/irc_message.h"

namespace nalvo {

class PendingRequests;

/// The server's answers to the user's questions: whois, USERHOST, names of a channel the
/// user is not in, and ban lists. Each fills the newest waiting question of its kind and
/// completes it when the answer is whole; an answer nobody asked for is dropped.
class RequestReplies {
  public:
    using RaiseEvent =
        std::function<void(const std::string& name, const std::vector<std::string>& values)>;

    RequestReplies(PendingRequests& requests, RaiseEvent raise);

    /// 302: the host of nick.
    void userhostReply(const std::string& nick, const std::string& host);
    /// 311, 312, 313, 317, 319 fill the whois question; 318 completes it.
    void whoisReply(int numeric, const IrcMessage& reply);
    /// 353 for a channel without a conversation, and its end (366).
    void namesReply(const std::string& channel, const std::string& names);
    void namesEnd(const std::string& channel);
    /// 367 one ban mask, 368 the end of the ban list.
    void banReply(const std::string& channel, const std::string& mask);
    void banListEnd(const std::string& channel);

  private:
    PendingRequests& m_requests;
    RaiseEvent m_raise;
};

}  // namespace nalvo
