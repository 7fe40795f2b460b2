/*
 * Reads the arguments left to right into a CommandLine and stops at the first bad one, returning
 * what was read so far with error set. --help and --version only set flags and do not stop the
 * scan, and a later --home replaces an earlier one.
 */
#include "core/app/command_line.h"

namespace nalvo {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version" || arg == "-v") {
            out.version = true;
        } else if (arg == "--home") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                out.error = "--home needs a folder";
                return out;
            }
            out.home = args[++i];
        } else if (arg.rfind("--home=", 0) == 0) {
            // 7 is the length of "--home=", so "--home=d" gives "d" and a bare "--home=" gives an
            // empty folder, caught below.
            out.home = arg.substr(7);
            if (out.home->empty()) {
                out.error = "--home needs a folder";
                return out;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            out.error = "unknown option " + arg;
            return out;
        } else {
            const std::optional<IrcUrl> url = parseIrcUrl(arg);
            if (!url) {
                out.error = "not an irc:// or ircs:// address: " + arg;
                return out;
            }
            out.urls.push_back(*url);
        }
    }
    return out;
}

std::string commandLineHelp() {
    return "Usage: nalvoirc [--home DIR] [irc://host[:port][/channel] | "
           "ircs://host[:port][/channel] ...]\n"
           "\n"
           "A desktop IRC client.\n"
           "\n"
           "  --home DIR     keep settings, logs and received files in DIR\n"
           "                 (default: $NALVO_HOME, else ~/.config/nalvoirc)\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "An address connects at start with the saved nicknames and joins the channel;\n"
           "addresses of different servers open one network each.\n";
}

}  // namespace nalvo
