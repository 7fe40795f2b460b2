/*
 * Builds the server list group: a toolbar whose actions create, edit, delete and reorder nodes,
 * the ServerTreeView in the middle, and a rich-text label describing the selected server. Each
 * edit goes through ServerTree and then selects a node in the view, so the selection follows the
 * node just made or touched. The view's selectedNodeChanged signal refreshes the details label and
 * the enabled state of the edit, delete and move actions. Its edit, delete and connect requests
 * reach the same handlers as the toolbar. After each prompt, which may run other events, the code
 * checks that the panel and the node still exist.
 */
#include "gui/server_list_panel.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ports/prompts.h"
#include "gui/node_text.h"
#include "gui/server_editor_dialog.h"
#include "gui/server_tree_view.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// Title of both questions the panel asks through Prompts.
constexpr const char* kPromptTitle = "Server List";

// A node counts as editable only when it exists and the tree allows moving it. This gates edit and
// delete and sets the enabled state of the four selection actions.
bool isEditable(const ServerTree& tree, const ServerNode* node) {
    return node && tree.canMove(*node);
}

// Reads stored IRC text into a QString and escapes it, so names or comments holding < or & show
// literally in the rich-text details label.
QString html(const std::string& text) {
    return ircTextToQString(text).toHtmlEscaped();
}

}  // namespace

ServerListPanel::ServerListPanel(ServerTree& tree, Settings& settings, Prompts& prompts,
                                 Launcher& launcher, QWidget* parent)
    : QGroupBox(tr("Servers"), parent), m_tree(tree), m_prompts(prompts), m_launcher(launcher) {
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // updateActions never touches the two "new" actions, so they stay enabled: a new node goes
    // below any selection, or below the root when nothing is selected.
    addToolAction("newFolder", tr("New Folder"), tr("New folder below the selection"),
                  QStyle::SP_FileDialogNewFolder, &ServerListPanel::newFolder);
    addToolAction("newServer", tr("New Server"), tr("New server below the selection"),
                  QStyle::SP_FileIcon, &ServerListPanel::newServer);
    m_toolBar->addSeparator();
    // Kept in members so updateActions can enable or disable these four together from the
    // selection.
    m_edit = addToolAction("edit", tr("Edit"), tr("Edit the server or rename the folder (F2)"),
                           QStyle::SP_FileDialogContentsView, &ServerListPanel::editSelected);
    m_delete = addToolAction("delete", tr("Delete"), tr("Delete the selection (Del)"),
                             QStyle::SP_TrashIcon, &ServerListPanel::deleteSelected);
    m_toolBar->addSeparator();
    m_moveUp = addToolAction("moveUp", tr("Up"), tr("Move up"), QStyle::SP_ArrowUp,
                             &ServerListPanel::moveSelectedUp);
    m_moveDown = addToolAction("moveDown", tr("Down"), tr("Move down"), QStyle::SP_ArrowDown,
                               &ServerListPanel::moveSelectedDown);
    // The arrows say it: the row keeps every button in view beside the settings list.
    for (QAction* move : {m_moveUp, m_moveDown})
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(move)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_view = new ServerTreeView(tree, settings, this);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("serverDetails"));
    m_details->setTextFormat(Qt::RichText);
    m_details->setWordWrap(true);
    // Reserves room for three lines, the most showDetails writes before wrapping.
    m_details->setMinimumHeight(m_details->fontMetrics().lineSpacing() * 3);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addWidget(m_toolBar);
    // Stretch factor 1 gives the tree all spare height; the toolbar and details take only what
    // they need.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_details);

    connect(m_view, &ServerTreeView::selectedNodeChanged, this, [this] {
        showDetails();
        updateActions();
    });
    connect(m_view, &ServerTreeView::editRequested, this, &ServerListPanel::editSelected);
    connect(m_view, &ServerTreeView::deleteRequested, this, &ServerListPanel::deleteSelected);
    connect(m_view, &ServerTreeView::connectRequested, this, &ServerListPanel::connectRequested);
    // The view already selected a node and emitted selectedNodeChanged while being built, before
    // this connection existed, so the first refresh is done by hand.
    showDetails();
    updateActions();
}

// Adds one toolbar action with a standard style icon and an object name, and connects triggered to
// a member handler that takes no arguments.
QAction* ServerListPanel::addToolAction(const char* name, const QString& text,
                                        const QString& toolTip, QStyle::StandardPixmap icon,
                                        void (ServerListPanel::*handler)()) {
    QAction* action = m_toolBar->addAction(style()->standardIcon(icon), text);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(toolTip);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void ServerListPanel::newFolder() {
    ServerNode* selected = m_view->selectedNode();
    ServerNode& folder = m_tree.addFolder(selected ? *selected : m_tree.root());
    m_view->selectNode(folder);
}

// The server already exists in the tree when the editor opens, so Cancel keeps it with whatever
// addServer put in it.
void ServerListPanel::newServer() {
    ServerNode* selected = m_view->selectedNode();
    ServerNode& server = m_tree.addServer(selected ? *selected : m_tree.root());
    m_view->selectNode(server);
    openEditor(server);
}

void ServerListPanel::editSelected() {
    ServerNode* node = m_view->selectedNode();
    if (!isEditable(m_tree, node)) return;
    if (m_tree.kind(*node) == ServerNodeKind::Server)
        openEditor(*node);
    else
        renameFolder(*node);
}

// open() returns at once, and WA_DeleteOnClose frees the dialog when it closes, so the panel keeps
// no pointer to it. m_passwords may be null, leaving passwords in the list file.
void ServerListPanel::openEditor(ServerNode& server) {
    auto* editor = new ServerEditorDialog(m_tree, server, m_launcher, m_passwords, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
}

void ServerListPanel::renameFolder(ServerNode& folder) {
    // Kept only as an address so the folder can be looked up again after the prompt without
    // dereferencing it.
    const ServerNode* wanted = &folder;
    QPointer<ServerListPanel> alive(this);
    const std::optional<std::string> answer =
        m_prompts.askText(kPromptTitle, "Folder name:", folder.text);
    // The prompt let other events run: the folder may be gone, or this page with it.
    if (!alive || !answer || !m_view->itemFor(wanted)) return;
    // The answer is read as IRC text and passed through cleanNodeText. If it cleans down to
    // nothing, the old name stays.
    const QString text = cleanNodeText(ircTextToQString(*answer));
    if (text.isEmpty()) return;
    m_tree.rename(folder, text.toStdString());
    m_view->selectNode(folder);
}

void ServerListPanel::deleteSelected() {
    ServerNode* node = m_view->selectedNode();
    if (!isEditable(m_tree, node)) return;
    // The question is chosen before the prompt, while node is sure to be valid.
    const bool isFolder = m_tree.kind(*node) == ServerNodeKind::Folder;
    QPointer<ServerListPanel> alive(this);
    if (!m_prompts.confirm(kPromptTitle, isFolder ? "Delete this Folder and its contents?"
                                                  : "Delete this Server?"))
        return;
    // itemFor compares addresses only, so a node removed during the prompt is detected here
    // without being dereferenced.
    if (!alive || !m_view->itemFor(node)) return;

    // The selection moves to the node that takes its place, else to the one before, else up.
    ServerNode* parent = node->parent;
    // Finds node's index among its siblings. The loop has no bound and relies on node being a
    // child of its parent.
    std::size_t position = 0;
    while (parent->children[position].get() != node)
        ++position;
    m_tree.remove(*node);
    // Removing the last child leaves the parent empty, so the parent itself is selected.
    if (parent->children.empty()) {
        m_view->selectNode(*parent);
        return;
    }
    // Example: deleting the third of three children (position 2) leaves two, so position becomes
    // min(2, 1) = 1, the new last one. Deleting the first of three keeps position 0, now the old
    // second child.
    position = std::min(position, parent->children.size() - 1);
    m_view->selectNode(*parent->children[position]);
}

void ServerListPanel::moveSelectedUp() {
    ServerNode* node = m_view->selectedNode();
    // Reselects only when moveUp reports a move. selectNode also stores the node's new index as
    // the bookmark.
    if (node && m_tree.moveUp(*node)) m_view->selectNode(*node);
}

void ServerListPanel::moveSelectedDown() {
    ServerNode* node = m_view->selectedNode();
    if (node && m_tree.moveDown(*node)) m_view->selectNode(*node);
}

void ServerListPanel::updateActions() {
    const bool editable = isEditable(m_tree, m_view->selectedNode());
    for (QAction* action : {m_edit, m_delete, m_moveUp, m_moveDown})
        action->setEnabled(editable);
}

void ServerListPanel::showDetails() {
    const ServerNode* node = m_view->selectedNode();
    if (!node || m_tree.kind(*node) != ServerNodeKind::Server) {
        m_details->setText(
            tr("<span style=\"color: gray\">Select a server, then Connect or double-click "
               "it.</span>"));
        return;
    }
    // Any tree change makes the view rebuild and emit selectedNodeChanged, so this reads the
    // record again after edits. Example: name a, network N, address h, ports 6667 give "<b>a</b> —
    // N<br>h   port 6667", plus an italic line when there are comments.
    const ServerRecord record = m_tree.record(*node);
    QString text = QStringLiteral("<b>%1</b>").arg(html(record.name));
    if (!record.network.empty()) text += QStringLiteral(" &mdash; %1").arg(html(record.network));
    text += QStringLiteral("<br>%1 &nbsp; %2 %3")
                .arg(record.address.empty() ? tr("(no address)") : html(record.address), tr("port"),
                     html(record.ports));
    if (!record.comments.empty())
        text += QStringLiteral("<br><i>%1</i>").arg(html(record.comments));
    m_details->setText(text);
}

}  // namespace nalvo
