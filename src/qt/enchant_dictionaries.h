#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ports/speller.h"

struct str_enchant_broker;
struct str_enchant_dict;

namespace nalvo {

/// The spelling dictionaries of the Enchant library (Hunspell's and the other providers'
/// dictionaries installed on the system); words added go to the user's Enchant word list.
class EnchantDictionaries final : public Dictionaries {
  public:
    EnchantDictionaries();
    ~EnchantDictionaries() override;
    EnchantDictionaries(const EnchantDictionaries&) = delete;
    EnchantDictionaries& operator=(const EnchantDictionaries&) = delete;

    std::vector<std::string> languages() override;
    Speller* open(const std::string& language) override;
    std::string problem() override;

  private:
    str_enchant_broker* m_broker = nullptr;
    std::map<std::string, std::unique_ptr<Speller>> m_open;
};

}  // namespace nalvo
