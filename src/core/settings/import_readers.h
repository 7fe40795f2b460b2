#pragma once

#include <string>
#include <string_view>

#include "core/settings/settings_import.h"

namespace nalvo {

class IniFile;

// One reader per client; each takes the text of the client's files and adds what it
// understands to out, counting what it skips. None of them reads past its input or stops at a
// line it does not understand.

/// mIRC: "mirc.ini" (notify list, identity) and "servers.ini", whose numbered keys start with
/// keyPrefix ("n" or "sv").
void readMircSettings(const IniFile& mirc, ImportedSettings& out);
void readMircServers(const IniFile& servers, std::string_view keyPrefix, ImportedSettings& out);
/// One "servers.ini" value: "Group: Description" + "SERVER:" host ":" ports "GROUP:" group.
/// A value without the markers yields empty fields.
ImportedServer parseMircServer(std::string_view value);

/// Earlier NalvoIRC releases: "servmstr.ini" and "nalvoirc.ini".
void readServerMaster(const IniFile& file, ImportedSettings& out);
void readEarlierRelease(const IniFile& file, ImportedSettings& out);

/// HexChat: "servlist.conf" (networks) and "hexchat.conf" (nicknames, identity).
void readHexchatServlist(std::string_view text, ImportedSettings& out);
void readHexchatConf(std::string_view text, ImportedSettings& out);

/// irssi: "config".
void readIrssiConfig(std::string_view text, ImportedSettings& out);

/// WeeChat: "irc.conf".
void readWeechatIrc(std::string_view text, ImportedSettings& out);

/// Splits "#a,#b keya" (channels, then their keys) into "#a keya" and "#b".
std::vector<std::string> channelsWithKeys(std::string_view value);

/// Adds a nickname or notify entry unless the list has it already (without regard to case).
void addUnique(std::vector<std::string>& list, std::string_view value);

}  // namespace nalvo
