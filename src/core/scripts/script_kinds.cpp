#include "core/scripts/script_kinds.h"

#include <array>

namespace nalvo {

namespace {

constexpr std::string_view kWelcome =
    "Welcome to <channel>, <nick>!  Thanks for stopping by! If you have any questions about our "
    "channel, just ask <yournick>.";
constexpr std::string_view kThanks = "Thanks for visiting <channel>, <nick>!";

constexpr std::array<ScriptKey, 5> kGreetKeys = {{{"channel", ""},
                                                  {"message", kWelcome},
                                                  {"sendto", "0"},
                                                  {"sendnicklist", ""},
                                                  {"sendas", "0"}}};
constexpr std::array<ScriptKey, 5> kFarewellKeys = {{{"channel", ""},
                                                     {"message", kThanks},
                                                     {"sendto", "0"},
                                                     {"sendnicklist", ""},
                                                     {"sendas", "0"}}};
constexpr std::array<ScriptKey, 2> kAddressKeys = {{{"channel", ""}, {"addresslist", "0"}}};
constexpr std::array<ScriptKey, 4> kProtectKeys = {
    {{"channel", ""}, {"nicklist", "0"}, {"response", "0"}, {"kickmsg", "0"}}};
constexpr std::array<ScriptKey, 5> kSendKeys = {
    {{"channel", ""}, {"file", ""}, {"nicklist", ""}, {"keyword", ""}, {"useroption", "0"}}};
constexpr std::array<ScriptKey, 4> kOnTextKeys = {
    {{"channel", ""}, {"message", ""}, {"wordlist", ""}, {"messageoption", "0"}}};

constexpr std::array<ScriptKindInfo, 7> kKinds = {{
    {ScriptKind::Greet, "channelautogreet", kGreetKeys},
    {ScriptKind::Farewell, "channelautofarewell", kFarewellKeys},
    {ScriptKind::AutoOp, "channelautoop", kAddressKeys},
    {ScriptKind::AutoVoice, "channelautovoice", kAddressKeys},
    {ScriptKind::AutoProtect, "channelautoprotect", kProtectKeys},
    {ScriptKind::AutoSend, "channelautosend", kSendKeys},
    {ScriptKind::OnText, "channelautoontext", kOnTextKeys},
}};

}  // namespace

std::span<const ScriptKindInfo> scriptKinds() {
    return kKinds;
}

const ScriptKindInfo* findScriptKind(std::string_view type) {
    for (const ScriptKindInfo& info : kKinds)
        if (info.type == type) return &info;
    return nullptr;
}

const ScriptKindInfo& scriptKindInfo(ScriptKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

}  // namespace nalvo
