#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/sasl_exchange.h"
#include "core/settings/server_record.h"

namespace nalvo {

class Crypto;
class SocketTimeouts;
struct IrcMessage;

/// Capability negotiation ("CAP LS 302", REQ, ACK/NAK, END, NEW/DEL) and the SASL login it
/// may hold the registration for. It goes out with the login lines; a server that knows no
/// CAP answers 421 or nothing and registers as it always did, and one that holds the
/// registration but stops answering gets "CAP END" after kAnswerSeconds.
///
/// Only what the client asked for can be enabled: an ACK naming nothing of a pending request
/// is ignored. A capability the server refused is not asked for again on this connection,
/// however often it is offered anew. A capability list that never ends is read for at most
/// kAnswerSeconds from its first line, kMaxListLines lines and kMaxListedCaps names, and only
/// the names the client wants are kept.
class CapNegotiation {
  public:
    struct Parts {
        std::function<void(const std::string&)> send;
        std::function<void(const std::string&)> status;
        /// The user wants the connection ended when SASL fails.
        std::function<void()> abortConnection;
        SocketTimeouts& timeouts;
        const Crypto* crypto = nullptr;
    };

    static constexpr int kAnswerSeconds = 5;
    static constexpr std::size_t kMaxListLines = 50;
    static constexpr std::size_t kMaxListedCaps = 500;
    /// The capabilities the client asks for whenever a server offers them.
    static const std::vector<std::string_view>& wanted();

    explicit CapNegotiation(Parts parts);
    ~CapNegotiation();
    CapNegotiation(const CapNegotiation&) = delete;
    CapNegotiation& operator=(const CapNegotiation&) = delete;

    /// Sends "CAP LS 302" first of the login lines; sasl holds the server's SASL login.
    void begin(const SaslAccount& sasl);
    /// CAP, AUTHENTICATE, the SASL numerics and 421 for CAP; false for any other line.
    bool handle(const IrcMessage& message);
    /// The server registered the client (001): whatever was still open is over.
    void registered();
    /// The connection ended.
    void reset();

    bool enabled(std::string_view capability) const;
    const std::set<std::string, std::less<>>& enabledCaps() const { return m_enabled; }
    /// The server offered a bouncer's own capabilities (ZNC's or soju's): other devices of
    /// the user share its session.
    bool behindBouncer() const { return m_bouncer; }
    /// Negotiation (and SASL) still holds the registration.
    bool negotiating() const { return m_negotiating; }

  private:
    void onCap(const IrcMessage& message);
    void onList(const std::vector<std::string>& words, bool more);
    /// Keeps an offered word when the client may ask for it.
    void keepOffered(const std::string& word);
    /// Notes a bouncer's own capability.
    void noteBouncer(std::string_view name);
    void requestOffered(const std::vector<std::string>& offered);
    bool wants(std::string_view name) const;
    bool pending(std::string_view name) const;
    /// The pending request an ACK or NAK answers (one naming any of its words), or nullptr.
    std::vector<std::string>* answeredRequest(const std::vector<std::string>& words);
    void onAck(const std::vector<std::string>& words);
    void onNak(const std::vector<std::string>& words);
    /// A request was answered: with none left, SASL or the end follows.
    void requestsAnswered();
    void onSaslNumeric(const IrcMessage& message);
    void saslFailed(const std::string& text);
    /// The server offers no SASL, or not the mechanism the user chose.
    void saslUnavailable();
    void finish();
    void watch();
    void onTimeOut();

    Parts m_parts;
    SaslExchange m_sasl;
    SaslAccount m_account;
    bool m_negotiating = false;
    bool m_ended = false;  // CAP END went out, or the server knows no CAP
    enum class ListState { Waiting, Reading, Done };
    ListState m_list = ListState::Waiting;
    std::size_t m_listLines = 0;
    std::size_t m_listedCaps = 0;
    std::vector<std::string> m_offered;  // the wanted words of the LS reply, one per name
    std::set<std::string, std::less<>> m_enabled;
    std::set<std::string, std::less<>> m_refused;
    std::vector<std::vector<std::string>> m_pending;  // the names of each unanswered REQ
    bool m_bouncer = false;
    std::string m_saslOffer;  // the mechanisms the server named, when it did
};

}  // namespace nalvo
