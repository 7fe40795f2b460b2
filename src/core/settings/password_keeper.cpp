#include "core/settings/password_keeper.h"

#include "core/ports/secret_store.h"

namespace nalvo {

namespace {
constexpr std::string_view kReferenceStart = "<secret store: ";
constexpr std::string_view kReferenceEnd = ">";
}  // namespace

bool isSecretReference(std::string_view field) {
    return field.size() > kReferenceStart.size() + kReferenceEnd.size() &&
           field.starts_with(kReferenceStart) && field.ends_with(kReferenceEnd);
}

std::string secretReference(std::string_view key) {
    return std::string(kReferenceStart) + std::string(key) + std::string(kReferenceEnd);
}

std::string secretReferenceKey(std::string_view field) {
    if (!isSecretReference(field)) return {};
    field.remove_prefix(kReferenceStart.size());
    field.remove_suffix(kReferenceEnd.size());
    return std::string(field);
}

PasswordKeeper::PasswordKeeper(SecretStore* store, Notice notice)
    : m_store(store), m_notice(std::move(notice)) {}

bool PasswordKeeper::storeAvailable() const {
    return m_store && m_store->available();
}

std::string PasswordKeeper::reveal(const std::string& field, const std::string& what) {
    if (!isSecretReference(field)) return field;
    const std::string key = secretReferenceKey(field);
    if (const auto known = m_known.find(key); known != m_known.end()) return known->second;
    SecretStore::Reading reading;
    if (m_store)
        reading = m_store->read(key);
    else
        reading.error = "this build has no secret store";
    if (!reading.secret) {
        if (m_notice)
            m_notice("Can't read " + what + " from the secret store (" + reading.error +
                     "); it is left empty.");
        return {};
    }
    m_known[key] = *reading.secret;
    return *reading.secret;
}

std::string PasswordKeeper::stow(const std::string& key, const std::string& password) {
    if (password.empty() || isSecretReference(password) || !storeAvailable()) return password;
    const Result written = m_store->write(key, password);
    if (!written.ok()) {
        if (m_notice)
            m_notice("The secret store did not take a password (" + written.message() +
                     "); it stays in the file.");
        return password;
    }
    m_known[key] = password;
    return secretReference(key);
}

std::string PasswordKeeper::retyped(const std::string& field, const std::string& typed) {
    if (!isSecretReference(field)) return typed;
    if (typed.empty()) return field;
    return stow(secretReferenceKey(field), typed);
}

}  // namespace nalvo
