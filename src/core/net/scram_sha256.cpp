#include "core/net/scram_sha256.h"

#include <charconv>

#include "core/common/base64.h"
#include "core/ports/crypto.h"

namespace nalvo {

namespace {

// "," and "=" cannot stand in a SCRAM name as they are.
std::string escapeName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == ',')
            out += "=2C";
        else if (c == '=')
            out += "=3D";
        else
            out += c;
    }
    return out;
}

// The value of the attribute "key=" in a SCRAM message, or none.
std::optional<std::string_view> attribute(std::string_view message, char key) {
    while (!message.empty()) {
        const std::size_t comma = message.find(',');
        const std::string_view item = message.substr(0, comma);
        if (item.size() >= 2 && item[0] == key && item[1] == '=') return item.substr(2);
        if (comma == std::string_view::npos) break;
        message.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

std::string xorBytes(std::string a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = static_cast<char>(a[i] ^ b[i]);
    return a;
}

}  // namespace

ScramSha256::ScramSha256(const Crypto& crypto, std::string user, std::string password,
                         std::string nonce)
    : m_crypto(crypto),
      m_user(std::move(user)),
      m_password(std::move(password)),
      m_nonce(std::move(nonce)) {
    if (m_nonce.empty()) m_nonce = encodeBase64(m_crypto.randomBytes(24));
}

std::string ScramSha256::clientFirstBare() const {
    return "n=" + escapeName(m_user) + ",r=" + m_nonce;
}

std::string ScramSha256::clientFirst() const {
    return "n,," + clientFirstBare();
}

std::optional<std::string> ScramSha256::clientFinal(std::string_view serverFirst) {
    if (attribute(serverFirst, 'm')) {
        m_error = "the server asks for an extension this client does not know";
        return std::nullopt;
    }
    const auto nonce = attribute(serverFirst, 'r');
    const auto salt64 = attribute(serverFirst, 's');
    const auto rounds = attribute(serverFirst, 'i');
    if (!nonce || !salt64 || !rounds) {
        m_error = "the server's challenge is malformed";
        return std::nullopt;
    }
    if (nonce->size() <= m_nonce.size() || nonce->substr(0, m_nonce.size()) != m_nonce) {
        m_error = "the server's challenge does not answer ours";
        return std::nullopt;
    }
    const std::optional<std::string> salt = decodeBase64(*salt64);
    int iterations = 0;
    const auto [end, code] =
        std::from_chars(rounds->data(), rounds->data() + rounds->size(), iterations);
    if (!salt || salt->empty() || code != std::errc() || end != rounds->data() + rounds->size() ||
        iterations < 1) {
        m_error = "the server's challenge is malformed";
        return std::nullopt;
    }
    if (iterations > kMaxIterations) {
        m_error = "the server asks for too many hash rounds";
        return std::nullopt;
    }
    const std::string withoutProof = "c=biws,r=" + std::string(*nonce);
    const std::string authMessage =
        clientFirstBare() + "," + std::string(serverFirst) + "," + withoutProof;
    const std::string salted = m_crypto.pbkdf2Sha256(m_password, *salt, iterations);
    const std::string clientKey = m_crypto.hmacSha256(salted, "Client Key");
    const std::string storedKey = m_crypto.sha256(clientKey);
    const std::string signature = m_crypto.hmacSha256(storedKey, authMessage);
    const std::string serverKey = m_crypto.hmacSha256(salted, "Server Key");
    m_expectedServerSignature = m_crypto.hmacSha256(serverKey, authMessage);
    return withoutProof + ",p=" + encodeBase64(xorBytes(clientKey, signature));
}

bool ScramSha256::serverFinalValid(std::string_view serverFinal) {
    if (const auto failure = attribute(serverFinal, 'e')) {
        m_error = "the server said " + std::string(*failure);
        return false;
    }
    const auto verifier = attribute(serverFinal, 'v');
    const std::optional<std::string> signature = verifier ? decodeBase64(*verifier) : std::nullopt;
    if (m_expectedServerSignature.empty() || !signature ||
        *signature != m_expectedServerSignature) {
        m_error = "the server could not prove that it knows the password";
        return false;
    }
    return true;
}

}  // namespace nalvo
