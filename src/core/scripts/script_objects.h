#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/scripts/script_kinds.h"

namespace nalvo {

class IniFile;

// The in-memory objects, one plain record per kind, each led by the type text of its file.

struct tscriptgreetobject {
    std::string type, channel, message, sendto, sendnicklist, sendas;
};
struct tscriptfarewellobject {
    std::string type, channel, message, sendto, sendnicklist, sendas;
};
struct tscriptautoopobject {
    std::string type, channel, addresslist;
};
struct tscriptautovoiceobject {
    std::string type, channel, addresslist;
};
struct tscriptautoprotectobject {
    std::string type, channel, nicklist, kickmsg, response;
};
struct tscriptautosendobject {
    std::string type, channel, nicklist, file, keyword, useroption;
};
struct tscriptautoontext {
    std::string type, channel;
    std::vector<std::string> wordlist;
    std::string message, messageoption;
};

using ScriptObject = std::variant<tscriptgreetobject, tscriptfarewellobject, tscriptautoopobject,
                                  tscriptautovoiceobject, tscriptautoprotectobject,
                                  tscriptautosendobject, tscriptautoontext>;

/// One entry of the active object list: the object's type text and the object.
struct ActiveObject {
    std::string type;
    ScriptObject object;
    std::string name;  // the object file's name, without ".obj"
};

/// Builds the object an object file describes; none when its type is not one of the seven.
/// A missing key reads as "x".
std::optional<ActiveObject> buildScriptObject(const IniFile& file);

}  // namespace nalvo
