#pragma once

#include <QWidget>

#include "core/common/signal.h"
#include "core/settings/settings.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace nalvo {

class FloodGuard;
class IgnoreList;

/// The "Ignore" settings page: the ignored users with the time each has left (and the network
/// an entry holds on, in a column shown while any names one), "Delete", "Delete All" and
/// "Network...", the default duration of a new entry and the flood protection switches.
class IgnorePage : public QWidget {
    Q_OBJECT
  public:
    IgnorePage(IgnoreList& list, FloodGuard& flood, Settings::Ignore& settings,
               QWidget* parent = nullptr);

  private:
    void refill();

    IgnoreList& m_list;
    FloodGuard& m_flood;
    Settings::Ignore& m_settings;
    QTreeWidget* m_rows = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_deleteAll = nullptr;
    QPushButton* m_network = nullptr;
    bool m_filling = false;
    Signal<>::Connection m_changed;
};

}  // namespace nalvo
