#include "core/net/sasl_exchange.h"

#include "core/common/base64.h"
#include "core/net/outgoing_message.h"
#include "core/net/scram_sha256.h"

namespace nalvo {

SaslExchange::SaslExchange(Send send, const Crypto* crypto)
    : m_send(std::move(send)), m_crypto(crypto) {}

SaslExchange::~SaslExchange() = default;

void SaslExchange::reset() {
    m_running = false;
    m_step = 0;
    m_challenge.clear();
    m_scram.reset();
    m_clientFailure.clear();
}

void SaslExchange::start(const SaslAccount& account) {
    reset();
    m_account = account;
    m_running = true;
    authenticate(m_account.mechanism);
}

void SaslExchange::onAuthenticate(std::string_view piece) {
    if (!m_running || !m_clientFailure.empty()) return;
    if (piece != "+") m_challenge += piece;
    if (m_challenge.size() > kMaxChallenge) {
        giveUp("the server's challenge is too long");
        return;
    }
    if (piece.size() == kPieceLength) return;  // more pieces follow
    std::string challenge;
    challenge.swap(m_challenge);
    answer(challenge);
}

void SaslExchange::answer(const std::string& encoded) {
    const std::optional<std::string> challenge =
        encoded.empty() ? std::string() : decodeBase64(encoded);
    if (!challenge) {
        giveUp("the server's challenge is not Base64");
        return;
    }
    const int step = m_step++;
    const std::string& mechanism = m_account.mechanism;
    if (mechanism == "PLAIN") {
        if (step > 0) return giveUp("the server asked for more than PLAIN sends");
        sendPayload(m_account.account + '\0' + m_account.account + '\0' + m_account.password);
    } else if (mechanism == "EXTERNAL") {
        // The client certificate names the account; an empty identity asks for just that.
        if (step > 0) return giveUp("the server asked for more than EXTERNAL sends");
        sendPayload({});
    } else if (mechanism == "SCRAM-SHA-256") {
        if (m_crypto == nullptr) return giveUp("this build has no hash functions for SCRAM");
        if (step == 0) {
            m_scram =
                std::make_unique<ScramSha256>(*m_crypto, m_account.account, m_account.password);
            sendPayload(m_scram->clientFirst());
        } else if (step == 1) {
            const std::optional<std::string> final = m_scram->clientFinal(*challenge);
            if (!final) return giveUp(m_scram->error());
            sendPayload(*final);
        } else if (step == 2) {
            if (!m_scram->serverFinalValid(*challenge)) return giveUp(m_scram->error());
            sendPayload({});
        } else {
            giveUp("the server asked for more than SCRAM sends");
        }
    } else {
        giveUp("the mechanism " + mechanism + " is unknown to this client");
    }
}

void SaslExchange::authenticate(const std::string& word) {
    if (const auto line = buildMessage("AUTHENTICATE", {word})) m_send(*line);
}

void SaslExchange::sendPayload(const std::string& bytes) {
    const std::string encoded = encodeBase64(bytes);
    for (std::size_t at = 0; at < encoded.size(); at += kPieceLength)
        authenticate(encoded.substr(at, kPieceLength));
    // An empty payload, or one that fills its last piece exactly, ends with "+".
    if (encoded.size() % kPieceLength == 0) m_send("AUTHENTICATE +");
}

void SaslExchange::giveUp(std::string reason) {
    m_clientFailure = std::move(reason);
    m_send("AUTHENTICATE *");
}

}  // namespace nalvo
