/*
 * Presents a ChannelListing as a three-column table and batches the rows that stream in. The model
 * keeps its own row count, m_rows, changed only between begin and end calls. A changed signal from
 * the listing resets the whole model, while each appended row only starts a single-shot timer;
 * when it fires, all rows added since are announced in one insert. Both paths emit progressed.
 * Sorting is handed to the listing, whose changed signal then resets the view.
 */
#include "gui/channel_list_model.h"

#include "core/settings/channel_listing.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
// Rows that arrive while a list comes in are shown this often.
constexpr int kBatchMs = 150;
}  // namespace

ChannelListModel::ChannelListModel(ChannelListing& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {
    m_batch.setSingleShot(true);
    m_batch.setInterval(kBatchMs);
    connect(&m_batch, &QTimer::timeout, this, &ChannelListModel::flushAppended);
    // Later growth of the listing reaches the view only through flushAppended or resetRows.
    m_rows = static_cast<int>(m_list.shown().size());
    m_changed = m_list.changed.connect([this] { resetRows(); });
    m_appended = m_list.rowAppended.connect([this] {
        // Only the first row of a burst starts the timer and later ones wait for it, so 500 rows
        // arriving within 150 ms make one insert instead of 500.
        if (!m_batch.isActive()) m_batch.start();
    });
}

void ChannelListModel::resetRows() {
    // A pending batch is cancelled because the reset already counts every row.
    m_batch.stop();
    beginResetModel();
    m_rows = static_cast<int>(m_list.shown().size());
    endResetModel();
    emit progressed();
}

void ChannelListModel::flushAppended() {
    const int rows = static_cast<int>(m_list.shown().size());
    if (rows > m_rows) {
        // Example: with m_rows 10 and 25 rows shown, rows 10 to 24 are inserted and m_rows becomes
        // 25.
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    emit progressed();
}

int ChannelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ChannelListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ChannelListModel::data(const QModelIndex& index, int role) const {
    const auto& shown = m_list.shown();
    // Rows are read from the listing by position; an index past its end yields an empty value.
    if (!index.isValid() || index.row() >= static_cast<int>(shown.size())) return {};
    const ChannelRow& row = shown[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole && index.column() == kUsers)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Display and tooltip give the same text, so a cut-off topic can still be read in full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case kChannel:
            return ircTextToQString(row.name());
        case kUsers:
            return row.users;
        case kTopic:
            return ircTextToQString(row.topic());
        default:
            return {};
    }
}

QVariant ChannelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kChannel:
            return tr("Channel");
        case kUsers:
            return tr("Users");
        case kTopic:
            return tr("Topic");
        default:
            return {};
    }
}

void ChannelListModel::sort(int column, Qt::SortOrder order) {
    // Any column other than Users or Topic sorts by name.
    const ChannelSort key = column == kUsers   ? ChannelSort::Users
                            : column == kTopic ? ChannelSort::Topic
                                               : ChannelSort::Name;
    m_list.sortBy(key, order == Qt::DescendingOrder);  // fires changed: the rows are reset
}

}  // namespace nalvo
