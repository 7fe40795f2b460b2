/*
 * Builds and checks the identity offered on a first run: a nickname derived from the login name,
 * an alternative with "_" appended, and a real name. Values are checked with the same field rules
 * the identity panel uses. applyFirstIdentity performs no checks of its own, so edited values go
 * through firstIdentityProblem before they are applied.
 */
#include "core/settings/first_identity.h"

#include "core/common/text.h"
#include "core/settings/field_rules.h"

namespace nalvo {
namespace {

// Longest nickname offered: most networks take 15 or more, a few only 9 (the server then
// says so and the user picks another on the Connect page).
constexpr std::size_t kSuggestedLength = 15;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNickCharacter(char c) {
    // ASCII only: any byte of a multi-byte UTF-8 character fails every test here and is dropped.
    static constexpr std::string_view kSpecial = "[]\\`_^{|}-";
    return isLetter(c) || (c >= '0' && c <= '9') || kSpecial.find(c) != std::string_view::npos;
}

}  // namespace

bool needsFirstIdentity(const Settings::User& user) {
    return user.nicks.empty();
}

std::string nickFromLoginName(std::string_view login) {
    std::string nick;
    for (const char c : login) {
        if (!isNickCharacter(c)) continue;
        // A digit or '-' is skipped only while nothing has been kept yet, so "2-bob9" gives
        // "bob9"; later digits stay.
        const bool leading = nick.empty() && ((c >= '0' && c <= '9') || c == '-');
        if (!leading) nick += c;
        // Only kept characters count toward the 15; dropped ones do not.
        if (nick.size() == kSuggestedLength) break;
    }
    return nick.empty() ? "NalvoUser" : nick;
}

FirstIdentity suggestedIdentity(std::string_view login, std::string_view fullName) {
    FirstIdentity identity;
    identity.nick = nickFromLoginName(login);
    // substr keeps at most 14 characters, so the alternative with its "_" stays within 15;
    // "NalvoUser" gives "NalvoUser_".
    identity.alternative = identity.nick.substr(0, kSuggestedLength - 1) + "_";
    const std::string_view name = trimBlanks(fullName);
    identity.realName = std::string(name.empty() ? trimBlanks(login) : name);
    // A real name over kRealName characters is cleared rather than cut, so the suggestion never
    // fails firstIdentityProblem on the real name.
    if (!lengthProblem(identity.realName, IdentityFieldLimits::kRealName).empty())
        identity.realName.clear();
    return identity;
}

std::optional<IdentityProblem> firstIdentityProblem(const FirstIdentity& identity) {
    using Field = IdentityProblem::Field;
    if (std::string reason = nicknameProblem(identity.nick); !reason.empty())
        return IdentityProblem{Field::Nick, std::move(reason)};
    // An empty alternative is allowed; a non-empty one must pass the nickname rules and differ
    // from the nick without regard to case.
    if (!identity.alternative.empty()) {
        if (std::string reason = nicknameProblem(identity.alternative); !reason.empty())
            return IdentityProblem{Field::Alternative, std::move(reason)};
        if (equalsNoCase(identity.alternative, identity.nick))
            return IdentityProblem{Field::Alternative, "the same as the nickname"};
    }
    if (std::string reason = lengthProblem(identity.realName, IdentityFieldLimits::kRealName);
        !reason.empty())
        return IdentityProblem{Field::RealName, std::move(reason)};
    return std::nullopt;
}

void applyFirstIdentity(const FirstIdentity& identity, Settings::User& user) {
    // The list is replaced, not extended, and always holds at least the nick afterwards, so
    // needsFirstIdentity turns false.
    user.nicks = {identity.nick};
    if (!identity.alternative.empty()) user.nicks.push_back(identity.alternative);
    user.lastNick = identity.nick;
    user.name = trimmed(identity.realName);
}

}  // namespace nalvo
