#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace nalvo {

class SecretStore;

/// A password field of a file that names a secret in the desktop's secret store instead of
/// holding the password: "<secret store: KEY>".
bool isSecretReference(std::string_view field);
std::string secretReference(std::string_view key);
/// The key a reference names; empty for a field that holds the password itself.
std::string secretReferenceKey(std::string_view field);

/// Decides where the passwords of the program's files live. With a secret store that takes
/// them, a file keeps only a reference; without one, or when the store refuses, the password
/// stays in the file as it always did. A password is never dropped: a reference is written
/// only after the store has taken the secret, and a reference whose secret can't be read is
/// kept as it is.
class PasswordKeeper {
  public:
    using Notice = std::function<void(const std::string&)>;

    /// `store` may be null: there is no secret store on this platform.
    PasswordKeeper(SecretStore* store, Notice notice);

    /// Whether new passwords now go to the secret store.
    bool storeAvailable() const;
    /// The password a field stands for. A reference whose secret can't be read gives an
    /// empty password and a notice naming `what` ("the server password of irc.example.net").
    std::string reveal(const std::string& field, const std::string& what);
    /// Keys the program's files refer to: they are this program folder's own, and a password
    /// stowed under one of them replaces the secret.
    void claim(const std::set<std::string>& keys);
    /// The field to keep for a plain password: a reference to key once the store has taken
    /// it; the password itself when there is no store or the store refused it. Empty
    /// passwords and references are returned as they are. A key that is not this folder's own
    /// and already holds a secret (another program folder's) gets a number instead.
    std::string stow(const std::string& key, const std::string& password);
    /// The field to keep after the user typed over a password field. A stored password is
    /// shown as an empty field (its secret is not read for that), so leaving the field empty
    /// keeps the reference; a new password goes to the reference's own key.
    std::string retyped(const std::string& field, const std::string& typed);
    /// After a file was saved: removes from the store the secrets under `prefix` that the
    /// file referred to before (`before`) or that were written during this run, and that the
    /// saved file (`now`) no longer refers to. A store that refuses keeps them; that is said.
    void forgetDropped(std::string_view prefix, const std::set<std::string>& before,
                       const std::set<std::string>& now);

  private:
    // Writes the secret under key and gives the reference, or the password when refused.
    std::string put(const std::string& key, const std::string& password);

    SecretStore* m_store;
    Notice m_notice;
    // Secrets read or written during this run, by key: a reconnect asks the store nothing.
    std::map<std::string, std::string, std::less<>> m_known;
    std::set<std::string> m_written;
    std::set<std::string> m_own;
};

}  // namespace nalvo
