/*
 * Shows transfer rows from a TransferRows model as tree items, one top-level item per row id, with
 * the Completed column painted as a progress bar. Each item keeps its row id under a custom data
 * role on the Nick column, and every lookup from an id back to an item goes through that role.
 * Additions and removals are applied the moment the model signals them. Change signals only
 * collect ids in a set, and a timer later redraws all of them in one pass, so rapid progress
 * updates are coalesced.
 */
#include "gui/transfer_list.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStyledItemDelegate>

#include "core/dcc/byte_units.h"
#include "core/dcc/transfer_rows.h"
#include "core/ports/timer.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// The order must match the captions handed to the constructor, because these values are used
// directly as column indexes.
enum Column { kNick, kFile, kCompleted, kSize, kDone, kRate, kStatus };
constexpr int kIdRole = Qt::UserRole;
// percentOf fills this role; ProgressDelegate reads it to choose between a bar and plain text.
constexpr int kPercentRole = Qt::UserRole + 1;  // -1 before the transfer starts

// Draws the Completed column as a progress bar with its text.
class ProgressDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int percent = index.data(kPercentRole).toInt();
        // A negative percent means there is nothing to measure yet, so the cell falls back to the
        // default text drawing.
        if (percent < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar bar;
        // Insets the bar by 1 pixel at each side and 2 at top and bottom so neighbouring rows'
        // bars don't touch.
        bar.rect = option.rect.adjusted(1, 2, -1, -2);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = percent;
        bar.text = index.data(Qt::DisplayRole).toString();
        bar.textVisible = true;
        // Styles may draw a progress bar vertically when State_Horizontal is not set.
        bar.state = option.state | QStyle::State_Horizontal;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
    }
};

// A byte count in a readable unit, the exact count in its tooltip; other texts ("---") as
// they are.
void showBytes(QTreeWidgetItem* item, int column, const std::string& bytes) {
    const std::string shown = readableBytes(bytes);
    item->setText(column, QString::fromStdString(shown));
    // The tooltip is empty when readableBytes gave the text back unchanged, so "---" gets no "---
    // bytes" tooltip.
    item->setToolTip(column, shown == bytes
                                 ? QString()
                                 : QString::fromStdString(bytes) + QStringLiteral(" bytes"));
}

int percentOf(const TransferRow& row) {
    // -1 when the Completed text is "---" or empty; the delegate then draws that text without a
    // bar.
    if (row.completed == "---" || row.completed.empty()) return -1;
    // A zero-byte transfer that has started counts as complete, which also keeps the division
    // below from dividing by zero.
    if (row.totalBytes == 0) return 100;
    // Computed in long double so that multiplying a large byte count by 100 cannot wrap. The
    // result is truncated: 2047 of 2048 bytes gives 99, not 100.
    return static_cast<int>(static_cast<long double>(row.doneBytes) * 100 / row.totalBytes);
}

}  // namespace

TransferList::TransferList(TransferRows& rows, TimerFactory& timers, const QStringList& columns,
                           QWidget* parent)
    : QTreeWidget(parent), m_rows(rows), m_refresh(timers.createTimer()) {
    setColumnCount(columns.size());
    setHeaderLabels(columns);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setItemDelegateForColumn(kCompleted, new ProgressDelegate(this));
    header()->setStretchLastSection(true);
    setColumnWidth(kNick, 90);
    setColumnWidth(kFile, 260);
    setColumnWidth(kCompleted, 110);
    for (int column : {kSize, kDone, kRate})
        setColumnWidth(column, 80);
    // Rows that already exist are added before the signals are connected, so none is missed at
    // startup.
    for (const TransferRow& row : m_rows.rows())
        addRow(row.id);
    m_added = m_rows.added.connect([this](std::uint64_t id) { addRow(id); });
    m_touched = m_rows.changed.connect([this](std::uint64_t id) {
        m_changed.insert(id);
        // The timer is started only when it is idle, so a burst of changes shares one pending
        // refresh.
        if (!m_refresh->isActive()) m_refresh->start(kRefreshMs, false);
    });
    m_removed = m_rows.removed.connect([this](std::uint64_t id) {
        // The id is dropped from the pending set so a later refresh does not look it up. Deleting
        // a null item does nothing, and deleting a real item takes it out of the tree.
        m_changed.erase(id);
        delete itemOf(id);
    });
    m_refresh->setCallback([this] { refreshChanged(); });
}

TransferList::~TransferList() = default;

void TransferList::addRow(std::uint64_t id) {
    auto* item = new QTreeWidgetItem(this);
    // The id is kept only on the Nick column; itemOf and selectedIds read it from there.
    item->setData(kNick, kIdRole, QVariant::fromValue<qulonglong>(id));
    for (int column : {kCompleted, kSize, kDone, kRate})
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    refresh(item, id);
}

void TransferList::refresh(QTreeWidgetItem* item, std::uint64_t id) {
    const TransferRow* row = m_rows.find(id);
    // Does nothing when the model no longer has the row or when no item shows it.
    if (!row || !item) return;
    item->setText(kNick, ircTextToQString(row->nick));
    item->setText(kFile, ircTextToQString(row->fileName));
    item->setText(kCompleted, QString::fromStdString(row->completed));
    item->setData(kCompleted, kPercentRole, percentOf(*row));
    showBytes(item, kSize, row->size);
    showBytes(item, kDone, row->transferred);
    item->setText(kRate, QString::fromStdString(row->rate));
    item->setText(kStatus, ircTextToQString(row->status));
}

void TransferList::refreshChanged() {
    for (const std::uint64_t id : m_changed)
        refresh(itemOf(id), id);
    m_changed.clear();
}

// A linear scan over the top-level items, comparing the id stored on each.
QTreeWidgetItem* TransferList::itemOf(std::uint64_t id) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->data(kNick, kIdRole).toULongLong() == id) return item;
    }
    return nullptr;
}

std::vector<std::uint64_t> TransferList::selectedIds() const {
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            ids.push_back(topLevelItem(i)->data(kNick, kIdRole).toULongLong());
    return ids;
}

}  // namespace nalvo
