/*
 * Draws a plain-text caption cut on the right with an ellipsis to fit the bar's current contents
 * width. A tooltip holds the whole caption only while it is cut. Both a new caption and a resize
 * can change what fits, so each one renews the tooltip.
 */
#include "gui/title_bar.h"

#include <QPainter>
#include <QStyle>

namespace nalvo {

TitleBar::TitleBar(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TitleBar::setCaption(const QString& caption) {
    setText(caption);
    updateToolTip();
}

QString TitleBar::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TitleBar::sizeHint() const {
    // A width of 0 lets the layout shrink the bar as far as it likes, while the height stays one
    // line of the label's font.
    return {0, QLabel::sizeHint().height()};
}

QSize TitleBar::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void TitleBar::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

void TitleBar::updateToolTip() {
    // An empty tooltip string removes the tooltip when the whole caption fits.
    setToolTip(shownText() == text() ? QString() : text());
}

}  // namespace nalvo
