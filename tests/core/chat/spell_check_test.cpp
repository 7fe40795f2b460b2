/*
 * Tests spell checking of chat lines. A free function picks out the words worth checking. A
 * SpellCheck object opens a dictionary through fake dictionaries, flags misspelt words, suggests
 * replacements, learns words and reports why checking is off. wordsOf turns the returned byte
 * ranges back into strings, so each expectation reads as a list of words.
 */
#include "core/chat/spell_check.h"

#include <gtest/gtest.h>

#include "core/settings/desktop_settings.h"
#include "fakes/fake_dictionaries.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

// Each TextRange is a byte offset and length into line, so the ranges must be read against the
// same line they were computed from.
Strings wordsOf(std::string_view line, const std::vector<TextRange>& ranges) {
    Strings out;
    for (const TextRange& r : ranges)
        out.emplace_back(line.substr(r.start, r.length));
    return out;
}

TEST(SpellCheck, WordsCheckedLeaveOutNicksChannelsAddressesAndCodes) {
    const Strings nicks = {"Bob", "[carol]", "dave_"};
    // Nicks match without regard to case, and also match with brackets, a trailing colon or a
    // possessive. Channel names, links, addresses, a leading command, anything holding a digit and
    // the digits of colour codes are all skipped. A slash splits two words, and quotes and dashes
    // at either end are trimmed.
    const struct {
        const char* line;
        Strings words;
    } cases[] = {
        {"helo wrold", {"helo", "wrold"}},
        {"bob: dont't forget, it's late!", {"dont't", "forget", "it's", "late"}},
        {"ask [Carol] and dave_'s friend (bob)", {"ask", "and", "friend"}},
        {"join #nalvo-help or &local", {"join", "or"}},
        {"see https://exmaple.org/pagez www.exmaple.org or me@exmaple.org", {"see", "or"}},
        {"/msg bob teh answer", {"teh", "answer"}},
        {"a/b c2c mp3 and 42", {"a", "b", "and"}},
        {"\x02"
         "bold\x02 \x03"
         "04,12red\x03 \x04"
         "ff8800hex \x1ditalic\x1d",
         {"bold", "red", "hex", "italic"}},
        {"grüße naïve", {"grüße", "naïve"}},
        {"  'quoted' -dash- ", {"quoted", "dash"}},
        {"", {}},
    };
    // The line itself is printed on failure, so a broken case can be found in the table.
    for (const auto& c : cases)
        EXPECT_EQ(wordsOf(c.line, checkedWords(c.line, nicks)), c.words) << c.line;
}

TEST(SpellCheck, DictionaryOfTheLocaleOrTheChosenLanguage) {
    test::FakeDictionaries dictionaries;
    dictionaries.spellers.emplace("en_US", test::FakeSpeller({"the", "cat", "sat"}));
    dictionaries.spellers.emplace("de_DE", test::FakeSpeller({"die", "Katze"}));
    DesktopSettings settings;
    SpellCheck spelling({&dictionaries, settings});
    int changes = 0;
    // The lambda counts every emission of changed; the connection is kept in watch so counting
    // goes on for the whole test.
    auto watch = spelling.changed.connect([&] { ++changes; });

    spelling.setLocaleLanguage("en_US");
    ASSERT_TRUE(spelling.active());
    const std::string line = "teh cat sot, bob";
    // bob is passed as a nick, so only the two words missing from the fake en_US list are flagged.
    EXPECT_EQ(wordsOf(line, spelling.misspelt(line, {"bob"})), (Strings{"teh", "sot"}));
    EXPECT_EQ(spelling.suggestions("sot"), (Strings{"sat"}));
    spelling.addWord("teh");
    EXPECT_EQ(wordsOf(line, spelling.misspelt(line, {"bob"})), (Strings{"sot"}));
    EXPECT_EQ(changes, 2);  // the dictionary opened, a word added

    settings.spellLanguage = "de_DE";
    // A changed setting takes effect only after reload; the chosen spellLanguage then wins over
    // the locale language set earlier.
    spelling.reload();
    EXPECT_EQ(wordsOf("die Katze cat", spelling.misspelt("die Katze cat", {})), (Strings{"cat"}));
    EXPECT_EQ(spelling.languages(), (Strings{"de_DE", "en_US"}));

    // Without a dictionary, a provider or the switch, nothing is flagged and the user is told why.
    const struct {
        const char* language;
        bool on;
        const char* missing;
        const char* problem;
    } off[] = {
        {"fr_FR", true, "", "Spell checking is not available: there is no dictionary for fr_FR."},
        {"en_US", true, "the Enchant library found no spelling provider",
         "Spell checking is not available: the Enchant library found no spelling provider."},
        {"en_US", false, "", "Spell checking is switched off."},
    };
    for (const auto& c : off) {
        settings.spellLanguage = c.language;
        settings.spellCheck = c.on;
        dictionaries.missing = c.missing;
        // A missing provider is modelled by also emptying the spellers, so no language can be
        // found either.
        if (*c.missing) dictionaries.spellers.clear();
        spelling.reload();
        EXPECT_FALSE(spelling.active()) << c.problem;
        EXPECT_EQ(spelling.problem(), c.problem);
        EXPECT_TRUE(spelling.misspelt("teh cta", {}).empty());
    }
    settings.spellCheck = true;
    // With no dictionaries object at all, a problem is reported even though the switch is on.
    SpellCheck none({nullptr, settings});
    EXPECT_EQ(none.problem(), "Spell checking is not available: no spelling library.");
}

}  // namespace
}  // namespace nalvo
