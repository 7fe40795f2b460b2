#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/common/signal.h"

namespace nalvo {

class Timer;
class TimerFactory;
class TransferRows;

/// One list of the Files page: a row per transfer with its columns, the Completed column
/// drawn as a progress bar. Rows follow the model; a burst of progress is drawn at most a few
/// times a second.
class TransferList : public QTreeWidget {
    Q_OBJECT
  public:
    /// Progress is drawn at most this often.
    static constexpr int kRefreshMs = 200;

    /// `columns` are the captions: nick, file name, completed, size, done, rate, status.
    TransferList(TransferRows& rows, TimerFactory& timers, const QStringList& columns,
                 QWidget* parent = nullptr);
    ~TransferList() override;

    /// The ids of the selected rows, top first.
    std::vector<std::uint64_t> selectedIds() const;
    /// The item showing a row, or none.
    QTreeWidgetItem* itemOf(std::uint64_t id) const;

  private:
    void addRow(std::uint64_t id);
    void refresh(QTreeWidgetItem* item, std::uint64_t id);
    void refreshChanged();

    TransferRows& m_rows;
    std::set<std::uint64_t> m_changed;
    std::unique_ptr<Timer> m_refresh;
    Signal<std::uint64_t>::Connection m_added;
    Signal<std::uint64_t>::Connection m_touched;
    Signal<std::uint64_t>::Connection m_removed;
};

}  // namespace nalvo
