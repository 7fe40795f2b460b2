#include "core/net/cap_negotiation.h"

#include "core/net/irc_message.h"
#include "core/net/socket_timeouts.h"

namespace nalvo {

namespace {

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        if (blank != 0) out.emplace_back(text.substr(0, blank));
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
    }
    return out;
}

// "sasl=PLAIN,EXTERNAL" -> "sasl"; the value after "=".
std::string_view capName(std::string_view word) {
    return word.substr(0, word.find('='));
}
std::string_view capValue(std::string_view word) {
    const std::size_t equals = word.find('=');
    return equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1);
}

bool listsMechanism(std::string_view offer, std::string_view mechanism) {
    while (!offer.empty()) {
        const std::size_t comma = offer.find(',');
        if (offer.substr(0, comma) == mechanism) return true;
        if (comma == std::string_view::npos) break;
        offer.remove_prefix(comma + 1);
    }
    return false;
}

constexpr std::size_t kRequestLength = 400;

}  // namespace

const std::vector<std::string_view>& CapNegotiation::wanted() {
    static const std::vector<std::string_view> kWanted = {"multi-prefix",       "userhost-in-names",
                                                          "away-notify",        "account-notify",
                                                          "extended-join",      "chghost",
                                                          "invite-notify",      "server-time",
                                                          "message-tags",       "batch",
                                                          "echo-message",       "cap-notify",
                                                          "znc.in/self-message"};
    return kWanted;
}

CapNegotiation::CapNegotiation(Parts parts)
    : m_parts(std::move(parts)), m_sasl(m_parts.send, m_parts.crypto) {}

CapNegotiation::~CapNegotiation() {
    m_parts.timeouts.stop(this);
}

void CapNegotiation::reset() {
    m_parts.timeouts.stop(this);
    m_sasl.reset();
    m_negotiating = false;
    m_ended = false;
    m_offered.clear();
    m_enabled.clear();
    m_pendingRequests = 0;
    m_saslOffer.clear();
    m_bouncer = false;
}

void CapNegotiation::begin(const SaslAccount& sasl) {
    reset();
    m_account = sasl;
    m_negotiating = true;
    m_parts.send("CAP LS 302");
    watch();
}

bool CapNegotiation::enabled(std::string_view capability) const {
    return m_enabled.find(capability) != m_enabled.end();
}

void CapNegotiation::watch() {
    m_parts.timeouts.start(this, kAnswerSeconds, [this] { onTimeOut(); });
}

void CapNegotiation::onTimeOut() {
    if (!m_negotiating) return;
    if (m_sasl.running()) {
        m_sasl.reset();
        m_parts.send("AUTHENTICATE *");
        saslFailed("SASL login failed: the server did not answer.");
        return;
    }
    finish();
}

void CapNegotiation::finish() {
    m_parts.timeouts.stop(this);
    m_sasl.reset();
    if (!m_negotiating) return;
    m_negotiating = false;
    if (!m_ended) m_parts.send("CAP END");
    m_ended = true;
}

void CapNegotiation::registered() {
    m_parts.timeouts.stop(this);
    m_negotiating = false;
    m_ended = true;
    m_sasl.reset();
}

bool CapNegotiation::handle(const IrcMessage& message) {
    if (message.fromUser()) return false;
    const std::string& command = message.command;
    if (command == "CAP") {
        onCap(message);
        return true;
    }
    if (command == "AUTHENTICATE") {
        m_sasl.onAuthenticate(message.param(0));
        if (m_negotiating) watch();
        return true;
    }
    if (command == "421" && message.param(1) == "CAP") {
        // No CAP at all: the server registers the client on its own.
        m_parts.timeouts.stop(this);
        m_negotiating = false;
        m_ended = true;
        return true;
    }
    if (command.size() == 3 && command[0] == '9' && command[1] == '0' && command[2] >= '2' &&
        command[2] <= '8') {
        onSaslNumeric(message);
        return true;
    }
    return false;
}

void CapNegotiation::onCap(const IrcMessage& message) {
    const std::string& sub = message.param(1);
    // "CAP * LS * :caps" marks a reply that continues in the next line.
    const bool more = message.params.size() > 3 && message.param(2) == "*";
    const std::vector<std::string> caps =
        words(message.params.empty() ? std::string_view() : message.params.back());
    if (m_negotiating) watch();
    if (sub == "LS") {
        onList(caps, more);
    } else if (sub == "ACK") {
        onAck(caps);
    } else if (sub == "NAK") {
        onNak(caps);
    } else if (sub == "NEW") {
        requestOffered(caps);
    } else if (sub == "DEL") {
        for (const std::string& cap : caps)
            m_enabled.erase(std::string(capName(cap)));
    }
}

void CapNegotiation::onList(const std::vector<std::string>& caps, bool more) {
    if (!m_negotiating) return;  // an LS the user asked for through the raw console
    m_offered.insert(m_offered.end(), caps.begin(), caps.end());
    if (more) return;
    std::vector<std::string> offered;
    offered.swap(m_offered);
    requestOffered(offered);
    if (m_pendingRequests == 0 && m_negotiating) {
        if (!m_account.mechanism.empty())
            saslUnavailable();
        else
            finish();
    }
}

void CapNegotiation::requestOffered(const std::vector<std::string>& offered) {
    std::vector<std::string> request;
    for (const std::string& word : offered) {
        const std::string_view name = capName(word);
        if (name.starts_with("znc.in/") || name.starts_with("soju.im/")) m_bouncer = true;
        if (enabled(name)) continue;
        bool want = false;
        for (const std::string_view known : wanted())
            want = want || known == name;
        if (name == "sasl" && m_negotiating && !m_account.mechanism.empty()) {
            const std::string_view offer = capValue(word);
            m_saslOffer = std::string(offer);
            want = offer.empty() || listsMechanism(offer, m_account.mechanism);
        }
        if (want) request.emplace_back(name);
    }
    std::string line;
    for (const std::string& cap : request) {
        if (!line.empty() && line.size() + cap.size() + 1 > kRequestLength) {
            m_parts.send("CAP REQ :" + line);
            ++m_pendingRequests;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + cap;
    }
    if (line.empty()) return;
    m_parts.send("CAP REQ :" + line);
    ++m_pendingRequests;
}

void CapNegotiation::onAck(const std::vector<std::string>& caps) {
    for (const std::string& cap : caps) {
        if (!cap.empty() && cap.front() == '-')
            m_enabled.erase(cap.substr(1));
        else
            m_enabled.insert(std::string(capName(cap)));
    }
    if (m_pendingRequests > 0) --m_pendingRequests;
    if (!m_negotiating || m_pendingRequests > 0) return;
    if (m_account.mechanism.empty()) {
        finish();
    } else if (enabled("sasl")) {
        m_sasl.start(m_account);
    } else {
        saslUnavailable();
    }
}

void CapNegotiation::saslUnavailable() {
    if (m_saslOffer.empty())
        saslFailed("SASL login failed: the server does not offer SASL.");
    else
        saslFailed("SASL login failed: the server does not offer " + m_account.mechanism +
                   " (it offers " + m_saslOffer + ").");
}

void CapNegotiation::onNak(const std::vector<std::string>& caps) {
    // A refused request enables none of its capabilities; the rest of the login goes on.
    (void)caps;
    onAck({});
}

void CapNegotiation::onSaslNumeric(const IrcMessage& message) {
    const std::string& command = message.command;
    if (command == "903" || command == "907") {
        m_parts.status("SASL login succeeded.");
        finish();
        return;
    }
    if (command == "908") {
        m_saslOffer = message.param(1);
        return;  // 904 follows
    }
    if (!m_sasl.running() && command != "902") return;
    if (command == "902") {
        saslFailed("SASL login failed: the account is locked or held.");
    } else if (command == "904") {
        if (!m_sasl.clientFailure().empty())
            saslFailed("SASL login failed: " + m_sasl.clientFailure() + ".");
        else if (!m_saslOffer.empty() && !listsMechanism(m_saslOffer, m_sasl.mechanism()))
            saslFailed("SASL login failed: the server does not offer " + m_sasl.mechanism() +
                       " (it offers " + m_saslOffer + ").");
        else
            saslFailed("SASL login failed: the server refused the account or password.");
    } else if (command == "905") {
        saslFailed("SASL login failed: the login message was too long.");
    } else if (command == "906") {
        saslFailed(m_sasl.clientFailure().empty()
                       ? "SASL login aborted."
                       : "SASL login failed: " + m_sasl.clientFailure() + ".");
    }
}

void CapNegotiation::saslFailed(const std::string& text) {
    m_parts.status(text);
    m_sasl.reset();
    if (m_account.abortOnFailure) {
        m_parts.timeouts.stop(this);
        m_negotiating = false;
        m_parts.status("SASL failed and this server is set to end the connection then.");
        m_parts.abortConnection();
        return;
    }
    finish();
}

}  // namespace nalvo
