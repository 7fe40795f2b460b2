#include "core/scripts/script_objects.h"

#include "core/scripts/script_lists.h"
#include "core/settings/ini_file.h"

namespace nalvo {

std::optional<ActiveObject> buildScriptObject(const IniFile& file) {
    const std::string type = file.readString(kDataSection, "type", kMissingValue);
    const ScriptKindInfo* info = findScriptKind(type);
    if (info == nullptr) return std::nullopt;
    auto key = [&file](std::string_view name) {
        return file.readString(kDataSection, name, kMissingValue);
    };
    ScriptObject object;
    switch (info->kind) {
        case ScriptKind::Greet:
            object = tscriptgreetobject{type,          key("channel"),      key("message"),
                                        key("sendto"), key("sendnicklist"), key("sendas")};
            break;
        case ScriptKind::Farewell:
            object = tscriptfarewellobject{type,          key("channel"),      key("message"),
                                           key("sendto"), key("sendnicklist"), key("sendas")};
            break;
        case ScriptKind::AutoOp:
            object = tscriptautoopobject{type, key("channel"), key("addresslist")};
            break;
        case ScriptKind::AutoVoice:
            object = tscriptautovoiceobject{type, key("channel"), key("addresslist")};
            break;
        case ScriptKind::AutoProtect:
            object = tscriptautoprotectobject{type, key("channel"), key("nicklist"), key("kickmsg"),
                                              key("response")};
            break;
        case ScriptKind::AutoSend:
            object = tscriptautosendobject{type,        key("channel"), key("nicklist"),
                                           key("file"), key("keyword"), key("useroption")};
            break;
        case ScriptKind::OnText:
            object = tscriptautoontext{type, key("channel"), readWordList(key("wordlist")),
                                       key("message"), key("messageoption")};
            break;
    }
    return ActiveObject{type, std::move(object), {}};
}

}  // namespace nalvo
