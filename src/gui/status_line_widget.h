#pragma once

#include <QComboBox>

#include "core/chat/status_line.h"

namespace nalvo {

/// The status line: shows the newest notice; its drop-down lists the earlier ones, newest
/// first, and ends with "Clear Status List".
class StatusLineWidget : public QComboBox {
    Q_OBJECT
  public:
    explicit StatusLineWidget(StatusLine& model, QWidget* parent = nullptr);

    static constexpr const char* kClearText = "Clear Status List";
    /// Notices the opened drop-down shows at once.
    static constexpr int kVisibleNotices = 20;

  private:
    void prepend(const std::string& notice);
    void showNewest();

    StatusLine& m_model;
    Signal<const std::string&>::Connection m_added;
    Signal<const std::string&>::Connection m_replaced;
    Signal<>::Connection m_cleared;
};

}  // namespace nalvo
