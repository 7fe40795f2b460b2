#include "fuzz/fuzz_targets.h"

#include <array>

namespace nalvo::fuzz {

namespace {
constexpr std::array<FuzzTarget, 24> kTargets = {{
    {"server_line", fuzzServerLine},
    {"receive_buffer", fuzzReceiveBuffer},
    {"line_framing", fuzzLineFraming},
    {"ctcp", fuzzCtcp},
    {"mode", fuzzMode},
    {"mirc_codes", fuzzMircCodes},
    {"chat_text", fuzzChatText},
    {"ini_file", fuzzIniFile},
    {"settings_store", fuzzSettingsStore},
    {"server_tree", fuzzServerTree},
    {"alias_expansion", fuzzAliasExpansion},
    {"user_name", fuzzUserName},
    {"irc_url", fuzzIrcUrl},
    {"command_line", fuzzCommandLine},
    {"utf8", fuzzUtf8},
    {"port_selection", fuzzPortSelection},
    {"ident_query", fuzzIdentQuery},
    {"server_bytes", fuzzServerBytes},
    {"client", fuzzClient},
    {"channel_archive", fuzzChannelArchive},
    {"hexchat_import", fuzzHexchatImport},
    {"irssi_import", fuzzIrssiImport},
    {"weechat_import", fuzzWeechatImport},
    {"mirc_import", fuzzMircImport},
}};
}  // namespace

std::span<const FuzzTarget> fuzzTargets() {
    return kTargets;
}

FuzzEntry findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets)
        if (target.name == name) return target.entry;
    return nullptr;
}

}  // namespace nalvo::fuzz
