#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// What a pending request asked.
enum class RequestKind { Whois, Version, Time, Ping, Names, DnsUserhost, Dns, Banlist };

/// The kind of this name: "whois", "version", "time", "ping", "names", "dnsuserhost",
/// "dns" or "banlist", spelt exactly so; nothing for other text. The CTCP reply handler
/// names the kind it answers this way.
std::optional<RequestKind> requestKindNamed(std::string_view name);

/// What to do with a request's answer.
enum class RequestPurpose {
    Display,     ///< show it in the asking conversation
    Radar,       ///< fill the notify list's row
    Ignore5,     ///< ignore the user for 5 minutes
    Ignore10,    ///< for 10 minutes
    Ignore30,    ///< for 30 minutes
    Ignore60,    ///< for 60 minutes
    IgnoreEver,  ///< for good
    Kickban,     ///< ban the user's host and kick the user
    Ban,         ///< ban the user's host
    GetBanlist,  ///< show the ban list window
};

/// One question the user asked that waits for its answer: what was asked (`kind`), what to
/// do with the answer (`purpose`), and the answer's fields as the reply handlers fill them.
struct Tinquiryitem {
    /// Ends each mask in `banmasks`.
    static constexpr char kBanMaskEnd = '\x01';

    RequestKind kind = RequestKind::Whois;
    RequestPurpose purpose = RequestPurpose::Display;
    /// The id of the conversation displayed answers go to; 0 for none. An id, not a pointer:
    /// the conversation may close while the question is out.
    std::uint64_t conversation = 0;
    /// The user asked about (the channel for names and ban lists); the lookup key.
    std::string nick;
    /// The channel of the asking conversation (whois) or of the ban list.
    std::string channel;
    /// When the question was asked, in milliseconds of the steady clock.
    std::int64_t created = 0;
    /// Keeps a record's identity across modal windows that let replies add or remove others.
    std::uint64_t serial = 0;

    std::string pingresult;     ///< elapsed seconds + " secs."
    std::string versionresult;  ///< the CTCP VERSION answer
    std::string timeresult;     ///< the CTCP TIME answer
    std::string userhost;       ///< user + "@" + host
    std::string realname;
    std::string server;
    std::string ircop;      ///< "yes" for an IRC operator
    std::string idle;       ///< idle seconds + " secs."
    std::string idleextra;  ///< the second number of the idle reply
    std::string channels;
    std::string account;   ///< the account a whois says the user is logged in to
    bool bot = false;      ///< a whois says the user is a bot
    std::string address;   ///< the host of a USERHOST answer, or the looked-up address
    std::string names;     ///< the names of the names replies, blank-separated
    std::string banmasks;  ///< each ban mask followed by `kBanMaskEnd`
};

}  // namespace nalvo
