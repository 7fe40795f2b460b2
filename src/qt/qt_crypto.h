#pragma once

#include "core/ports/crypto.h"

namespace nalvo {

/// The crypto port on QCryptographicHash, QMessageAuthenticationCode, QPasswordDigestor and
/// the system random generator.
class QtCrypto : public Crypto {
  public:
    std::string sha256(std::string_view data) const override;
    std::string hmacSha256(std::string_view key, std::string_view data) const override;
    std::string pbkdf2Sha256(std::string_view password, std::string_view salt,
                             int iterations) const override;
    std::string randomBytes(std::size_t count) const override;
};

}  // namespace nalvo
