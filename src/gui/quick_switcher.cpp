/*
 * Runs a popup that jumps to an entry chosen by typed letters. open() fetches a fresh list of
 * entries from the callback. showMatches() then ranks them again on every change to the typed text
 * and refills the tree, and activateRow() closes the popup before running the chosen entry's
 * action. The list never takes the focus: eventFilter catches Enter, Escape, Up and Down in the
 * line and applies them to the list, so typing goes on without interruption.
 */
#include "gui/quick_switcher.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/name_match.h"

namespace nalvo {
namespace {

constexpr int kWidth = 460;
// The list is sized to this many rows however many match, so the popup keeps its height while the
// user types.
constexpr int kRowsShown = 10;

}  // namespace

QuickSwitcher::QuickSwitcher(Entries entries, QWidget* window)
    : QFrame(window, Qt::Popup), m_entries(std::move(entries)) {
    setObjectName(QStringLiteral("quickSwitcher"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(tr("Go to"));
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("switcherText"));
    m_line->setPlaceholderText(tr("Go to a conversation, a network or an action"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("switcherList"));
    // The line keeps the focus, and the list moves only through the keys the line's filter passes
    // on.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformRowHeights(true);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderHidden(true);
    m_list->setColumnCount(2);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_nothing = new QLabel(tr("Nothing has these letters."), this);
    m_nothing->setObjectName(QStringLiteral("switcherNothing"));
    m_nothing->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_line);
    layout->addWidget(m_list);
    layout->addWidget(m_nothing);
    connect(m_line, &QLineEdit::textChanged, this, &QuickSwitcher::showMatches);
    // A row index from either signal maps through m_shown to the entry in m_all.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { activateRow(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { activateRow(m_list->indexOfTopLevelItem(item)); });
    // Sends the line's key presses through eventFilter before the line itself sees them.
    m_line->installEventFilter(this);
}

void QuickSwitcher::open() {
    // Entries are fetched again on every opening, so anything added since the last opening shows
    // up; m_shown indexes into this copy.
    m_all = m_entries();
    m_line->clear();
    showMatches({});
    QWidget* window = parentWidget();
    const int rowHeight =
        m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 4;
    m_list->setFixedHeight(rowHeight * kRowsShown + 2 * m_list->frameWidth());
    // The width is capped by the window: a 400-pixel-wide window gives min(460, 380) = 380.
    resize(std::min(kWidth, window->width() - 20), sizeHint().height());
    // Over the top of the window, in the middle, as a command line would be.
    move(window->mapToGlobal(QPoint((window->width() - width()) / 2, window->height() / 8)));
    show();
    m_line->setFocus(Qt::PopupFocusReason);
}

void QuickSwitcher::showMatches(const QString& typed) {
    std::vector<std::string> names;
    names.reserve(m_all.size());
    for (const SwitcherEntry& entry : m_all)
        names.push_back(entry.name.toStdString());
    // names is built in m_all's order, so the indices rankNames returns, best first, also address
    // m_all.
    m_shown = rankNames(names, typed.toStdString());
    m_list->clear();
    // The kind of each entry in the colour of hints, beside its name.
    const QColor hint = palette().color(QPalette::PlaceholderText);
    for (const std::size_t index : m_shown) {
        auto* item = new QTreeWidgetItem(m_list, {m_all[index].name, m_all[index].kind});
        item->setForeground(1, hint);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The best match becomes current, so Enter with no arrow keys takes it; with no rows the item
    // is null and nothing is current.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    m_nothing->setVisible(m_shown.empty());
}

void QuickSwitcher::activateRow(int row) {
    // Turns away the -1 that indexOfTopLevelItem gives when no item is current.
    if (row < 0 || static_cast<std::size_t>(row) >= m_shown.size()) return;
    // The choice runs once the popup is gone, so that what it opens keeps the focus.
    const std::function<void()> activate = m_all[m_shown[static_cast<std::size_t>(row)]].activate;
    close();
    // An entry without an action only closes the popup.
    if (activate) activate();
}

bool QuickSwitcher::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the line are handled here; every other event gets the frame's usual
    // handling.
    if (watched != m_line || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            activateRow(m_list->indexOfTopLevelItem(m_list->currentItem()));
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            const int rows = m_list->topLevelItemCount();
            const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
            // The arrows wrap around. With 5 rows, Up from row 0 gives (0 - 1 + 5) % 5 = 4, and
            // Down with no current row (-1) gives (-1 + 1 + 5) % 5 = 0.
            if (rows > 0) m_list->setCurrentItem(m_list->topLevelItem((row + step + rows) % rows));
            return true;
        }
        default:
            // Letters and other keys pass on to the line for typing.
            return false;
    }
}

}  // namespace nalvo
