#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/network_conversations.h"
#include "core/commands/request_peers.h"
#include "core/commands/tinquiryitem.h"
#include "core/common/line_sender.h"

namespace nalvo {

class Clock;
class Tpickeritem;
struct Settings;

/// The user's questions that wait for their answers, newest first. Reply handlers find a
/// question with `findrequest`, fill its fields through `at` and then call `completerequest`,
/// which carries out what it was asked for. Unanswered questions expire after ten minutes.
///
/// A displayed answer goes to the conversation the question came from; when that
/// conversation has closed meanwhile (or there was none), it goes to "Server Msgs.".
class PendingRequests {
  public:
    struct Parts {
        NetworkConversations conversations;
        Clock& clock;
        const Settings& settings;
        RequestPeers& peers;
        LineSender& sender;
    };

    /// Questions older than this many seconds are dropped by `expirerequests`.
    static constexpr std::int64_t kLifetimeSeconds = 600;

    explicit PendingRequests(Parts parts);
    PendingRequests(const PendingRequests&) = delete;
    PendingRequests& operator=(const PendingRequests&) = delete;

    // Senders: each records its question at the front, then sends its line.
    void requestwhois(const std::string& nick, RequestPurpose purpose, Tpickeritem* conversation);
    void requestversion(const std::string& nick, RequestPurpose purpose, Tpickeritem* conversation);
    void requestping(const std::string& nick, RequestPurpose purpose, Tpickeritem* conversation);
    void requesttime(const std::string& nick, RequestPurpose purpose, Tpickeritem* conversation);
    /// Asks for the names of a channel (nick is the channel here).
    void requestnames(const std::string& nick, RequestPurpose purpose, Tpickeritem* conversation);
    /// Asks for nick's host, to show the address.
    void requestuserhost(const std::string& nick, RequestPurpose purpose,
                         Tpickeritem* conversation);
    /// Records a ban-list question; the caller sends "MODE <channel> b" itself.
    void requestbanlist(const std::string& channel, Tpickeritem* conversation);
    /// The notify list's information query for nick: ping, version and time as the notify
    /// column switches allow, and always a whois.
    void radarquery(const std::string& nick);

    /// The newest question of this kind about nick (case-insensitive), or -1.
    int findrequest(RequestKind kind, std::string_view nick) const;
    /// Acts on the answered question at index; most purposes then remove it.
    void completerequest(int index);
    /// A CTCP answer: stores result as the ping, version or time result of the question at
    /// index (by its kind), then completes it.
    void completeReply(int index, const std::string& result);
    /// The host lookup of the address question at index failed: it ends with a note in its
    /// conversation, and no address is filled in.
    void failLookup(int index, const std::string& errorText);
    /// Drops questions older than `kLifetimeSeconds`.
    void expirerequests();
    /// Drops every question (the connection went down).
    void discardrequests();

    /// The index of the question with this serial, or -1 once it is gone.
    int indexOfSerial(std::uint64_t serial) const;
    std::size_t count() const { return m_items.size(); }
    Tinquiryitem& at(int index) { return *m_items[static_cast<std::size_t>(index)]; }
    const Tinquiryitem& at(int index) const { return *m_items[static_cast<std::size_t>(index)]; }

    /// The nick of the oldest address question, whose host-name lookup runs first; empty when
    /// none waits. While one waits, "/dns" is refused.
    std::string hostlookupnick() const;
    bool hostLookupPending() const;

  private:
    Tinquiryitem& add(RequestKind kind, const std::string& nick, RequestPurpose purpose,
                      Tpickeritem* conversation);
    void remove(std::uint64_t serial);
    void display(Tinquiryitem& request);
    void displayAddress(Tinquiryitem& request);
    void showLines(std::uint64_t conversation, const std::vector<std::string>& lines);
    void kickOrBan(const Tinquiryitem& request, bool kick);
    void ignore(const Tinquiryitem& request);
    void showBanList(const Tinquiryitem& request);

    Parts m_parts;
    std::vector<std::unique_ptr<Tinquiryitem>> m_items;  // newest first
    std::uint64_t m_lastSerial = 0;
};

}  // namespace nalvo
