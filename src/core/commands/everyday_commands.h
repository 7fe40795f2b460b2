#pragma once

#include <array>
#include <string_view>

namespace nalvo {

/// The help lines of the everyday commands, shown by "/help" after the reference of the
/// program's own commands.
inline constexpr std::array<std::string_view, 21> kEverydayHelpLines = {
    "----- More Commands -----",
    "  /quit [reason]  -  Disconnects from the server, with your reason when given",
    "  /part [#channel] [reason]  -  Leaves the channel (the current one when none is named)",
    "  /query nick [message]  -  Opens a Private Chat with nick and says message there",
    "  /away [message]  -  Marks you away (with message as your away text)",
    "  /back  -  Marks you no longer away",
    "  /setname real name  -  Changes your real name where the server allows it",
    "  /op nick [nick...]  -  Gives nicks Ops in the current Channel",
    "  /deop nick [nick...]  -  Takes Ops from nicks in the current Channel",
    "  /voice nick [nick...]  -  Gives nicks Voice in the current Channel",
    "  /devoice nick [nick...]  -  Takes Voice from nicks in the current Channel",
    "  /ban nickormask  -  Bans nick (or the mask nick!user@host) from the current Channel",
    "  /unban mask  -  Removes the ban on mask in the current Channel",
    "  /quote rawservercommand  -  The same as /raw",
    "  /cycle [#channel]  -  Leaves and joins the channel again",
    "  /ignore nick [minutes]  -  Ignores nick (for minutes, 0 for good; else your default)",
    "  /unignore nick  -  Takes nick off the Ignore List",
    "  /list [filter]  -  Gets the Channel List (only channels whose entry holds filter)",
    "  /connect host[:port]  -  Opens another network on host (a port written +6697 uses TLS)",
    "  /server host[:port]  -  Moves this network to the server host",
    "----- End -----",
};

}  // namespace nalvo
