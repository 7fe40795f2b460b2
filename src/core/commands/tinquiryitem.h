#pragma once

#include <cstdint>
#include <string>

namespace nalvo {

/// One question the user asked that waits for its answer: what was asked (`kind`), what to
/// do with the answer (`purpose`), and the answer's fields as the reply handlers fill them.
struct Tinquiryitem {
    /// Ends each mask in `banmasks`.
    static constexpr char kBanMaskEnd = '\x01';

    /// "whois", "version", "time", "ping", "names", "dnsuserhost", "dns" or "banlist".
    std::string kind;
    /// "display", "radar", "ignore5", "ignore10", "ignore30", "ignore60", "ignorep",
    /// "kickban", "ban" or "getbanlist".
    std::string purpose;
    /// The id of the conversation "display" answers go to; 0 for none. An id, not a pointer:
    /// the conversation may close while the question is out.
    std::uint64_t conversation = 0;
    /// The user asked about (the channel for "names" and "banlist"); the lookup key.
    std::string nick;
    /// The channel of the asking conversation ("whois") or of the ban list ("banlist").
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
    std::string address;   ///< the host of a USERHOST answer, or the looked-up address
    std::string names;     ///< the names of the names replies, blank-separated
    std::string banmasks;  ///< each ban mask followed by `kBanMaskEnd`
};

}  // namespace nalvo
