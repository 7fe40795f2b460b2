#pragma once

#include <string>
#include <string_view>

#include "core/settings/settings_import.h"

namespace nalvo {

class IniFile;

// One reader per client; each takes the text of the client's files and adds what it
// understands to out, noting what it skips. None of them reads past its input or stops at a
// line it does not understand; each stops early when asked to (out.progress).

/// mIRC: "mirc.ini" (notify list, identity) and "servers.ini", whose numbered keys start with
/// keyPrefix ("n" or "sv").
void readMircSettings(const IniFile& mirc, ImportedSettings& out);
void readMircServers(const IniFile& servers, std::string_view keyPrefix, ImportedSettings& out);
/// One "servers.ini" value: "Group: Description" + "SERVER:" host ":" ports [":" password]
/// "GROUP:" group. A port range "6660-6669" becomes the list of its ports. A value without
/// the markers yields empty fields.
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

/// Adds a server to out and counts it for whoever waits.
void keepServer(ImportedSettings& out, ImportedServer server);
/// Whether the reading should stop now.
bool stopRequested(const ImportedSettings& out);
/// Adds a nickname or notify entry when it is not empty; repeats are dropped at the end.
void addUnique(std::vector<std::string>& list, std::string_view value);
/// Keeps the first of values equal without regard to case, in their order.
void dropRepeats(std::vector<std::string>& list);
/// Sets an identity field that is still empty.
void fillIdentity(std::string& field, std::string_view value);
/// Another client's SASL mechanism ("plain", "scram-sha-256") in this client's name; empty,
/// and noted as left out for `server`, when this client does not offer it.
std::string offeredSaslMechanism(std::string_view mechanism, std::string_view server,
                                 ImportedSettings& out);
/// A line the reader does not understand.
void skipLine(ImportedSettings& out);

}  // namespace nalvo
