#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// The hash functions and the random source that SCRAM logins are built from. Results are
/// raw bytes, not hex.
class Crypto {
  public:
    virtual ~Crypto() = default;

    virtual std::string sha256(std::string_view data) const = 0;
    virtual std::string hmacSha256(std::string_view key, std::string_view data) const = 0;
    /// PBKDF2 with HMAC-SHA-256, a 32-byte key.
    virtual std::string pbkdf2Sha256(std::string_view password, std::string_view salt,
                                     int iterations) const = 0;
    /// Bytes from the system's cryptographically secure random source.
    virtual std::string randomBytes(std::size_t count) const = 0;
};

}  // namespace nalvo
