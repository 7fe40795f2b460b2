#include "gui/status_line_widget.h"

namespace nalvo {

StatusLineWidget::StatusLineWidget(StatusLine& model, QWidget* parent)
    : QComboBox(parent), m_model(model) {
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(40);
    setAccessibleName(tr("Status line"));
    for (const std::string& notice : m_model.notices())
        prepend(notice);
    m_added = m_model.added.connect([this](const std::string& notice) { prepend(notice); });
    m_cleared = m_model.cleared.connect([this] { clear(); });
}

void StatusLineWidget::prepend(const std::string& notice) {
    const QSignalBlocker blocker(this);
    insertItem(0, QString::fromStdString(notice));
    while (count() > static_cast<int>(StatusLine::kMaxNotices))
        removeItem(count() - 1);
    setCurrentIndex(0);
}

}  // namespace nalvo
