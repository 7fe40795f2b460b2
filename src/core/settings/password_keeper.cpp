/*
 * Moves passwords between the program's files and a secret store, where a file field holds either
 * the password or a reference text naming a store key. reveal turns a field into its password,
 * stow and retyped turn a password into the field to write, and forgetDropped removes secrets that
 * a saved file no longer uses. These calls share three key sets: m_known caches secrets read or
 * written, m_written holds the keys written during this run, and m_own holds the keys claimed or
 * written, which stow may overwrite instead of numbering.
 */
#include "core/settings/password_keeper.h"

#include <algorithm>
#include <string>

#include "core/ports/secret_store.h"

namespace nalvo {

namespace {
// How many numbered keys are tried before the last one is taken over anyway.
constexpr int kMaxKeyNumber = 100;
constexpr std::string_view kReferenceStart = "<secret store: ";
constexpr std::string_view kReferenceEnd = ">";
}  // namespace

// The strict length test needs a key of at least one character, so the start and end with nothing
// between them are not a reference.
bool isSecretReference(std::string_view field) {
    return field.size() > kReferenceStart.size() + kReferenceEnd.size() &&
           field.starts_with(kReferenceStart) && field.ends_with(kReferenceEnd);
}

std::string secretReference(std::string_view key) {
    return std::string(kReferenceStart) + std::string(key) + std::string(kReferenceEnd);
}

// Strips the fixed start and end: "<secret store: a:b>" gives "a:b".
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
    // Only successful reads are cached, so a key that failed is asked of the store again on the
    // next call.
    if (const auto known = m_known.find(key); known != m_known.end()) return known->second;
    SecretStore::Reading reading;
    if (m_store)
        reading = m_store->read(key);
    else
        reading.error = "this build has no secret store";
    // On failure the result is empty rather than the reference text.
    if (!reading.secret) {
        if (m_notice)
            m_notice("Can't read " + what + " from the secret store (" + reading.error +
                     "); it is left empty.");
        return {};
    }
    m_known[key] = *reading.secret;
    return *reading.secret;
}

void PasswordKeeper::claim(const std::set<std::string>& keys) {
    m_own.insert(keys.begin(), keys.end());
}

std::string PasswordKeeper::stow(const std::string& key, const std::string& password) {
    if (password.empty() || isSecretReference(password) || !storeAvailable()) return password;
    // Another program folder may keep a password for the same server under the same key: its
    // secret is left alone. Only a secret that can be read counts as taken.
    std::string free = key;
    // Tries key, then key:2, key:3 and so on, and stops at the first key that is this folder's
    // own, was written this run, or holds no readable secret. After key:100 the loop ends, and
    // that key is overwritten. For example, if "k" holds another folder's secret and "k:2" reads
    // nothing, the password goes to "k:2".
    for (int number = 2; !m_own.contains(free) && !m_written.contains(free) &&
                         number <= kMaxKeyNumber && m_store->read(free).secret;
         ++number)
        free = key + ":" + std::to_string(number);
    return put(free, password);
}

std::string PasswordKeeper::put(const std::string& key, const std::string& password) {
    if (password.empty() || isSecretReference(password) || !storeAvailable()) return password;
    const Result written = m_store->write(key, password);
    if (!written.ok()) {
        if (m_notice)
            m_notice("The secret store did not take a password (" + written.message() +
                     "); it stays in the file.");
        return password;
    }
    // Marking the key as written and own lets a later stow under it replace this secret, and lets
    // forgetDropped remove it once no saved file refers to it.
    m_known[key] = password;
    m_written.insert(key);
    m_own.insert(key);
    return secretReference(key);
}

std::string PasswordKeeper::retyped(const std::string& field, const std::string& typed) {
    if (!isSecretReference(field)) return typed;
    if (typed.empty()) return field;
    // A new password overwrites the secret under the reference's own key, with no numbering.
    return put(secretReferenceKey(field), typed);
}

void PasswordKeeper::forgetDropped(std::string_view prefix, const std::set<std::string>& before,
                                   const std::set<std::string>& now) {
    std::set<std::string> dropped;
    const auto drop = [&](const std::string& key) {
        if (key.starts_with(prefix) && !now.contains(key)) dropped.insert(key);
    };
    std::for_each(before.begin(), before.end(), drop);
    std::for_each(m_written.begin(), m_written.end(), drop);
    // With no usable store, nothing is erased from the caches either.
    if (dropped.empty() || !storeAvailable()) return;
    for (const std::string& key : dropped) {
        // The caches are cleared even when the store then refuses the removal.
        m_known.erase(key);
        m_written.erase(key);
        m_own.erase(key);
        const Result removed = m_store->remove(key);
        if (!removed.ok() && m_notice)
            m_notice("The secret store did not remove a password that is no longer used (" +
                     removed.message() + ").");
    }
}

}  // namespace nalvo
