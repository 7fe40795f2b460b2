#pragma once

#include <optional>
#include <string>

#include "core/common/result.h"

namespace nalvo {

/// The desktop's keeper of secrets (a keyring or wallet), where passwords are kept instead of
/// in the program's own files. Keys are texts of the program's choosing; the calls return once
/// the store has answered or has been given up on, so a store that never answers costs a
/// bounded wait, never a hang.
class SecretStore {
  public:
    /// What a read gave: the secret, or why there is none, in words a user can be shown.
    struct Reading {
        std::optional<std::string> secret;
        std::string error;
    };

    virtual ~SecretStore() = default;

    /// Whether a store is there to take secrets now; answered quickly, without asking the
    /// user anything.
    virtual bool available() = 0;
    virtual Reading read(const std::string& key) = 0;
    virtual Result write(const std::string& key, const std::string& secret) = 0;
    virtual Result remove(const std::string& key) = 0;
};

}  // namespace nalvo
