#include "gui/deferred_page.h"

#include <QVBoxLayout>

namespace nalvo {

DeferredPage::DeferredPage(Factory factory, QWidget* parent)
    : QWidget(parent), m_factory(std::move(factory)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void DeferredPage::build() {
    if (!m_factory) return;
    // Taken out first: a page that shows a dialog while it is made cannot build itself twice.
    const Factory factory = std::move(m_factory);
    m_factory = nullptr;
    layout()->addWidget(factory());
}

void DeferredPage::showEvent(QShowEvent* event) {
    build();
    QWidget::showEvent(event);
}

}  // namespace nalvo
