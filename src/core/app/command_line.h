#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/net/irc_url.h"

namespace nalvo {

/// What the user asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> home;  ///< --home DIR
    std::optional<IrcUrl> url;        ///< irc://... or ircs://... to connect to at start
    std::string error;                ///< non-empty when the arguments make no sense
};

/// Reads the arguments after the program name: --home DIR (or --home=DIR), --help (-h),
/// --version (-v) and at most one irc:// or ircs:// address.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// The text --help prints.
std::string commandLineHelp();

}  // namespace nalvo
