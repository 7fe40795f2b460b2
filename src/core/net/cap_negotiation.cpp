#include "core/net/cap_negotiation.h"
#include "core/common/wiring.h"

#include "core/net/irc_message.h"
#include "core/net/outgoing_message.h"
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
    static const std::vector<std::string_view> kWanted = {
        "multi-prefix",        "userhost-in-names",
        "away-notify",         "account-notify",
        "extended-join",       "chghost",
        "invite-notify",       "server-time",
        "message-tags",        "batch",
        "echo-message",        "cap-notify",
        "znc.in/self-message", "setname",
        "no-implicit-names",   "draft/no-implicit-names"};
    return kWanted;
}

CapNegotiation::CapNegotiation(Parts parts)
    : m_parts(std::move(parts)), m_sasl(m_parts.send, m_parts.crypto) {
    requireWired("CapNegotiation", {{"send", bool(m_parts.send)},
                                    {"status", bool(m_parts.status)},
                                    {"abortConnection", bool(m_parts.abortConnection)}});
}

CapNegotiation::~CapNegotiation() {
    m_parts.timeouts.stop(this);
}

void CapNegotiation::reset() {
    m_parts.timeouts.stop(this);
    m_sasl.reset();
    m_negotiating = false;
    m_ended = false;
    m_list = ListState::Waiting;
    m_listLines = 0;
    m_listedCaps = 0;
    m_offered.clear();
    m_enabled.clear();
    m_refused.clear();
    m_pending.clear();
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
    if (message.hasUserAddress()) return false;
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
    // An LS the user asked for through the raw console, or a second list, changes nothing.
    if (!m_negotiating || m_list == ListState::Done) return;
    if (m_list == ListState::Waiting) {
        // The whole list has this long from its first line, however many lines follow.
        m_list = ListState::Reading;
        watch();
    }
    for (const std::string& cap : caps) {
        if (++m_listedCaps > kMaxListedCaps) {
            more = false;
            break;
        }
        keepOffered(cap);
    }
    if (++m_listLines >= kMaxListLines) more = false;
    if (more) return;
    m_list = ListState::Done;
    std::vector<std::string> offered;
    offered.swap(m_offered);
    requestOffered(offered);
    if (m_pending.empty() && m_negotiating) {
        if (!m_account.mechanism.empty())
            saslUnavailable();
        else
            finish();
    }
}

void CapNegotiation::noteBouncer(std::string_view name) {
    if (name.starts_with("znc.in/") || name.starts_with("soju.im/")) m_bouncer = true;
}

void CapNegotiation::keepOffered(const std::string& word) {
    const std::string_view name = capName(word);
    noteBouncer(name);
    if (!wants(name) && name != "sasl") return;
    for (std::string& kept : m_offered) {
        if (capName(kept) == name) {
            kept = word;
            return;
        }
    }
    m_offered.push_back(word);
}

bool CapNegotiation::wants(std::string_view name) const {
    for (const std::string_view known : wanted())
        if (known == name) return true;
    return false;
}

bool CapNegotiation::pending(std::string_view name) const {
    for (const std::vector<std::string>& request : m_pending)
        for (const std::string& asked : request)
            if (asked == name) return true;
    return false;
}

void CapNegotiation::requestOffered(const std::vector<std::string>& offered) {
    std::vector<std::string> request;
    for (const std::string& word : offered) {
        const std::string_view name = capName(word);
        noteBouncer(name);
        // Asked once per offer: what is on, awaited or was refused is not asked for again.
        if (enabled(name) || pending(name) || m_refused.find(name) != m_refused.end()) continue;
        bool want = wants(name);
        if (name == "sasl" && m_negotiating && !m_account.mechanism.empty()) {
            const std::string_view offer = capValue(word);
            m_saslOffer = std::string(offer);
            want = offer.empty() || listsMechanism(offer, m_account.mechanism);
        }
        bool twice = false;
        for (const std::string& cap : request)
            twice = twice || cap == name;
        if (want && !twice) request.emplace_back(name);
    }
    std::vector<std::string> names;
    std::string line;
    const auto sendRequest = [&] {
        if (const auto req = buildMessage("CAP", {"REQ", line}, {}, LastParam::Text))
            m_parts.send(*req);
        m_pending.push_back(std::move(names));
        names.clear();
        line.clear();
    };
    for (const std::string& cap : request) {
        if (!line.empty() && line.size() + cap.size() + 1 > kRequestLength) sendRequest();
        line += (line.empty() ? "" : " ") + cap;
        names.push_back(cap);
    }
    if (line.empty()) return;
    sendRequest();
    if (m_negotiating) watch();
}

std::vector<std::string>* CapNegotiation::answeredRequest(const std::vector<std::string>& caps) {
    for (std::vector<std::string>& request : m_pending) {
        for (const std::string& cap : caps) {
            std::string_view name = capName(cap);
            if (!name.empty() && name.front() == '-') name.remove_prefix(1);
            for (const std::string& asked : request)
                if (asked == name) return &request;
        }
    }
    return nullptr;
}

void CapNegotiation::onAck(const std::vector<std::string>& caps) {
    std::vector<std::string>* request = answeredRequest(caps);
    if (request == nullptr) return;  // nothing the client asked for
    for (const std::string& cap : caps) {
        const std::string name(capName(cap));
        // The client asks for no removals: an ACK of one ("-name") changes nothing.
        bool asked = false;
        for (const std::string& mine : *request)
            asked = asked || mine == name;
        if (asked) m_enabled.insert(name);
    }
    m_pending.erase(m_pending.begin() + (request - m_pending.data()));
    requestsAnswered();
}

void CapNegotiation::onNak(const std::vector<std::string>& caps) {
    // A refused request enables none of its capabilities, nor is it made again; the rest of
    // the login goes on.
    std::vector<std::string>* request = answeredRequest(caps);
    if (request == nullptr) return;
    m_refused.insert(request->begin(), request->end());
    m_pending.erase(m_pending.begin() + (request - m_pending.data()));
    requestsAnswered();
}

void CapNegotiation::requestsAnswered() {
    if (!m_negotiating || !m_pending.empty() || m_list != ListState::Done) return;
    if (m_account.mechanism.empty()) {
        finish();
    } else if (enabled("sasl")) {
        m_sasl.start(m_account);
        watch();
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
