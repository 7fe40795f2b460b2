#pragma once

#include <QWidget>

#include "core/common/signal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace nalvo {

class ChannelListModel;
class ChannelListPage;
class ChannelListing;

/// The channel list page of "Public Chat": the filter settings, the request and filter
/// buttons with the progress gauge, the sortable list of channels, and the archived lists.
class ChannelListWidget : public QWidget {
    Q_OBJECT
  public:
    ChannelListWidget(ChannelListing& list, ChannelListPage& page, QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* makeFilterBox();
    QWidget* makeArchiveBox();
    void readFilter();
    /// Shows the filter as core holds it (a "/list" command may have set it).
    void showFilter();
    void refreshState();
    void refreshArchives();
    void refreshProgress();
    int selectedRow() const;
    QString selectedArchive() const;

    ChannelListing& m_list;
    ChannelListPage& m_page;
    ChannelListModel* m_model = nullptr;
    QLabel* m_current = nullptr;
    QSpinBox* m_minUsers = nullptr;
    QSpinBox* m_maxUsers = nullptr;
    QCheckBox* m_keywordOn = nullptr;
    QLineEdit* m_keyword = nullptr;
    QCheckBox* m_removeAdult = nullptr;
    QCheckBox* m_special = nullptr;
    QPushButton* m_get = nullptr;
    QPushButton* m_refilter = nullptr;
    QPushButton* m_join = nullptr;
    QPushButton* m_addFavourite = nullptr;
    QProgressBar* m_gauge = nullptr;
    QTableView* m_view = nullptr;
    QListWidget* m_archives = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_delete = nullptr;
    Signal<>::Connection m_stateWatch;
    Signal<>::Connection m_filterWatch;
};

}  // namespace nalvo
