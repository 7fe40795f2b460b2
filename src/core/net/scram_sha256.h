#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

class Crypto;

/// The client side of a SCRAM-SHA-256 login without channel binding: the first message, the
/// proof for the server's challenge, and the check of the server's signature, which proves
/// that the server knew the password too. Hashes come from the crypto port.
class ScramSha256 {
  public:
    /// Servers that ask for more rounds than this are refused: the count would let them keep
    /// the client busy for as long as they like.
    static constexpr int kMaxIterations = 1'000'000;

    /// An empty nonce takes 24 random bytes from the crypto port.
    ScramSha256(const Crypto& crypto, std::string user, std::string password,
                std::string nonce = {});

    /// "n,,n=user,r=nonce".
    std::string clientFirst() const;
    /// The final message for the server's first one, or nothing (with `error` set) when that
    /// message is malformed, does not extend our nonce or asks too much.
    std::optional<std::string> clientFinal(std::string_view serverFirst);
    /// The server's final message carries the signature we expect.
    bool serverFinalValid(std::string_view serverFinal);
    const std::string& error() const { return m_error; }

  private:
    std::string clientFirstBare() const;

    const Crypto& m_crypto;
    std::string m_user;
    std::string m_password;
    std::string m_nonce;
    std::string m_expectedServerSignature;
    std::string m_error;
};

}  // namespace nalvo
