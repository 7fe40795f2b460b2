#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// The dictionary of one language. Words are UTF-8.
class Speller {
  public:
    virtual ~Speller() = default;
    virtual bool correct(std::string_view word) = 0;
    /// Words the user may have meant, the likeliest first.
    virtual std::vector<std::string> suggestions(std::string_view word) = 0;
    /// Adds a word to the user's own dictionary of this language: it is correct from now on.
    virtual void addWord(std::string_view word) = 0;
};

/// Where the spelling dictionaries come from.
class Dictionaries {
  public:
    virtual ~Dictionaries() = default;
    /// The languages there is a dictionary for ("en_US", "de_DE"), sorted.
    virtual std::vector<std::string> languages() = 0;
    /// The dictionary of a language, kept by the provider; none where there is no such
    /// dictionary.
    virtual Speller* open(const std::string& language) = 0;
    /// Why no dictionary can be had at all (no spelling provider); empty when one can.
    virtual std::string problem() = 0;
};

}  // namespace nalvo
