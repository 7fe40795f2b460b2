/*
 * Wraps the Enchant C library behind the Speller interface. One broker is made at construction,
 * and open() keeps at most one EnchantSpeller per language tag, returning the same pointer on
 * later calls. Those pointers stay valid until the dictionaries object is destroyed. The
 * destructor frees every open dictionary before freeing the broker, because each dictionary is
 * released through that broker.
 */
#include "qt/enchant_dictionaries.h"

#include <enchant.h>

#include <algorithm>

namespace nalvo {
namespace {

class EnchantSpeller final : public Speller {
  public:
    EnchantSpeller(EnchantBroker* broker, EnchantDict* dict) : m_broker(broker), m_dict(dict) {}
    // The dictionary must go back to the broker that handed it out.
    ~EnchantSpeller() override { enchant_broker_free_dict(m_broker, m_dict); }
    EnchantSpeller(const EnchantSpeller&) = delete;
    EnchantSpeller& operator=(const EnchantSpeller&) = delete;

    bool correct(std::string_view word) override {
        // enchant_dict_check returns 0 when the word is correct.
        return enchant_dict_check(m_dict, word.data(), static_cast<ssize_t>(word.size())) == 0;
    }
    std::vector<std::string> suggestions(std::string_view word) override {
        std::size_t count = 0;
        char** found =
            enchant_dict_suggest(m_dict, word.data(), static_cast<ssize_t>(word.size()), &count);
        // Each suggestion is copied into a std::string before Enchant's list is freed. A null list
        // with a count of 0 gives an empty vector.
        std::vector<std::string> out(found, found + count);
        if (found) enchant_dict_free_string_list(m_dict, found);
        return out;
    }
    void addWord(std::string_view word) override {
        enchant_dict_add(m_dict, word.data(), static_cast<ssize_t>(word.size()));
    }

  private:
    EnchantBroker* m_broker;
    EnchantDict* m_dict;
};

// Matches the callback signature of enchant_broker_list_dicts and keeps only the language tag.
void collectLanguage(const char* tag, const char*, const char*, const char*, void* data) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(tag);
}

}  // namespace

EnchantDictionaries::EnchantDictionaries() : m_broker(enchant_broker_init()) {}

EnchantDictionaries::~EnchantDictionaries() {
    // Open dictionaries are freed first, while the broker they belong to still exists.
    m_open.clear();
    if (m_broker) enchant_broker_free(m_broker);
}

std::vector<std::string> EnchantDictionaries::languages() {
    std::vector<std::string> tags;
    if (!m_broker) return tags;
    enchant_broker_list_dicts(m_broker, collectLanguage, &tags);
    std::sort(tags.begin(), tags.end());
    // The same tag can be listed by more than one provider, so the list is sorted and then made
    // unique.
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

Speller* EnchantDictionaries::open(const std::string& language) {
    if (!m_broker || language.empty()) return nullptr;
    // A language that is already open returns its cached speller without asking Enchant again.
    if (const auto kept = m_open.find(language); kept != m_open.end()) return kept->second.get();
    if (enchant_broker_dict_exists(m_broker, language.c_str()) == 0) return nullptr;
    EnchantDict* dict = enchant_broker_request_dict(m_broker, language.c_str());
    if (!dict) return nullptr;
    auto& speller = m_open[language] = std::make_unique<EnchantSpeller>(m_broker, dict);
    return speller.get();
}

std::string EnchantDictionaries::problem() {
    if (!m_broker) return "the Enchant library could not start";
    if (languages().empty()) return "no spelling dictionary is installed (hunspell-en-us, for one)";
    // An empty string means there is no problem to report.
    return {};
}

}  // namespace nalvo
