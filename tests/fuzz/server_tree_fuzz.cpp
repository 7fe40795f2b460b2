// nlvsrvs.txt as another program or a damaged disk may leave it: the tree read from it is
// whole, written out it reads the same, servers' records settle after one save, and the server
// list's edits keep it whole.
#include <string>
#include <string_view>

#include "core/settings/server_record.h"
#include "core/settings/server_tree.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// After edits a folder may hold nothing but an empty folder named "HOST: ...", which the next
// load takes for a server of the earlier two-line form: then only a second load must change
// nothing.
void checkWhole(ServerTree& tree, std::string_view text, bool edited = false) {
    const int count = tree.nodeCount();
    for (int i = 0; i < count; ++i) {
        ServerNode* node = tree.nodeAt(i);
        require(node != nullptr && tree.indexOf(*node) == i, "every node has its own index", text);
        require((i == 0) == (node->parent == nullptr), "only the root has no parent", text);
        for (const auto& child : node->children)
            require(child && child->parent == node, "a child knows its parent", text);
    }
    std::string saved = tree.saveText();
    ServerTree reread;
    reread.loadText(saved);
    if (edited) {
        saved = reread.saveText();
        reread.loadText(saved);
    }
    require(reread.saveText() == saved && (edited || reread.nodeCount() == count),
            "a server list written out reads the same", saved);
}

}  // namespace

void fuzzServerTree(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ServerTree tree;
    tree.loadText(text);
    checkWhole(tree, text);

    for (int i = 0; i < tree.nodeCount(); ++i) {
        ServerNode& node = *tree.nodeAt(i);
        if (tree.kind(node) != ServerNodeKind::Server) continue;
        const ServerRecord first = tree.record(node);
        require(tree.findServer(first.address, tree.description(node)) != nullptr,
                "a server is found by its address and description", text);
        tree.setRecord(node, first);
        const ServerRecord settled = tree.record(node);
        tree.setRecord(node, settled);
        require(tree.record(node) == settled, "a server's record settles after one save", text);
    }
    checkWhole(tree, text);

    // Edits of the server list on nodes picked by the file's own bytes.
    FuzzInput picks(data, size);
    for (int edit = 0; edit < 8 && !picks.empty(); ++edit) {
        const unsigned op = picks.byte();
        const int count = tree.nodeCount();
        ServerNode& node =
            *tree.nodeAt(static_cast<int>(picks.number(static_cast<unsigned>(count))));
        ServerNode& other =
            *tree.nodeAt(static_cast<int>(picks.number(static_cast<unsigned>(count))));
        switch (op % 6) {
            case 0:
                tree.moveUp(node);
                break;
            case 1:
                tree.moveDown(node);
                break;
            case 2:
                tree.moveOnto(node, other);
                break;
            case 3:
                tree.addFolder(node);
                break;
            case 4:
                tree.addServer(node);
                break;
            default:
                tree.remove(node);
                break;
        }
        picks.take(7);
    }
    checkWhole(tree, text, true);
}

}  // namespace nalvo::fuzz
