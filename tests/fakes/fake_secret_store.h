#pragma once

#include <map>
#include <string>

#include "core/ports/secret_store.h"

namespace nalvo::test {

/// A secret store held in a map. Tests switch it off, make it refuse new secrets, or lock it
/// so that what it holds can't be read, as a real keyring does when the user says no.
class FakeSecretStore : public SecretStore {
  public:
    bool running = true;
    bool refusesWrites = false;
    bool locked = false;
    std::map<std::string, std::string> secrets;
    int reads = 0;

    bool available() override { return running; }
    Reading read(const std::string& key) override {
        ++reads;
        if (!running) return {std::nullopt, "no secret store is running"};
        if (locked) return {std::nullopt, "the user refused access"};
        const auto found = secrets.find(key);
        if (found == secrets.end()) return {std::nullopt, "no such secret"};
        return {found->second, {}};
    }
    Result write(const std::string& key, const std::string& secret) override {
        if (!running || refusesWrites || locked) return Result::failure("the store said no");
        secrets[key] = secret;
        return Result::success();
    }
    Result remove(const std::string& key) override {
        if (!running || locked) return Result::failure("the store said no");
        secrets.erase(key);
        return Result::success();
    }
};

}  // namespace nalvo::test
