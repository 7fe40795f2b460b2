#pragma once

#include <functional>

#include <QSet>
#include <QTreeWidget>

#include "core/common/signal.h"
#include "core/settings/server_tree.h"

namespace nalvo {

struct Settings;

/// The server list as a tree: the root "SERVER LIST", folders and servers (a server's two
/// data children stay hidden). Follows the tree's changes, keeps the selection in the settings'
/// server-list bookmark, moves nodes by drag and drop, and asks to connect to a server on a
/// double click or Enter.
class ServerTreeView : public QTreeWidget {
    Q_OBJECT
  public:
    /// The drag format: the tree's identity and the dragged node's depth-first index.
    static constexpr const char* kNodeMimeType = "application/x-nalvo-server-node";

    ServerTreeView(ServerTree& tree, Settings& settings, QWidget* parent = nullptr);
    ~ServerTreeView() override;

    /// The selected node, or null when nothing is selected.
    ServerNode* selectedNode() const;
    /// Selects a node (a data node selects its server) and remembers it as the bookmark.
    void selectNode(const ServerNode& node);
    /// The item that shows a node, or null when the node is not (or no longer) in the list;
    /// the pointer is only compared, never followed.
    QTreeWidgetItem* itemFor(const ServerNode* node) const;
    ServerNode* nodeOf(const QTreeWidgetItem* item) const;
    /// Which servers a network is connected to: they show in bold with a mark of their own.
    void setInUse(std::function<bool(const ServerNode&)> inUse);
    /// The networks changed: the marks are read again.
    void refreshInUse();

  signals:
    void selectedNodeChanged();
    /// Connecting to the selected node is wanted (Enter, or a double click on a server).
    void connectRequested();
    void editRequested();
    void deleteRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void rebuild();
    void addChildren(QTreeWidgetItem* parentItem, const ServerNode& node);
    QTreeWidgetItem* makeItem(const ServerNode& node);
    void restoreSelection();
    void onCurrentItemChanged(QTreeWidgetItem* current);
    void onDoubleClicked(QTreeWidgetItem* item);
    ServerNode* draggedNode(const QMimeData* mime) const;
    ServerNode* dropTarget(const QPoint& position) const;
    bool canDrop(const ServerNode& node, const ServerNode& target) const;
    void markInUse(QTreeWidgetItem& item, const ServerNode& node);

    ServerTree& m_tree;
    Settings& m_settings;
    bool m_rebuilding = false;
    // Nodes seen and folders expanded at the last rebuild, by address only (never followed),
    // so that a rebuild keeps what the user opened and opens folders that are new.
    QSet<quintptr> m_known;
    QSet<quintptr> m_expanded;
    Signal<>::Connection m_treeChanged;
    std::function<bool(const ServerNode&)> m_inUse;
};

}  // namespace nalvo
