#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/common/signal.h"
#include "core/settings/server_record.h"

namespace nalvo {

/// One node of the server list: the root, a folder, a server, or one of a server's two data
/// children.
struct ServerNode {
    std::string text;
    ServerNode* parent = nullptr;
    std::vector<std::unique_ptr<ServerNode>> children;
};

enum class ServerNodeKind { Root, Folder, Server, Data };

/// The user's servers in a tree of folders, kept in "nlvsrvs.txt": one node per line in
/// depth-first order, indented by one tab per level. A server is a node whose two children
/// hold its address record ("%...") and its commands ("$...").
class ServerTree {
  public:
    static constexpr std::string_view kRootText = "SERVER LIST";
    static constexpr std::string_view kNewServerText = "-- NEW SERVER --";
    static constexpr std::string_view kNewFolderText = ">> NEW FOLDER <<";
    static constexpr std::string_view kMissingMessage =
        "Server List not found (nlvsrvs.txt).  A blank Server List was created instead.";

    ServerTree();

    /// Reads the file; a file that is missing or cannot be read gives a blank list (root and
    /// one new folder) and fails.
    Result load(const std::filesystem::path& file);
    /// Replaces the tree with the nodes of a file's text, converting the old two-line form.
    void loadText(std::string_view text);
    /// Replaces the file atomically.
    Result save(const std::filesystem::path& file) const;
    std::string saveText() const;
    /// Makes the list blank: the root and one new folder.
    void reset();

    ServerNode& root() { return *m_root; }
    const ServerNode& root() const { return *m_root; }
    ServerNodeKind kind(const ServerNode& node) const;

    /// Nodes in depth-first order, the root at index 0 (the bookmark of the selection).
    int nodeCount() const;
    ServerNode* nodeAt(int index);
    int indexOf(const ServerNode& node) const;

    ServerRecord record(const ServerNode& server) const;
    /// Writes the record into a server node and its two data children.
    void setRecord(ServerNode& server, const ServerRecord& record);
    /// The server's parent folder text and its name: "<folder> - <server name>".
    std::string description(const ServerNode& server) const;
    /// The server whose address is host (without regard to case) and whose description is
    /// the given one, or null: a recent entry finds its own server, never a neighbour's.
    const ServerNode* findServer(std::string_view host, std::string_view description) const;
    /// The servers marked "Connect at start", in the list's order.
    std::vector<const ServerNode*> serversToConnectAtStart() const;

    /// New nodes go below a folder or the root; below a server they go beside it.
    ServerNode& addFolder(ServerNode& selected);
    ServerNode& addServer(ServerNode& selected);
    void rename(ServerNode& node, std::string text);
    /// Removes a folder with its contents, or a server; the root and data nodes stay.
    bool remove(ServerNode& node);
    bool moveUp(ServerNode& node);
    bool moveDown(ServerNode& node);
    /// Drops a node onto another: onto a folder or the root it becomes that folder's last
    /// child; onto a server it goes right after that server. Refused into its own subtree.
    bool moveOnto(ServerNode& node, ServerNode& target);
    bool canMove(const ServerNode& node) const;

    /// Fires after every change of the tree's shape or texts.
    Signal<> changed;

    /// Runs edit with `changed` held back: whatever it changes is announced once, at the end,
    /// so that a view rebuilds once for an import of thousands of servers.
    void changeAtOnce(const std::function<void()>& edit);

  private:
    // Fires `changed`, or keeps it for the end of the batch under way.
    void announceChange();
    ServerNode& insertionFolder(ServerNode& selected, std::size_t& position);
    void convertOldServers(ServerNode& node);

    std::unique_ptr<ServerNode> m_root;
    int m_holding = 0;  // nested changeAtOnce calls under way
    bool m_heldChange = false;
};

}  // namespace nalvo
