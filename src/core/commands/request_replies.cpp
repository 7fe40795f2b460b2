/*
 * Turns the server's numeric replies into fields of the newest matching PendingRequests record,
 * and completes that record when the reply that ends the answer arrives. Each handler finds its
 * record by kind and by nick or channel, and a reply with no waiting record is dropped. The ends
 * of a whois and of a ban list first raise a script event, then complete the record found again by
 * its serial, because the event may add or remove records and shift indices.
 */
#include "core/commands/request_replies.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/commands/pending_requests.h"
#include "core/common/text.h"

namespace nalvo {

namespace {

// The blank-separated words of a reply, each up to the next blank; nothing when a blank
// that must follow a word is missing.
struct Words {
    std::string_view text;
    std::size_t pos = 0;

    // Returns the word up to the next blank and steps past that blank; the last word, with no
    // blank after it, is never returned here and stays in rest. Example: for "a b", next gives
    // "a", then nothing, and rest is "b".
    std::optional<std::string_view> next() {
        const std::size_t blank = text.find(' ', pos);
        if (blank == std::string_view::npos) return std::nullopt;
        const std::string_view word = text.substr(pos, blank - pos);
        pos = blank + 1;
        return word;
    }
    std::string_view rest() const { return text.substr(std::min(pos, text.size())); }
};

}  // namespace

RequestReplies::RequestReplies(PendingRequests& requests, RaiseEvent raise)
    : m_requests(requests), m_raise(std::move(raise)) {}

void RequestReplies::userhostReply(const std::string& nick, const std::string& host) {
    const int index = m_requests.findrequest(RequestKind::DnsUserhost, nick);
    if (index < 0) return;
    m_requests.at(index).address = host;
    m_requests.completerequest(index);
}

void RequestReplies::whoisReply(int numeric, const IrcMessage& reply) {
    const std::string_view text = reply.text();
    // With no blank, the whole text is taken as the nick.
    const std::string_view nick = text.substr(0, text.find(' '));
    const int index = m_requests.findrequest(RequestKind::Whois, nick);
    if (index < 0) return;
    Tinquiryitem& request = m_requests.at(index);
    Words words{text};
    words.next();  // the nick
    switch (numeric) {
        case 311: {
            const auto user = words.next();
            const auto host = words.next();
            // The colon is searched only in the rest after the host. Example: "bob u h * :Real
            // Name" gives userhost "u@h" and realname "Real Name".
            const std::size_t colon = words.rest().find(':');
            if (!user || !host || colon == std::string_view::npos) return;
            request.userhost = std::string(*user) + "@" + std::string(*host);
            request.realname = trimmed(words.rest().substr(colon + 1));
            break;
        }
        case 312:
            // A reply of just the nick carries no server text; otherwise everything after the nick
            // becomes the server field.
            if (text.find(' ') == std::string_view::npos) return;
            request.server = trimmed(words.rest());
            break;
        case 313:
            request.ircop = "yes";
            break;
        case 335:
            request.bot = true;
            break;
        case 317: {
            const auto seconds = words.next();
            const auto signon = words.next();
            if (!seconds || !signon) return;
            // Example: "bob 42 7 :x" gives idle "42 secs." and idleextra "7".
            request.idle = std::string(*seconds) + " secs.";
            request.idleextra = std::string(*signon);
            break;
        }
        case 319: {
            const std::size_t colon = text.find(':');
            if (colon == std::string_view::npos) return;
            // Several 319 replies add up, joined by a blank; trimming drops the leading blank that
            // the first one would leave.
            request.channels =
                trimmed(request.channels + " " + std::string(text.substr(colon + 1)));
            break;
        }
        case 330: {
            // "bob bobacct :is logged in as": the account the user is logged in to.
            const auto account = words.next();
            // A word starting with ':' means the trailing text followed the nick directly, so no
            // account word is present.
            if (!account || account->empty() || account->front() == ':') return;
            request.account = std::string(*account);
            break;
        }
        case 318: {
            const std::uint64_t serial = request.serial;
            m_raise("Response to my WHOIS",
                    {std::string(nick), request.userhost, request.realname, request.server,
                     request.ircop, request.idle, request.idleextra, request.channels});
            // The event's handlers may have changed the list: complete the same question.
            m_requests.completerequest(m_requests.indexOfSerial(serial));
            break;
        }
        default:
            break;
    }
}

void RequestReplies::namesReply(const std::string& channel, const std::string& names) {
    const int index = m_requests.findrequest(RequestKind::Names, channel);
    if (index < 0) return;
    Tinquiryitem& request = m_requests.at(index);
    // Each batch is appended after a blank, and display trims the leading one.
    request.names += " " + names;
}

void RequestReplies::namesEnd(const std::string& channel) {
    // With no names record, findrequest gives -1, which completerequest ignores.
    m_requests.completerequest(m_requests.findrequest(RequestKind::Names, channel));
}

void RequestReplies::banReply(const std::string& channel, const std::string& mask) {
    const int index = m_requests.findrequest(RequestKind::Banlist, channel);
    if (index < 0) return;
    // Each mask gets its terminator so that showBanList can split the masks apart again.
    m_requests.at(index).banmasks += mask + Tinquiryitem::kBanMaskEnd;
}

void RequestReplies::banListEnd(const std::string& channel) {
    const int index = m_requests.findrequest(RequestKind::Banlist, channel);
    if (index < 0) return;
    const std::uint64_t serial = m_requests.at(index).serial;
    m_raise("Received Banlist", {channel});
    m_requests.completerequest(m_requests.indexOfSerial(serial));
}

}  // namespace nalvo
