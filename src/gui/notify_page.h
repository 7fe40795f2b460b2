#pragma once

#include <QWidget>
#include <array>

#include "core/common/signal.h"
#include "core/settings/notify_list.h"

class QPushButton;
class QTreeWidget;

namespace nalvo {

class NotifyEditor;
class TextMeasurer;

/// The "Notify" settings page: the watched nicknames with their online mark and details, the
/// toolbar that edits the list, names an entry's network and reaches an online user, and the
/// eight column switches. The entries' networks show in a last column while any names one.
class NotifyPage : public QWidget {
    Q_OBJECT
  public:
    NotifyPage(NotifyList& list, NotifyEditor& editor, TextMeasurer& measurer,
               QWidget* parent = nullptr);

  private:
    void refill();
    void rowChosen();

    NotifyList& m_list;
    NotifyEditor& m_editor;
    TextMeasurer& m_measurer;
    QTreeWidget* m_rows = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_dccChat = nullptr;
    QPushButton* m_privateChat = nullptr;
    QPushButton* m_network = nullptr;
    std::array<QPushButton*, kNotifyColumns> m_switches{};
    bool m_filling = false;
    Signal<>::Connection m_changed;
};

}  // namespace nalvo
