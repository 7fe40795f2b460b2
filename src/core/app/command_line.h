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
    /// irc://... or ircs://... addresses to open at start, in order: each server one network
    std::vector<IrcUrl> urls;
    std::string error;  ///< non-empty when the arguments make no sense
};

/// Reads the arguments after the program name: --home DIR (or --home=DIR), --help (-h),
/// --version (-v) and irc:// or ircs:// addresses.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// The text --help prints.
std::string commandLineHelp();

}  // namespace nalvo
