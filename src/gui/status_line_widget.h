#pragma once

#include <QComboBox>

#include "core/chat/status_line.h"

namespace nalvo {

/// The status line: shows the newest notice; its drop-down lists the earlier ones, newest
/// first.
class StatusLineWidget : public QComboBox {
    Q_OBJECT
  public:
    explicit StatusLineWidget(StatusLine& model, QWidget* parent = nullptr);

  private:
    void prepend(const std::string& notice);

    StatusLine& m_model;
    Signal<const std::string&>::Connection m_added;
    Signal<>::Connection m_cleared;
};

}  // namespace nalvo
