#pragma once

#include <QAbstractTableModel>
#include <QTimer>

#include "core/common/signal.h"

namespace nalvo {

class ChannelListing;

/// The shown channel list as a table (Channel, Users, Topic) for a view. Rows are read from the
/// core list as the view paints them, so a list of tens of thousands of channels costs only
/// the rows on screen; rows arriving one by one reach the view in batches.
class ChannelListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { kChannel, kUsers, kTopic, kColumns };

    explicit ChannelListModel(ChannelListing& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  signals:
    /// The gauge, the counts or the label may have changed.
    void progressed();

  private:
    void flushAppended();
    void resetRows();

    ChannelListing& m_list;
    int m_rows = 0;  // the rows the view knows of
    QTimer m_batch;
    Signal<>::Connection m_changed;
    Signal<>::Connection m_appended;
};

}  // namespace nalvo
