#pragma once

#include <set>
#include <string>
#include <string_view>

#include "core/settings/password_keeper.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"

namespace nalvo {

/// The secret store's key for a server's password: "nalvo:server:<host>:<ports>:password".
std::string serverPasswordKey(const ServerRecord& record);
/// The key for a server's SASL password: "nalvo:server:<host>:<ports>:sasl:<account>".
std::string saslPasswordKey(const ServerRecord& record);
/// The key for the proxy's password: "nalvo:proxy:<host>:<port>:<user>".
std::string proxyPasswordKey(const Settings::Connection& connection);

/// The record with its plain passwords moved into the secret store where it takes them. A
/// key another server of the list already refers to gets a number, so that two entries of
/// one bouncer keep two passwords. `server` is the record's own node (null for a new one).
ServerRecord stowServerPasswords(const ServerTree& tree, const ServerNode* server,
                                 ServerRecord record, PasswordKeeper& keeper);
/// The same for records not yet in the list, many at a time: `taken` starts with the keys the
/// list refers to (serverPasswordKeys) and gets each key handed out, so that a batch costs one
/// walk over the list.
ServerRecord stowServerPasswords(ServerRecord record, std::set<std::string>& taken,
                                 PasswordKeeper& keeper);
/// Moves every plain password of the list into the secret store, where there is one.
void stowAllServerPasswords(ServerTree& tree, PasswordKeeper& keeper);
/// The secret store keys the servers of the list refer to.
std::set<std::string> serverPasswordKeys(const ServerTree& tree);
/// The start every server key has, for PasswordKeeper::forgetDropped.
inline constexpr std::string_view kServerKeyPrefix = "nalvo:server:";
/// The start every proxy key has.
inline constexpr std::string_view kProxyKeyPrefix = "nalvo:proxy:";
/// The secret store key the proxy password refers to, if it does.
std::set<std::string> proxyPasswordKeys(const Settings::Connection& connection);
/// Moves the proxy's plain password into the secret store, where there is one.
void stowProxyPassword(Settings::Connection& connection, PasswordKeeper& keeper);

}  // namespace nalvo
