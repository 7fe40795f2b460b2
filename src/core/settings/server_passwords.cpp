/*
 * Names the store keys for server, SASL and proxy passwords, and moves the plain passwords of the
 * server list into the store through a PasswordKeeper. A walk over the list collects the keys that
 * other servers already refer to. When the wanted key is in that set, a numbered key is taken
 * instead, so two servers with the same address and ports get separate secrets. The keeper may
 * number a key further when the store holds a foreign secret under it.
 */
#include "core/settings/server_passwords.h"

#include <set>

namespace nalvo {

namespace {

std::string serverKeyStart(const ServerRecord& record) {
    return std::string(kServerKeyPrefix) + record.address + ":" + record.ports + ":";
}

// The keys the servers of the list other than `except` refer to.
void collectKeys(const ServerTree& tree, const ServerNode& node, const ServerNode* except,
                 std::set<std::string>& keys) {
    // Both password fields are checked, and the walk descends through folders, so servers at any
    // depth count.
    if (&node != except && tree.kind(node) == ServerNodeKind::Server) {
        const ServerRecord record = tree.record(node);
        for (const std::string* field : {&record.password, &record.sasl.password})
            if (isSecretReference(*field)) keys.insert(secretReferenceKey(*field));
    }
    for (const auto& child : node.children)
        collectKeys(tree, *child, except, keys);
}

// Appends :2, :3 and so on until the key is free, then records it as taken. For example, with
// "nalvo:server:h:6667:password" taken, the result is "nalvo:server:h:6667:password:2".
std::string unusedKey(const std::string& wanted, std::set<std::string>& taken) {
    std::string key = wanted;
    for (int number = 2; taken.contains(key); ++number)
        key = wanted + ":" + std::to_string(number);
    taken.insert(key);
    return key;
}

bool isPlain(const std::string& password) {
    return !password.empty() && !isSecretReference(password);
}

bool hasPlainPassword(const ServerRecord& record) {
    return isPlain(record.password) || isPlain(record.sasl.password);
}

}  // namespace

std::string serverPasswordKey(const ServerRecord& record) {
    return serverKeyStart(record) + "password";
}

std::string saslPasswordKey(const ServerRecord& record) {
    return serverKeyStart(record) + "sasl:" + record.sasl.account;
}

std::string proxyPasswordKey(const Settings::Connection& connection) {
    return std::string(kProxyKeyPrefix) + connection.proxyHost + ":" +
           std::to_string(connection.proxyPort) + ":" + connection.proxyUser;
}

std::set<std::string> serverPasswordKeys(const ServerTree& tree) {
    std::set<std::string> keys;
    collectKeys(tree, tree.root(), nullptr, keys);
    return keys;
}

ServerRecord stowServerPasswords(const ServerTree& tree, const ServerNode* server,
                                 ServerRecord record, PasswordKeeper& keeper) {
    // Returning early skips the walk over the list when nothing would be stowed.
    if (!hasPlainPassword(record) || !keeper.storeAvailable()) return record;
    std::set<std::string> taken;
    // The record's own node is left out, so the keys it already refers to don't push its new
    // passwords onto numbered keys.
    collectKeys(tree, tree.root(), server, taken);
    return stowServerPasswords(std::move(record), taken, keeper);
}

ServerRecord stowServerPasswords(ServerRecord record, std::set<std::string>& taken,
                                 PasswordKeeper& keeper) {
    if (!hasPlainPassword(record) || !keeper.storeAvailable()) return record;
    // Each plain password gets a key of its own; an empty field or a reference is left as it is.
    if (isPlain(record.password))
        record.password = keeper.stow(unusedKey(serverPasswordKey(record), taken), record.password);
    if (isPlain(record.sasl.password))
        record.sasl.password =
            keeper.stow(unusedKey(saslPasswordKey(record), taken), record.sasl.password);
    return record;
}

void stowAllServerPasswords(ServerTree& tree, PasswordKeeper& keeper) {
    if (!keeper.storeAvailable()) return;
    for (int index = 0; index < tree.nodeCount(); ++index) {
        ServerNode* server = tree.nodeAt(index);
        if (!server || tree.kind(*server) != ServerNodeKind::Server) continue;
        const ServerRecord record = tree.record(*server);
        const ServerRecord stowed = stowServerPasswords(tree, server, record, keeper);
        // Only changed records are written back, so unchanged servers cause no change notice from
        // setRecord.
        if (stowed != record) tree.setRecord(*server, stowed);
    }
}

std::set<std::string> proxyPasswordKeys(const Settings::Connection& connection) {
    if (!isSecretReference(connection.proxyPassword)) return {};
    return {secretReferenceKey(connection.proxyPassword)};
}

void stowProxyPassword(Settings::Connection& connection, PasswordKeeper& keeper) {
    // No set of taken keys applies here; stow returns an empty, already referred or refused
    // password unchanged.
    connection.proxyPassword = keeper.stow(proxyPasswordKey(connection), connection.proxyPassword);
}

}  // namespace nalvo
