#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// A nickname on the notify or ignore list and the network the entry holds on: the network's
/// name as the picker shows it (its NETWORK= name, else its server's host), empty for every
/// network. Lists store such an entry as "nick@Network": a nickname holds no "@", so an older
/// build reads the whole as a nickname no user has, and an entry without "@" holds everywhere
/// as it always did.
struct ScopedNick {
    std::string nick;
    std::string network;
};

/// Splits a stored or typed entry at its first "@"; neither piece is cleaned.
ScopedNick readScopedNick(std::string_view text);
/// The stored form: the nickname, then "@" and the network when there is one.
std::string scopedNickText(std::string_view nick, std::string_view network);
/// A network name as an entry keeps it: no blanks, commas or control characters (none of
/// them is in a network's name, and a comma would end the notify list's entry).
std::string cleanNetworkName(std::string_view text);
/// Whether an entry naming `entryNetwork` holds on the network named `network`: an entry
/// naming none holds everywhere; names compare without regard to ASCII case.
bool holdsOn(std::string_view entryNetwork, std::string_view network);

}  // namespace nalvo
