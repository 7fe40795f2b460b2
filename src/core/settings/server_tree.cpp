/*
 * Holds the server list as a tree of text nodes, written one node per line with its depth in
 * leading tabs. The tree has a root, folders and servers, and each server has an address child
 * starting with "%" and a command child starting with "$". A node's kind is not stored; it is
 * worked out from the node's place and texts, and server fields go through ServerRecord. Every
 * edit ends in announceChange, which emits changed at once, or only once at the end inside
 * changeAtOnce. Indexes number the nodes in preorder and are recomputed from the tree on each
 * call.
 */
#include "core/settings/server_tree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/common/text.h"
#include "core/settings/atomic_file.h"
#include "core/settings/io_error.h"

namespace nalvo {

namespace {

bool isDataText(std::string_view text) {
    return !text.empty() && (text.front() == '%' || text.front() == '$');
}

// The parent pointer does not own its target; each node owns its children through unique_ptr.
std::unique_ptr<ServerNode> makeNode(std::string text, ServerNode* parent) {
    auto node = std::make_unique<ServerNode>();
    node->text = std::move(text);
    node->parent = parent;
    return node;
}

// Preorder puts the root at index 0 and each node before its subtree; nodeCount, nodeAt and
// indexOf all number nodes this way.
void collect(const ServerNode& node, std::vector<const ServerNode*>& out) {
    out.push_back(&node);
    for (const auto& child : node.children)
        collect(*child, out);
}

// Each node's depth becomes that many tabs, which loadText turns back into the same shape.
void write(const ServerNode& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += node.text;
    out += '\n';
    for (const auto& child : node.children)
        write(*child, depth + 1, out);
}

// The earlier two-line server form: below a folder, a "HOST: " leaf and at most a "PORT: "
// leaf. Converting replaces the children, so nothing else may be taken for it: a folder whose
// first node's name, or a server whose fields, hold "HOST: " would lose its contents.
bool isTwoLineServer(const ServerNode& node) {
    const auto leafWith = [](const ServerNode& child, std::string_view label) {
        return child.children.empty() && child.text.starts_with(label);
    };
    // The root is never converted, and neither is a node with a third child or with children below
    // either leaf.
    return node.parent && !node.children.empty() && node.children.size() <= 2 &&
           leafWith(*node.children[0], "HOST: ") &&
           (node.children.size() == 1 || leafWith(*node.children[1], "PORT: "));
}

// A node counts as within itself.
bool isWithin(const ServerNode& node, const ServerNode& ancestor) {
    for (const ServerNode* at = &node; at; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

std::size_t positionOf(const ServerNode& node) {
    // The node must have a parent; the result is its index among its siblings.
    const auto& siblings = node.parent->children;
    return static_cast<std::size_t>(
        std::find_if(siblings.begin(), siblings.end(),
                     [&](const auto& child) { return child.get() == &node; }) -
        siblings.begin());
}

}  // namespace

ServerTree::ServerTree() {
    reset();
}

void ServerTree::changeAtOnce(const std::function<void()>& edit) {
    // Nested calls only count up, so only the outermost call may emit, and only when an edit
    // inside it asked for a notice. Two setRecord calls inside one changeAtOnce emit changed once.
    ++m_holding;
    const auto release = [this] {
        if (--m_holding > 0 || !m_heldChange) return;
        m_heldChange = false;
        changed();
    };
    try {
        edit();
    } catch (...) {
        release();  // what changed before the fault is still announced
        throw;
    }
    release();
}

void ServerTree::announceChange() {
    if (m_holding > 0)
        m_heldChange = true;
    else
        changed();
}

void ServerTree::reset() {
    // The default tree is the root with one new folder below it.
    m_root = makeNode(std::string(kRootText), nullptr);
    m_root->children.push_back(makeNode(std::string(kNewFolderText), m_root.get()));
    announceChange();
}

Result ServerTree::load(const std::filesystem::path& file) {
    // errno is cleared before the open so that a value left by earlier calls is not read after it.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const std::string reason = lastIoErrorText("read failed");
        // A file that can't be opened leaves the default tree, and that tree is announced.
        reset();
        return Result::failure("Can't read " + file.string() + ": " + reason);
    }
    std::ostringstream text;
    text << in.rdbuf();
    loadText(text.str());
    return Result::success();
}

void ServerTree::loadText(std::string_view text) {
    std::unique_ptr<ServerNode> root;
    std::vector<ServerNode*> path;  // path[d] is the last node read at depth d
    while (!text.empty()) {
        std::string_view line = takeTextLine(text);
        std::size_t depth = 0;
        while (depth < line.size() && line[depth] == '\t')
            ++depth;
        line.remove_prefix(depth);
        // A line that is empty after its tabs is skipped.
        if (line.empty()) continue;
        // The first non-empty line becomes the root, whatever its depth.
        if (!root) {
            root = makeNode(std::string(line), nullptr);
            path = {root.get()};
            continue;
        }
        // A node deeper than one below the last node, or a second top node, hangs below the
        // deepest parent available.
        depth = std::clamp<std::size_t>(depth, 1, path.size());
        // With the path holding the root and a folder, a line with three tabs is clamped to depth
        // 2 and hangs below the folder, and a line with no tabs is clamped to 1 and hangs below
        // the root.
        ServerNode* parent = path[depth - 1];
        parent->children.push_back(makeNode(std::string(line), parent));
        // Entries deeper than the new node are dropped, so the new node becomes the last one read
        // at its depth.
        path.resize(depth);
        path.push_back(parent->children.back().get());
    }
    // A text with no non-empty line gives a bare root, without the new folder that reset adds.
    if (!root) root = makeNode(std::string(kRootText), nullptr);
    m_root = std::move(root);
    // Conversion runs before the tree's own notice; each converted server also announces through
    // setRecord.
    convertOldServers(*m_root);
    announceChange();
}

void ServerTree::convertOldServers(ServerNode& node) {
    // Children are converted first, so conversion works from the bottom up.
    for (auto& child : node.children)
        convertOldServers(*child);
    if (!isTwoLineServer(node)) return;
    const auto afterLabel = [](const std::string& text) {
        // "HOST: " and "PORT: " are both six characters long, so the value starts after them and
        // is trimmed. A text of six characters or fewer gives an empty value.
        return trimmed(text.size() > 6 ? std::string_view(text).substr(6) : std::string_view());
    };
    ServerRecord record;
    record.name = node.text;
    record.address = afterLabel(node.children[0]->text);
    if (node.children.size() > 1) record.ports = afterLabel(node.children[1]->text);
    // The host leaf is kept and an empty second child is added, so setRecord overwrites both as
    // the address and command children. Record fields other than name, address and ports stay
    // empty.
    node.children.resize(1);
    node.children.push_back(makeNode({}, &node));
    setRecord(node, record);
}

std::string ServerTree::saveText() const {
    std::string out;
    write(*m_root, 0, out);
    return out;
}

Result ServerTree::save(const std::filesystem::path& file) const {
    return writeFileAtomically(file, saveText());
}

ServerNodeKind ServerTree::kind(const ServerNode& node) const {
    if (!node.parent) return ServerNodeKind::Root;
    // A node whose first child starts with "%" or "$" is a server, whatever its own text.
    if (!node.children.empty() && isDataText(node.children.front()->text))
        return ServerNodeKind::Server;
    // A childless node is data only below a server: an empty folder stays a folder.
    if (node.children.empty() && isDataText(node.text) && node.parent->parent)
        return ServerNodeKind::Data;
    // Everything else is a folder, including a childless node directly below the root.
    return ServerNodeKind::Folder;
}

int ServerTree::nodeCount() const {
    std::vector<const ServerNode*> nodes;
    collect(*m_root, nodes);
    return static_cast<int>(nodes.size());
}

ServerNode* ServerTree::nodeAt(int index) {
    std::vector<const ServerNode*> nodes;
    collect(*m_root, nodes);
    // An index out of range, including a negative one, gives null.
    if (index < 0 || index >= static_cast<int>(nodes.size())) return nullptr;
    return const_cast<ServerNode*>(nodes[static_cast<std::size_t>(index)]);
}

int ServerTree::indexOf(const ServerNode& node) const {
    std::vector<const ServerNode*> nodes;
    collect(*m_root, nodes);
    const auto found = std::find(nodes.begin(), nodes.end(), &node);
    // A node not in this tree gives -1.
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

ServerRecord ServerTree::record(const ServerNode& server) const {
    ServerRecord record;
    record.name = server.text;
    // Children are read by position, the first as the address child and the second as the command
    // child, whatever their first characters.
    if (!server.children.empty()) ParseServerRecord(server.children[0]->text, record);
    if (server.children.size() > 1) ParseServerCommands(server.children[1]->text, record);
    return record;
}

void ServerTree::setRecord(ServerNode& server, const ServerRecord& record) {
    // Empty children are added up to two; children past the second are kept unchanged.
    while (server.children.size() < 2)
        server.children.push_back(makeNode({}, &server));
    server.text = record.name;
    server.children[0]->text = serverAddressChild(record);
    server.children[1]->text = serverCommandChild(record);
    announceChange();
}

std::string ServerTree::description(const ServerNode& server) const {
    // Server "Main" in folder "Home" gives "Home - Main".
    const std::string folder = server.parent ? server.parent->text : std::string();
    return folder + " - " + server.text;
}

const ServerNode* ServerTree::findServer(std::string_view host,
                                         std::string_view description) const {
    std::vector<const ServerNode*> nodes;
    collect(*m_root, nodes);
    const std::string wanted = toLowerAscii(host);
    for (const ServerNode* node : nodes) {
        if (kind(*node) != ServerNodeKind::Server) continue;
        // The host matches regardless of ASCII case and the description must match exactly; the
        // first match in preorder wins.
        if (toLowerAscii(record(*node).address) == wanted &&
            this->description(*node) == description)
            return node;
    }
    return nullptr;
}

std::vector<const ServerNode*> ServerTree::serversToConnectAtStart() const {
    std::vector<const ServerNode*> nodes;
    collect(*m_root, nodes);
    std::erase_if(nodes, [this](const ServerNode* node) {
        // The servers come back in preorder, the order they appear in the list.
        return kind(*node) != ServerNodeKind::Server || !record(*node).connectAtStart;
    });
    return nodes;
}

ServerNode& ServerTree::insertionFolder(ServerNode& selected, std::size_t& position) {
    ServerNode* at = &selected;
    // A selected data node is climbed out of to its server.
    while (kind(*at) == ServerNodeKind::Data)
        at = at->parent;
    if (kind(*at) == ServerNodeKind::Server) {
        // A selected server gets the new node right after it in its own folder; a selected folder
        // or the root gets it as its last child.
        position = positionOf(*at) + 1;
        return *at->parent;
    }
    position = at->children.size();
    return *at;
}

ServerNode& ServerTree::addFolder(ServerNode& selected) {
    std::size_t position = 0;
    ServerNode& folder = insertionFolder(selected, position);
    auto node = makeNode(std::string(kNewFolderText), &folder);
    // The reference is taken before the owning pointer moves into the folder; it holds for as long
    // as the node stays in the tree.
    ServerNode& added = *node;
    folder.children.insert(folder.children.begin() + static_cast<std::ptrdiff_t>(position),
                           std::move(node));
    announceChange();
    return added;
}

ServerNode& ServerTree::addServer(ServerNode& selected) {
    std::size_t position = 0;
    ServerNode& folder = insertionFolder(selected, position);
    auto node = makeNode(std::string(kNewServerText), &folder);
    const char sep = kFieldSeparator;
    // A new server's address child has port 6667 with an empty address, password, network and
    // website; its command child has empty commands and comments.
    node->children.push_back(
        makeNode(std::string("%") + sep + "6667" + sep + sep + sep, node.get()));
    node->children.push_back(makeNode(std::string("$") + sep, node.get()));
    ServerNode& added = *node;
    folder.children.insert(folder.children.begin() + static_cast<std::ptrdiff_t>(position),
                           std::move(node));
    announceChange();
    return added;
}

void ServerTree::rename(ServerNode& node, std::string text) {
    node.text = std::move(text);
    announceChange();
}

bool ServerTree::canMove(const ServerNode& node) const {
    const ServerNodeKind nodeKind = kind(node);
    // The root and data children can't be moved or removed.
    return nodeKind == ServerNodeKind::Folder || nodeKind == ServerNodeKind::Server;
}

bool ServerTree::remove(ServerNode& node) {
    if (!canMove(node)) return false;
    auto& siblings = node.parent->children;
    // Erasing the owning pointer destroys the whole subtree, so references into it no longer hold.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(positionOf(node)));
    announceChange();
    return true;
}

bool ServerTree::moveUp(ServerNode& node) {
    if (!canMove(node)) return false;
    const std::size_t position = positionOf(node);
    // Moves stay among the siblings: the first node can't go up and the last can't go down.
    if (position == 0) return false;
    auto& siblings = node.parent->children;
    std::swap(siblings[position], siblings[position - 1]);
    announceChange();
    return true;
}

bool ServerTree::moveDown(ServerNode& node) {
    if (!canMove(node)) return false;
    const std::size_t position = positionOf(node);
    auto& siblings = node.parent->children;
    if (position + 1 >= siblings.size()) return false;
    std::swap(siblings[position], siblings[position + 1]);
    announceChange();
    return true;
}

bool ServerTree::moveOnto(ServerNode& node, ServerNode& target) {
    // Refusing a target within the node stops a node from being moved onto itself or into its own
    // subtree.
    if (!canMove(node) || isWithin(target, node)) return false;
    const ServerNodeKind targetKind = kind(target);
    if (targetKind == ServerNodeKind::Data) return false;
    auto& from = node.parent->children;
    const std::size_t from_position = positionOf(node);
    std::unique_ptr<ServerNode> moving = std::move(from[from_position]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(from_position));
    if (targetKind == ServerNodeKind::Server) {
        ServerNode& folder = *target.parent;
        moving->parent = &folder;
        // The target's position is taken after the node was removed, so within one folder the node
        // still lands right after the target.
        folder.children.insert(
            folder.children.begin() + static_cast<std::ptrdiff_t>(positionOf(target) + 1),
            std::move(moving));
    } else {
        // A folder or root target gets the node as its last child.
        moving->parent = &target;
        target.children.push_back(std::move(moving));
    }
    announceChange();
    return true;
}

}  // namespace nalvo
