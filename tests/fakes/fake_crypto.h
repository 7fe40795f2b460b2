#pragma once

#include <string>
#include <string_view>

#include "core/ports/crypto.h"

namespace nalvo::test {

/// Stands in for the hash functions where only the shape of a SCRAM exchange matters: each
/// result is 32 bytes that depend on every input byte, and "random" bytes are a fixed run.
/// It proves nothing about the real hashes (the Qt adapter's tests do that).
class FakeCrypto : public Crypto {
  public:
    std::string sha256(std::string_view data) const override { return mix("H", data, {}); }
    std::string hmacSha256(std::string_view key, std::string_view data) const override {
        return mix("M", key, data);
    }
    std::string pbkdf2Sha256(std::string_view password, std::string_view salt,
                             int iterations) const override {
        return mix("P" + std::to_string(iterations), password, salt);
    }
    std::string randomBytes(std::size_t count) const override { return std::string(count, 'r'); }

  private:
    static std::string mix(std::string_view kind, std::string_view a, std::string_view b) {
        std::string out(32, '\0');
        std::size_t at = 0;
        for (const std::string_view part : {kind, a, std::string_view("|"), b})
            for (const char c : part) {
                out[at % 32] = static_cast<char>(out[at % 32] * 31 + c + 7);
                ++at;
            }
        return out;
    }
};

}  // namespace nalvo::test
