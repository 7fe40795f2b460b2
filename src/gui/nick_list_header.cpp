#include "gui/nick_list_header.h"

#include <QPalette>
#include <QTimer>

#include "core/chat/nick_counts.h"
#include "core/chat/nick_list.h"
#include "core/chat/nick_list_look.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

NickListHeader::NickListHeader(NickList& nicks, QWidget* parent) : QLabel(parent), m_nicks(&nicks) {
    setObjectName(QStringLiteral("nickcounts"));
    setWordWrap(true);
    setContentsMargins(3, 1, 3, 1);
    m_changed = nicks.changed.connect([this] {
        if (m_pending) return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            recount();
        });
    });
    recount();
}

void NickListHeader::detach() {
    m_changed.reset();
    m_nicks = nullptr;
}

void NickListHeader::setLook(const NickListLook& look) {
    setFont(toQFont(FontSpec{look.fontName, look.fontSize}));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(look.backColor, colours));
    colours.setColor(QPalette::WindowText, toQColor(look.slimeTextColor, colours));
    setPalette(colours);
    setAutoFillBackground(true);
}

void NickListHeader::recount() {
    if (!m_nicks) return;
    // The column is narrow: the total on a line of its own, the groups below it.
    setText(QString::fromStdString(nickCountsText(countNicks(*m_nicks))).replace(": ", ":\n"));
}

}  // namespace nalvo
