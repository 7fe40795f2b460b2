/*
 * Shows a ServerTree as a single-column QTreeWidget and rebuilds every item whenever the tree
 * signals a change, keeping expansion, scroll position and selection. Each item stores its node's
 * address under kNodeRole, so items and nodes are matched by address. Data nodes get no item. The
 * selection is saved as the node's tree index in the settings bookmark, which each rebuild uses to
 * restore it. Keys and double-clicks become signals for the owner. Drag and drop is handled here:
 * the drag carries the tree address and node index, and nodes move only through
 * ServerTree::moveOnto.
 */
#include "gui/server_tree_view.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>

#include "core/settings/settings.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// Item data role holding the node address as a quintptr.
constexpr int kNodeRole = Qt::UserRole + 1;

// The node's address as an integer: the key items store and itemFor compares against.
quintptr keyOf(const ServerNode* node) {
    return reinterpret_cast<quintptr>(node);
}

// True when node is ancestor itself or lies below it, found by walking parent links to the root.
// Used to stop a folder being dropped into itself or its descendants.
bool isWithin(const ServerNode& node, const ServerNode& ancestor) {
    for (const ServerNode* at = &node; at; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

}  // namespace

ServerTreeView::ServerTreeView(ServerTree& tree, Settings& settings, QWidget* parent)
    : QTreeWidget(parent), m_tree(tree), m_settings(settings) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAnimated(true);
    setAccessibleName(tr("Server list"));

    // Nodes move only through the tree's own rules, so the view never moves items itself;
    // overwrite mode makes the drop indicator always frame the item dropped on.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(true);
    setDefaultDropAction(Qt::MoveAction);

    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onCurrentItemChanged(current); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { onDoubleClicked(item); });
    // Rebuilds on every tree change. The first rebuild fills the view now.
    m_treeChanged = m_tree.changed.connect([this] { rebuild(); });
    rebuild();
}

ServerTreeView::~ServerTreeView() {
    // The base class removes the items after this part is gone; that must not reach it.
    disconnect(this, nullptr, this, nullptr);
}

ServerNode* ServerTreeView::nodeOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    // The item keeps its node's address as a number.
    return reinterpret_cast<ServerNode*>(  // NOLINT(performance-no-int-to-ptr)
        item->data(0, kNodeRole).value<quintptr>());
}

ServerNode* ServerTreeView::selectedNode() const {
    return nodeOf(currentItem());
}

// Linear search over every item by stored address. Null means the node has no item, which callers
// use to tell whether a node is still shown.
QTreeWidgetItem* ServerTreeView::itemFor(const ServerNode* node) const {
    for (QTreeWidgetItemIterator it(const_cast<ServerTreeView*>(this)); *it; ++it)
        if ((*it)->data(0, kNodeRole).value<quintptr>() == keyOf(node)) return *it;
    return nullptr;
}

void ServerTreeView::selectNode(const ServerNode& node) {
    const ServerNode* shown = &node;
    // A Data node is represented by its nearest non-Data ancestor, so selecting one selects the
    // server or folder holding it.
    while (shown->parent && m_tree.kind(*shown) == ServerNodeKind::Data)
        shown = shown->parent;
    QTreeWidgetItem* item = itemFor(shown);
    if (!item) return;
    setCurrentItem(item);
    scrollToItem(item);
    // During a rebuild the bookmark is the source of the selection, so it is not written back.
    if (!m_rebuilding) m_settings.servers.serverListBookmark = m_tree.indexOf(*shown);
}

void ServerTreeView::rebuild() {
    // Expansion is remembered by node address before the items are destroyed.
    m_known.clear();
    m_expanded.clear();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const quintptr key = (*it)->data(0, kNodeRole).value<quintptr>();
        m_known.insert(key);
        if ((*it)->isExpanded()) m_expanded.insert(key);
    }
    const int scroll = verticalScrollBar()->value();

    // The flag keeps onCurrentItemChanged from overwriting the bookmark while clear() and the new
    // items move the current item.
    m_rebuilding = true;
    clear();
    QTreeWidgetItem* rootItem = makeItem(m_tree.root());
    addTopLevelItem(rootItem);
    addChildren(rootItem, m_tree.root());
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const quintptr key = (*it)->data(0, kNodeRole).value<quintptr>();
        // Example: a folder that was collapsed stays collapsed, a node not seen before that has
        // children opens, and the root always opens.
        if ((*it)->childCount() > 0)
            (*it)->setExpanded(*it == rootItem || m_expanded.contains(key) ||
                               !m_known.contains(key));
    }
    m_rebuilding = false;

    restoreSelection();
    // Set after restoreSelection so the old scroll position wins over the scrollToItem done in
    // selectNode.
    verticalScrollBar()->setValue(scroll);
}

void ServerTreeView::addChildren(QTreeWidgetItem* parentItem, const ServerNode& node) {
    for (const auto& child : node.children) {
        if (m_tree.kind(*child) == ServerNodeKind::Data) continue;
        QTreeWidgetItem* item = makeItem(*child);
        parentItem->addChild(item);
        addChildren(item, *child);
    }
}

QTreeWidgetItem* ServerTreeView::makeItem(const ServerNode& node) {
    auto* item = new QTreeWidgetItem;
    // Older server lists were written in Windows-1252: read them as the editor does.
    item->setText(0, ircTextToQString(node.text));
    item->setData(0, kNodeRole, QVariant::fromValue(keyOf(&node)));
    // Every item accepts drops, and dropEvent decides what a drop means. Only folders and servers
    // get the drag flag; the root keeps the network icon.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    QStyle::StandardPixmap icon = QStyle::SP_DriveNetIcon;
    switch (m_tree.kind(node)) {
        case ServerNodeKind::Root:
            break;
        case ServerNodeKind::Folder:
            icon = QStyle::SP_DirIcon;
            flags |= Qt::ItemIsDragEnabled;
            break;
        case ServerNodeKind::Server:
            icon = QStyle::SP_ComputerIcon;
            flags |= Qt::ItemIsDragEnabled;
            break;
        case ServerNodeKind::Data:
            break;
    }
    item->setFlags(flags);
    item->setIcon(0, style()->standardIcon(icon));
    if (m_tree.kind(node) == ServerNodeKind::Server) markInUse(*item, node);
    return item;
}

// Stores the predicate and reapplies it to each shown server at once. Later rebuilds apply it as
// items are made.
void ServerTreeView::setInUse(std::function<bool(const ServerNode&)> inUse) {
    m_inUse = std::move(inUse);
    refreshInUse();
}

void ServerTreeView::refreshInUse() {
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (const ServerNode* node = nodeOf(*it))
            if (m_tree.kind(*node) == ServerNodeKind::Server) markInUse(**it, *node);
}

void ServerTreeView::markInUse(QTreeWidgetItem& item, const ServerNode& node) {
    // Without a predicate, each server shows as not in use. An in-use server is bold, gets the
    // apply icon and has "connected" added to its address tooltip.
    const bool inUse = m_inUse && m_inUse(node);
    QFont font = item.font(0);
    font.setBold(inUse);
    item.setFont(0, font);
    item.setIcon(
        0, style()->standardIcon(inUse ? QStyle::SP_DialogApplyButton : QStyle::SP_ComputerIcon));
    const QString address = ircTextToQString(m_tree.record(node).address);
    item.setToolTip(0, inUse ? tr("%1 \u2014 connected").arg(address) : address);
}

void ServerTreeView::restoreSelection() {
    // Falls back to the root when the bookmark names no node. selectedNodeChanged is emitted even
    // if the same node is selected, since the items behind it are new.
    const ServerNode* node = m_tree.nodeAt(m_settings.servers.serverListBookmark);
    if (!node) node = &m_tree.root();
    m_rebuilding = true;
    selectNode(*node);
    m_rebuilding = false;
    emit selectedNodeChanged();
}

void ServerTreeView::onCurrentItemChanged(QTreeWidgetItem* current) {
    if (m_rebuilding) return;
    if (const ServerNode* node = nodeOf(current))
        m_settings.servers.serverListBookmark = m_tree.indexOf(*node);
    emit selectedNodeChanged();
}

void ServerTreeView::onDoubleClicked(QTreeWidgetItem* item) {
    const ServerNode* node = nodeOf(item);
    if (!node || m_tree.kind(*node) != ServerNodeKind::Server) return;
    // The connect page decides, as for Enter, what connecting means now.
    if (currentItem() != item) setCurrentItem(item);
    emit connectRequested();
}

// Delete, F2 and Enter become signals for the owner to act on; all other keys keep the tree's
// normal handling.
void ServerTreeView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Delete:
            emit deleteRequested();
            return;
        case Qt::Key_F2:
            emit editRequested();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit connectRequested();
            return;
        default:
            QTreeWidget::keyPressEvent(event);
    }
}

QStringList ServerTreeView::mimeTypes() const {
    return {QString::fromLatin1(kNodeMimeType)};
}

// Only a single movable node produces data, so other items cannot be dragged. The payload is the
// tree's address and the node index in decimal, e.g. the address, a space and 7 for the node at
// index 7.
QMimeData* ServerTreeView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.size() != 1) return nullptr;
    const ServerNode* node = nodeOf(items.front());
    if (!node || !m_tree.canMove(*node)) return nullptr;
    auto* mime = new QMimeData;
    const QString payload =
        QStringLiteral("%1 %2").arg(reinterpret_cast<quintptr>(&m_tree)).arg(m_tree.indexOf(*node));
    mime->setData(QString::fromLatin1(kNodeMimeType), payload.toLatin1());
    return mime;
}

// Parses the payload back. A wrong part count, a foreign tree address, a bad index or a node that
// cannot move gives null.
ServerNode* ServerTreeView::draggedNode(const QMimeData* mime) const {
    if (!mime || !mime->hasFormat(QString::fromLatin1(kNodeMimeType))) return nullptr;
    const QList<QByteArray> parts = mime->data(QString::fromLatin1(kNodeMimeType)).split(' ');
    // Another list's nodes (another window or program) are not ours to move.
    if (parts.size() != 2 || parts[0].toULongLong() != reinterpret_cast<quintptr>(&m_tree))
        return nullptr;
    bool ok = false;
    const int index = parts[1].toInt(&ok);
    ServerNode* node = ok ? m_tree.nodeAt(index) : nullptr;
    return node && m_tree.canMove(*node) ? node : nullptr;
}

ServerNode* ServerTreeView::dropTarget(const QPoint& position) const {
    // Below the last item the drop lands on the root.
    QTreeWidgetItem* item = itemAt(position);
    return item ? nodeOf(item) : &m_tree.root();
}

// A node may not go onto a Data node, nor onto itself or anything below it.
bool ServerTreeView::canDrop(const ServerNode& node, const ServerNode& target) const {
    return m_tree.kind(target) != ServerNodeKind::Data && !isWithin(target, node);
}

// Replaces the base drag so the pixmap is the row as shown and the hot spot stays where the cursor
// grabbed it.
void ServerTreeView::startDrag(Qt::DropActions /*supportedActions*/) {
    QTreeWidgetItem* item = currentItem();
    if (!item) return;
    QMimeData* mime = mimeData({item});
    if (!mime) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QRect rect = visualItemRect(item);
    drag->setPixmap(viewport()->grab(rect));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    // The drop itself moves the node, so whatever the drag reports, nothing is removed here.
    drag->exec(Qt::MoveAction);
}

void ServerTreeView::dragEnterEvent(QDragEnterEvent* event) {
    QTreeWidget::dragEnterEvent(event);
    // The base call runs first. Acceptance then depends only on whether the data names a movable
    // node of this tree.
    event->setAccepted(draggedNode(event->mimeData()) != nullptr);
}

void ServerTreeView::dragMoveEvent(QDragMoveEvent* event) {
    // The base class draws the indicator and scrolls near the edges.
    QTreeWidget::dragMoveEvent(event);
    const ServerNode* node = draggedNode(event->mimeData());
    const ServerNode* target = dropTarget(event->position().toPoint());
    if (node && target && canDrop(*node, *target)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ServerTreeView::dropEvent(QDropEvent* event) {
    // The base dropEvent is not called, so its cleanup is done here: stop auto-scroll, leave the
    // drag state and repaint the indicator away.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    ServerNode* node = draggedNode(event->mimeData());
    ServerNode* target = dropTarget(event->position().toPoint());
    // Also ignored when moveOnto refuses. On success the moved node is selected, which stores its
    // new index as the bookmark.
    if (!node || !target || !canDrop(*node, *target) || !m_tree.moveOnto(*node, *target)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    selectNode(*node);
}

}  // namespace nalvo
