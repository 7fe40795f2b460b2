#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

namespace nalvo {

/// What the welcome of a first run asks: the nickname, one to fall back on, the real name.
struct FirstIdentity {
    std::string nick;
    std::string alternative;  ///< may be empty
    std::string realName;

    bool operator==(const FirstIdentity&) const = default;
};

/// Whether the user still has to choose an identity: the nickname list is empty (a new program
/// folder, or a welcome that was cancelled).
bool needsFirstIdentity(const Settings::User& user);

/// A nickname made from a login name: the characters a server takes in a nickname (letters,
/// digits and []\`_^{|}-), not starting with a digit or "-", at most 15 characters (what most
/// networks allow). "NalvoUser" when nothing usable is left.
std::string nickFromLoginName(std::string_view login);

/// The welcome's first offer: the nickname from the login name, the same with "_" as the
/// alternative, and the full name (or else the login name) as the real name.
FirstIdentity suggestedIdentity(std::string_view login, std::string_view fullName);

/// Which field of the welcome a problem is in, and why the value is refused.
struct IdentityProblem {
    enum class Field { Nick, Alternative, RealName };
    Field field;
    std::string reason;
};

/// The first refused field, with the rules the identity panel uses; none when all are taken.
std::optional<IdentityProblem> firstIdentityProblem(const FirstIdentity& identity);

/// Makes the identity the user's: the nickname list (the nick, then the alternative when
/// given), the selected nick and the real name.
void applyFirstIdentity(const FirstIdentity& identity, Settings::User& user);

}  // namespace nalvo
