#pragma once

#include <QLabel>

#include "core/common/signal.h"

namespace nalvo {

class NickList;
struct NickListLook;

/// The line above a channel's nick list that counts its users ("4 users: 1 op, 0 voiced,
/// 3 others"). A burst of changes (a big NAMES reply, a netsplit) is counted once.
class NickListHeader : public QLabel {
    Q_OBJECT
  public:
    explicit NickListHeader(NickList& nicks, QWidget* parent = nullptr);

    /// Stops following the list (it goes before this widget does).
    void detach();
    /// Wears the nick list's colours and font.
    void setLook(const NickListLook& look);

  private:
    void recount();

    const NickList* m_nicks;
    bool m_pending = false;
    Signal<>::Connection m_changed;
};

}  // namespace nalvo
