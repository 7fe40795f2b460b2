#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ports/speller.h"

namespace nalvo::test {

/// A dictionary that knows a fixed set of words and suggests the known words of the same
/// length that differ in one letter.
class FakeSpeller final : public Speller {
  public:
    explicit FakeSpeller(std::set<std::string> words) : known(std::move(words)) {}
    bool correct(std::string_view word) override { return known.count(std::string(word)) > 0; }
    std::vector<std::string> suggestions(std::string_view word) override {
        std::vector<std::string> out;
        for (const std::string& candidate : known) {
            if (candidate.size() != word.size()) continue;
            std::size_t differ = 0;
            for (std::size_t i = 0; i < word.size(); ++i)
                differ += candidate[i] != word[i];
            if (differ == 1) out.push_back(candidate);
        }
        return out;
    }
    void addWord(std::string_view word) override { known.emplace(word); }

    std::set<std::string> known;
};

/// Dictionaries by language, none by default; `missing` tells why there are none at all.
class FakeDictionaries final : public Dictionaries {
  public:
    std::vector<std::string> languages() override {
        std::vector<std::string> out;
        for (const auto& [language, speller] : spellers)
            out.push_back(language);
        return out;
    }
    Speller* open(const std::string& language) override {
        const auto found = spellers.find(language);
        return found == spellers.end() ? nullptr : &found->second;
    }
    std::string problem() override { return missing; }

    std::map<std::string, FakeSpeller> spellers;
    std::string missing;
};

}  // namespace nalvo::test
