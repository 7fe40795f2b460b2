#pragma once

#include <chrono>
#include <string>

#include "core/ports/secret_store.h"

class QDBusConnection;

namespace nalvo {

/// The freedesktop Secret Service (GNOME Keyring, KWallet and the like) through QtKeychain.
/// The store counts as there only while a service owns "org.freedesktop.secrets" on the bus:
/// without one nothing is started and nothing waits. A call waits for the service's answer
/// for at most `wait` (long enough for the user to unlock a keyring), letting the event loop
/// run meanwhile but holding back the user's input to the program's own windows.
class KeychainSecretStore final : public SecretStore {
  public:
    /// `busAddress` names a bus to look for the service on instead of the session bus.
    explicit KeychainSecretStore(std::chrono::milliseconds wait = std::chrono::seconds(60),
                                 std::string busAddress = {});

    bool available() override;
    Reading read(const std::string& key) override;
    Result write(const std::string& key, const std::string& secret) override;
    Result remove(const std::string& key) override;

  private:
    static bool ownsSecrets(const QDBusConnection& bus);

    std::chrono::milliseconds m_wait;
    std::string m_busAddress;
};

}  // namespace nalvo
