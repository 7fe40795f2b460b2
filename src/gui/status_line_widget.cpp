/*
 * Shows the StatusLine model's notices in a combo box, newest at index 0. A fixed italic "clear"
 * item stays last. The model's added, replaced and cleared signals edit the items, each under a
 * signal blocker so these edits never reach the widget's own listeners. Only a user choice
 * (activated) acts: picking the last item clears the model, and anything else returns to the
 * newest notice.
 */
#include "gui/status_line_widget.h"

#include "qt/irc_text.h"

namespace nalvo {

StatusLineWidget::StatusLineWidget(StatusLine& model, QWidget* parent)
    : QComboBox(parent), m_model(model) {
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(40);
    setMaxVisibleItems(kVisibleNotices);
    setAccessibleName(tr("Status line"));
    addItem(tr(kClearText));
    QFont italic = font();
    italic.setItalic(true);
    setItemData(0, italic, Qt::FontRole);
    for (const std::string& notice : m_model.notices())
        prepend(notice);
    m_added = m_model.added.connect([this](const std::string& notice) { prepend(notice); });
    m_replaced = m_model.replaced.connect([this](const std::string& notice) {
        const QSignalBlocker blocker(this);
        // The replacement touches only the top item, and only when a notice exists.
        if (count() > 1) setItemText(0, ircTextToQString(notice));
    });
    m_cleared = m_model.cleared.connect([this] {
        const QSignalBlocker blocker(this);
        while (count() > 1)
            removeItem(0);
        // With only the clear item left, index -1 shows an empty box.
        setCurrentIndex(-1);
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == count() - 1)
            m_model.clear();
        else
            showNewest();
    });
}

void StatusLineWidget::prepend(const std::string& notice) {
    const QSignalBlocker blocker(this);
    insertItem(0, ircTextToQString(notice));
    // The last item is "Clear Status List"; the oldest notice sits just above it.
    while (count() > static_cast<int>(StatusLine::kMaxNotices) + 1)
        removeItem(count() - 2);
    setCurrentIndex(0);
}

void StatusLineWidget::showNewest() {
    const QSignalBlocker blocker(this);
    // With no notices the box shows nothing instead of the clear item.
    setCurrentIndex(count() > 1 ? 0 : -1);
}

}  // namespace nalvo
