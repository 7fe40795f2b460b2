#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/signal.h"
#include "core/ports/speller.h"

namespace nalvo {

struct DesktopSettings;

/// A stretch of a line, in bytes.
struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;

    bool operator==(const TextRange&) const = default;
};

/// The words of a typed line that spelling looks at: runs of letters (any byte of a UTF-8
/// letter counts as one) with apostrophes inside them. Left out is what belongs to no
/// language: the nicks given (with the punctuation that follows a nick), channel names,
/// addresses, a command at the start of the line, words with digits, and the codes of
/// colours and styles.
std::vector<TextRange> checkedWords(std::string_view line, const std::vector<std::string>& nicks);

/// Spell checking of the entry boxes: the dictionary the settings ask for (the locale's
/// language unless the user chose another), and what it says of a typed line.
class SpellCheck {
  public:
    struct Parts {
        Dictionaries* dictionaries;  ///< none: nothing is checked
        const DesktopSettings& settings;
    };

    explicit SpellCheck(Parts parts);
    SpellCheck(const SpellCheck&) = delete;
    SpellCheck& operator=(const SpellCheck&) = delete;

    /// The language of the user's locale ("en_US"), used when the settings name none.
    void setLocaleLanguage(std::string language);
    /// Opens the dictionary the settings ask for now (after they changed).
    void reload();

    /// Whether lines are checked now.
    bool active() const { return m_speller != nullptr; }
    /// The language checked, or wanted when there is no dictionary for it.
    std::string language() const;
    const std::string& localeLanguage() const { return m_localeLanguage; }
    /// Why nothing is checked, in a sentence for the user; empty while checking.
    std::string problem() const;
    /// The languages there are dictionaries for.
    std::vector<std::string> languages() const;

    /// The misspelt words of a line; none while nothing is checked.
    std::vector<TextRange> misspelt(std::string_view line,
                                    const std::vector<std::string>& nicks) const;
    std::vector<std::string> suggestions(std::string_view word) const;
    /// The word is correct from now on (the user's own dictionary).
    void addWord(std::string_view word);

    /// The dictionary or its words changed: lines shown are to be checked again.
    Signal<> changed;

  private:
    Parts m_parts;
    std::string m_localeLanguage = "en_US";
    Speller* m_speller = nullptr;
};

}  // namespace nalvo
