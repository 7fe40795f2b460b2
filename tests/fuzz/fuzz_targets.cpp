#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {
// One entry per target; its name is its folder below corpus/ and regressions/.
constexpr FuzzTarget kTargets[] = {
    {"server_line", fuzzServerLine},
    {"receive_buffer", fuzzReceiveBuffer},
    {"line_framing", fuzzLineFraming},
    {"ctcp", fuzzCtcp},
    {"mode", fuzzMode},
    {"mirc_codes", fuzzMircCodes},
    {"chat_text", fuzzChatText},
    {"ini_file", fuzzIniFile},
    {"theme_file", fuzzThemeFile},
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
    {"dcc", fuzzDcc},
    {"script_files", fuzzScriptFiles},
    {"notify_list", fuzzNotifyList},
    {"ignore_list", fuzzIgnoreList},
    {"visitor_command", fuzzVisitorCommand},
    {"credit_file", fuzzCreditFile},
    {"channel_archive", fuzzChannelArchive},
    {"hexchat_import", fuzzHexchatImport},
    {"irssi_import", fuzzIrssiImport},
    {"weechat_import", fuzzWeechatImport},
    {"mirc_import", fuzzMircImport},
    {"menu_mod", fuzzMenuMod},
    {"message_tags", fuzzMessageTags},
    {"cap_session", fuzzCapSession},
    {"sasl_payload", fuzzSaslPayload},
    {"rejoin_list", fuzzRejoinList},
    {"isupport", fuzzIsupport},
};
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
