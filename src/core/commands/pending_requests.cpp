/*
 * Keeps the user's outstanding server and CTCP questions in a newest-first list and carries out
 * each one's purpose once its answer is in. Each request method records a Tinquiryitem through
 * add, which stamps it with a steady-clock time and a fresh serial, then sends its line through
 * the sender. Reply handlers find the record with findrequest, fill its fields and call
 * completerequest, which dispatches on the purpose: ignore, ban or kick, show the ban list, print
 * lines into a conversation, or fill a notify row. Handlers that remove a record copy the fields
 * they still need first, because removal destroys it. Serials rather than indices identify a
 * record across calls that may change the list, and unfinished records leave only through
 * expirerequests or discardrequests.
 */
#include "core/commands/pending_requests.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/chat/conversation_registry.h"
#include "core/common/delimiters.h"
#include "core/common/text.h"
#include "core/net/ctcp_handler.h"
#include "core/net/outgoing_message.h"
#include "core/ports/clock.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// A notify column switch of "notifylimit": "0" is off; a missing character counts as on.
bool notifySwitchOn(const std::string& limits, std::size_t column) {
    // Example: with limits "1101", column 4 lies past the end and counts as on, while column 2
    // holds '0' and is off.
    return column >= limits.size() || limits[column] != '0';
}

// Ties each ignore purpose to the minutes handed to ignoreadd and to the text that ends the status
// line; 0 minutes is the permanent entry, and each suffix closes the parenthesis that ignore opens
// before the user's host.
struct IgnorePurpose {
    RequestPurpose purpose;
    int minutes;
    std::string_view suffix;
};

constexpr std::array<IgnorePurpose, 5> kIgnorePurposes = {{
    {RequestPurpose::Ignore5, 5, ") for 5 minutes."},
    {RequestPurpose::Ignore10, 10, ") for 10 minutes."},
    {RequestPurpose::Ignore30, 30, ") for 30 minutes."},
    {RequestPurpose::Ignore60, 60, ") for 60 minutes."},
    {RequestPurpose::IgnoreEver, 0, ") Permanently."},
}};

// A linear lookup in kIgnorePurposes; nullptr means the purpose is not an ignore, and
// completerequest uses that as its test before ignore dereferences the result.
const IgnorePurpose* ignorePurpose(RequestPurpose purpose) {
    for (const IgnorePurpose& entry : kIgnorePurposes)
        if (entry.purpose == purpose) return &entry;
    return nullptr;
}

}  // namespace

PendingRequests::PendingRequests(Parts parts) : m_parts(parts) {}

Tinquiryitem& PendingRequests::add(RequestKind kind, const std::string& nick,
                                   RequestPurpose purpose, Tpickeritem* conversation) {
    auto request = std::make_unique<Tinquiryitem>();
    request->kind = kind;
    request->purpose = purpose;
    // A null conversation stores id 0, which showLines sends to the server messages.
    request->conversation = conversation ? conversation->id() : 0;
    request->nick = nick;
    request->created = m_parts.clock.steadyMillis();
    // Serials start at 1 and grow with each request, so no serial repeats while this object lives.
    request->serial = ++m_lastSerial;
    // Inserting at the front keeps index 0 the newest, which is why findrequest's forward scan
    // returns the newest match.
    m_items.insert(m_items.begin(), std::move(request));
    return *m_items.front();
}

void PendingRequests::requestwhois(const std::string& nick, RequestPurpose purpose,
                                   Tpickeritem* conversation) {
    Tinquiryitem& request = add(RequestKind::Whois, nick, purpose, conversation);
    // Only whois records take the asking conversation's channel; kickOrBan reads it as the channel
    // to ban in.
    if (conversation) request.channel = conversation->channel;
    sendMessage(m_parts.sender, "WHOIS", {nick});
}

void PendingRequests::requestversion(const std::string& nick, RequestPurpose purpose,
                                     Tpickeritem* conversation) {
    add(RequestKind::Version, nick, purpose, conversation);
    sendMessage(m_parts.sender, "PRIVMSG", {nick, kCtcp + std::string("VERSION") + kCtcp},
                LastParam::Text);
}

void PendingRequests::requestping(const std::string& nick, RequestPurpose purpose,
                                  Tpickeritem* conversation) {
    add(RequestKind::Ping, nick, purpose, conversation);
    sendMessage(m_parts.sender, "PRIVMSG",
                {nick, kCtcp + ("PING " + std::to_string(pingStamp(m_parts.clock))) + kCtcp},
                LastParam::Text);
}

void PendingRequests::requesttime(const std::string& nick, RequestPurpose purpose,
                                  Tpickeritem* conversation) {
    add(RequestKind::Time, nick, purpose, conversation);
    sendMessage(m_parts.sender, "PRIVMSG", {nick, kCtcp + std::string("TIME") + kCtcp},
                LastParam::Text);
}

void PendingRequests::requestnames(const std::string& nick, RequestPurpose purpose,
                                   Tpickeritem* conversation) {
    add(RequestKind::Names, nick, purpose, conversation);
    sendMessage(m_parts.sender, "NAMES", {nick});
}

void PendingRequests::requestuserhost(const std::string& nick, RequestPurpose purpose,
                                      Tpickeritem* conversation) {
    add(RequestKind::DnsUserhost, nick, purpose, conversation);
    sendMessage(m_parts.sender, "USERHOST", {nick});
}

void PendingRequests::requestbanlist(const std::string& channel, Tpickeritem* conversation) {
    // Sends nothing itself: the record only collects the masks that banReply appends until
    // banListEnd completes it, and nick and channel both hold the channel name.
    add(RequestKind::Banlist, channel, RequestPurpose::GetBanlist, conversation).channel = channel;
}

void PendingRequests::radarquery(const std::string& nick) {
    // Column order of the switches: address, channels, idle, name, ping, server, time, version.
    const std::string& limits = m_parts.settings.notify.notifyLimit;
    // The indices follow that column order: 4 is ping, 7 is version and 6 is time; the whois has
    // no switch and is always sent.
    if (notifySwitchOn(limits, 4)) requestping(nick, RequestPurpose::Radar, nullptr);
    if (notifySwitchOn(limits, 7)) requestversion(nick, RequestPurpose::Radar, nullptr);
    if (notifySwitchOn(limits, 6)) requesttime(nick, RequestPurpose::Radar, nullptr);
    requestwhois(nick, RequestPurpose::Radar, nullptr);
}

// Case-insensitive on the nick; because the list is newest first, the lowest matching index is the
// most recent question, so an older duplicate is found only after the newer one has left the list.
int PendingRequests::findrequest(RequestKind kind, std::string_view nick) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->kind == kind && equalsNoCase(m_items[i]->nick, nick))
            return static_cast<int>(i);
    return -1;
}

int PendingRequests::indexOfSerial(std::uint64_t serial) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->serial == serial) return static_cast<int>(i);
    return -1;
}

void PendingRequests::remove(std::uint64_t serial) {
    // Removes by serial rather than by index, so it stays correct after the list has shifted; an
    // unknown serial removes nothing.
    std::erase_if(m_items, [serial](const auto& request) { return request->serial == serial; });
}

void PendingRequests::completeReply(int index, const std::string& result) {
    // Out-of-range indices, including the -1 from findrequest or indexOfSerial, are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) return;
    Tinquiryitem& request = at(index);
    // Other kinds keep their fields as filled, and result is unused for them.
    if (request.kind == RequestKind::Ping)
        request.pingresult = result;
    else if (request.kind == RequestKind::Version)
        request.versionresult = result;
    else if (request.kind == RequestKind::Time)
        request.timeresult = result;
    completerequest(index);
}

void PendingRequests::completerequest(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) return;
    Tinquiryitem& request = at(index);
    const RequestPurpose purpose = request.purpose;
    // Purposes are tested in this order; a record whose purpose, or whose kind under Display or
    // Radar, matches no branch stays in the list until it expires.
    if (ignorePurpose(purpose))
        ignore(request);
    else if (purpose == RequestPurpose::Kickban || purpose == RequestPurpose::Ban)
        kickOrBan(request, purpose == RequestPurpose::Kickban);
    else if (purpose == RequestPurpose::GetBanlist)
        showBanList(request);
    else if (purpose == RequestPurpose::Display)
        display(request);
    else if (purpose == RequestPurpose::Radar) {
        static constexpr std::array<RequestKind, 4> kRadarKinds = {
            RequestKind::Version, RequestKind::Time, RequestKind::Ping, RequestKind::Whois};
        if (std::find(kRadarKinds.begin(), kRadarKinds.end(), request.kind) == kRadarKinds.end())
            return;
        // The record stays in the list when no notify row has its nick.
        if (m_parts.peers.fillNotifyRow(request)) remove(request.serial);
    }
}

void PendingRequests::ignore(const Tinquiryitem& request) {
    // Dereferenced without a check because completerequest calls this only after ignorePurpose
    // returned non-null.
    const IgnorePurpose& how = *ignorePurpose(request.purpose);
    // Copied because remove destroys the record that request refers to.
    const std::string nick = request.nick;
    const std::string userhost = request.userhost;
    remove(request.serial);
    m_parts.peers.ignoreadd(nick, userhost, how.minutes);
    m_parts.conversations.statusline("Now Ignoring " + nick + " (" + userhost +
                                     std::string(how.suffix));
}

void PendingRequests::kickOrBan(const Tinquiryitem& request, bool kick) {
    // Without a host the ban mask cannot be made; the question waits for its expiry.
    const std::size_t at = request.userhost.find('@');
    if (at == std::string::npos) return;
    const std::string channel = request.channel;
    const std::string nick = request.nick;
    // Example: userhost "u@h" gives at = 1 and mask "*!*@h", which covers any nick and user on
    // that host.
    const std::string mask = "*!*" + request.userhost.substr(at);
    remove(request.serial);
    sendMessage(m_parts.sender, "MODE", {channel, "+b", mask});
    if (kick) sendMessage(m_parts.sender, "KICK", {channel, nick}, LastParam::Text);
}

void PendingRequests::showBanList(const Tinquiryitem& request) {
    std::vector<std::string> masks;
    std::size_t start = 0;
    // Each mask ends in kBanMaskEnd, and text after the last terminator is not taken. Example:
    // "a", end, "b", end gives masks "a" and "b".
    for (std::size_t end;
         (end = request.banmasks.find(Tinquiryitem::kBanMaskEnd, start)) != std::string::npos;
         start = end + 1)
        masks.push_back(request.banmasks.substr(start, end - start));
    // The window is modal and lets replies in, which may add or remove questions: keep what
    // is needed and remove this one by its serial afterwards.
    const std::string channel = request.channel;
    const std::uint64_t serial = request.serial;
    // The masks the user chose to unban each become their own -b line.
    const std::vector<std::string> unban = m_parts.peers.showBanList(channel, masks);
    for (const std::string& mask : unban)
        sendMessage(m_parts.sender, "MODE", {channel, "-b", mask});
    remove(serial);
}

void PendingRequests::display(Tinquiryitem& request) {
    const RequestKind kind = request.kind;
    // A reference into the record; every use comes before remove destroys it.
    const std::string& nick = request.nick;
    std::vector<std::string> lines;
    // Address answers take their own path because they may start a second, host-lookup record
    // instead of printing.
    if (kind == RequestKind::DnsUserhost) {
        displayAddress(request);
        return;
    }
    if (kind == RequestKind::Dns) {
        lines = {"- " + nick + " is at " + request.address};
    } else if (kind == RequestKind::Version) {
        lines = {"*** " + nick + " is using " + request.versionresult};
    } else if (kind == RequestKind::Names) {
        lines = {"--- Names list for " + nick + "...", "- " + trimmed(request.names),
                 "--- End of Names List."};
    } else if (kind == RequestKind::Ping) {
        lines = {"*** " + nick + " Ping is " + request.pingresult};
    } else if (kind == RequestKind::Time) {
        lines = {"*** " + nick + " Time is " + request.timeresult};
    } else if (kind == RequestKind::Whois) {
        lines = {"********  Who Is Response For " + nick + "  ********",
                 "*** " + nick + " is " + request.userhost,
                 "*** " + nick + "'s Name is " + request.realname + ".",
                 "*** " + nick + " is connected to " + request.server + "."};
        if (!request.account.empty())
            lines.push_back("*** " + nick + " is logged in as " + request.account + ".");
        if (request.bot) lines.push_back("*** " + nick + " is a Bot.");
        if (request.ircop == "yes") lines.push_back("*** " + nick + " is an IRC Operator.");
        if (!request.idle.empty())
            lines.push_back("*** " + nick + " has been idle for " + request.idle);
        if (!request.channels.empty())
            lines.push_back("*** " + nick + " is on: " + request.channels);
        // A closing rule of 31 asterisks.
        lines.emplace_back(31, '*');
    } else {
        return;  // nothing to show for this kind: the question waits for its expiry
    }
    // Copied before remove, which destroys the record.
    const std::uint64_t conversation = request.conversation;
    remove(request.serial);
    showLines(conversation, lines);
}

void PendingRequests::displayAddress(Tinquiryitem& request) {
    const std::string nick = request.nick;
    const std::string host = request.address;
    const std::uint64_t conversation = request.conversation;
    remove(request.serial);
    // A host whose last character is a digit is shown as it is; any other host, an empty one
    // included, goes to a lookup. Example: a host ending in ".7" prints at once, while one ending
    // in ".net" goes to startHostLookup.
    if (!host.empty() && host.back() >= '0' && host.back() <= '9') {
        showLines(conversation, {"- " + nick + " is at " + host});
        return;
    }
    // The new Dns record takes the place of the removed one and keeps its conversation id; its
    // serial is what startHostLookup receives.
    Tinquiryitem& lookup = add(RequestKind::Dns, nick, RequestPurpose::Display, nullptr);
    lookup.conversation = conversation;
    m_parts.peers.startHostLookup(lookup.serial, host);
}

void PendingRequests::showLines(std::uint64_t conversation, const std::vector<std::string>& lines) {
    const NetworkConversations& conversations = m_parts.conversations;
    // A conversation closed since the question, or id 0, falls back to the server messages; when
    // that is missing too, the lines are dropped.
    Tpickeritem* target = conversation ? conversations.findbypanel(conversation) : nullptr;
    if (!target) target = conversations.serverMessages();
    if (!target) return;
    for (const std::string& line : lines)
        conversations.addline(*target, line, TextStyle::Server);
}

void PendingRequests::failLookup(int index, const std::string& errorText) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) return;
    const Tinquiryitem& request = at(index);
    const std::string line =
        "- Can't find the IP Address for " + request.nick + " (" + errorText + ").";
    const std::uint64_t conversation = request.conversation;
    remove(request.serial);
    showLines(conversation, {line});
}

void PendingRequests::expirerequests() {
    const std::int64_t now = m_parts.clock.steadyMillis();
    std::erase_if(m_items, [&](const auto& request) {
        // Age in whole seconds, rounded half up.
        const std::int64_t age = (now - request->created + 500) / 1000;
        return age > kLifetimeSeconds;
    });
}

void PendingRequests::discardrequests() {
    m_items.clear();
}

std::string PendingRequests::hostlookupnick() const {
    // Newest first: the last address question was asked first, and its lookup runs.
    const auto oldest = std::find_if(m_items.rbegin(), m_items.rend(), [](const auto& request) {
        return request->kind == RequestKind::Dns;
    });
    return oldest == m_items.rend() ? std::string() : (*oldest)->nick;
}

bool PendingRequests::hostLookupPending() const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const auto& request) { return request->kind == RequestKind::Dns; });
}

}  // namespace nalvo
