#include <gtest/gtest.h>

#include <string>

#include "core/settings/first_identity.h"

namespace nalvo::test {
namespace {

TEST(FirstIdentity, LoginNamesBecomeNicknamesAServerTakes) {
    const struct {
        std::string login;
        std::string nick;
    } cases[] = {
        {"alice", "alice"},
        {"john.doe", "johndoe"},   // "." is no nick character
        {"42-ops", "ops"},         // nor may a digit or "-" lead
        {"[w]ill_^", "[w]ill_^"},  // the specials are kept
        {"jos\xc3\xa9", "jos"},    // as is nothing outside ASCII
        {"averyverylongloginname", "averyverylonglo"},
        {"", "NalvoUser"},
        {"..9", "NalvoUser"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nickFromLoginName(c.login), c.nick) << c.login;
        EXPECT_FALSE(firstIdentityProblem({nickFromLoginName(c.login), {}, {}})) << c.login;
    }
}

TEST(FirstIdentity, SuggestionOffersAnAlternativeAndTheFullName) {
    EXPECT_EQ(suggestedIdentity("bob", " Bob Smith "), (FirstIdentity{"bob", "bob_", "Bob Smith"}));
    EXPECT_EQ(suggestedIdentity("averyverylongloginname", ""),
              (FirstIdentity{"averyverylonglo", "averyverylongl_", "averyverylongloginname"}));
    // A full name the real-name field would refuse is not offered.
    EXPECT_EQ(suggestedIdentity("bob", std::string(51, 'x')).realName, "");
}

TEST(FirstIdentity, FieldsAreCheckedWithTheIdentityPanelsRules) {
    using Field = IdentityProblem::Field;
    const struct {
        FirstIdentity identity;
        std::optional<Field> field;
    } cases[] = {
        {{"alice", "alice_", "Alice"}, std::nullopt},
        {{"alice", "", ""}, std::nullopt},  // the alternative and the name may stay empty
        {{"", "alice_", "Alice"}, Field::Nick},
        {{"al ice", "alice_", "Alice"}, Field::Nick},
        {{std::string(31, 'a'), "", ""}, Field::Nick},
        {{"alice", "a,b", ""}, Field::Alternative},
        {{"alice", "ALICE", ""}, Field::Alternative},
        {{"alice", "", std::string(51, 'n')}, Field::RealName},
    };
    for (const auto& c : cases) {
        const std::optional<IdentityProblem> problem = firstIdentityProblem(c.identity);
        EXPECT_EQ(problem ? std::optional(problem->field) : std::nullopt, c.field)
            << c.identity.nick << "/" << c.identity.alternative;
        if (problem) {
            EXPECT_FALSE(problem->reason.empty());
        }
    }
}

TEST(FirstIdentity, AppliedIdentityFillsTheNicknameListOnce) {
    Settings::User user;
    EXPECT_TRUE(needsFirstIdentity(user));
    EXPECT_EQ(user.lastNick, kPlaceholderNick);
    applyFirstIdentity({"alice", "alice_", " Alice A. "}, user);
    EXPECT_EQ(user.nicks, (std::vector<std::string>{"alice", "alice_"}));
    EXPECT_EQ(user.lastNick, "alice");
    EXPECT_EQ(user.name, "Alice A.");
    EXPECT_FALSE(needsFirstIdentity(user));
    applyFirstIdentity({"bob", "", ""}, user);
    EXPECT_EQ(user.nicks, std::vector<std::string>{"bob"});
}

}  // namespace
}  // namespace nalvo::test
