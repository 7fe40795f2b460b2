#include "gui/tnicklistbox.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/chat/nick_list.h"
#include "core/common/text.h"
#include "qt/irc_text.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

// Rows are read from the NickList each time they are needed, so the view never holds a copy.
// The row count the view sees catches up with the list once per event-loop pass, so a netsplit
// of thousands of quits costs one reload, not thousands of row moves.
class Tnicklistbox::Model : public QAbstractListModel {
  public:
    explicit Model(NickList& nicks) : m_nicks(nicks), m_rows(static_cast<int>(nicks.count())) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() ||
            static_cast<std::size_t>(index.row()) >= m_nicks.count())
            return {};
        return ircTextToQString(m_nicks.shownText(static_cast<std::size_t>(index.row())));
    }
    void reload() {
        beginResetModel();
        m_rows = static_cast<int>(m_nicks.count());
        endResetModel();
    }

  private:
    NickList& m_nicks;
    int m_rows;
};

class Tnicklistbox::Delegate : public QStyledItemDelegate {
  public:
    Delegate(const Tnicklistbox& box, NickList& nicks, CurrentNick currentNick)
        : m_box(box), m_nicks(nicks), m_currentNick(std::move(currentNick)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto row = static_cast<std::size_t>(index.row());
        if (row >= m_nicks.count()) return;
        const NickList::Item& item = m_nicks.at(row);
        const NickListLook& look = m_box.look();
        Colour back;
        Colour text;
        switch (m_nicks.group(row)) {
            case RankGroup::Operator:
                back = look.opBackColor;
                text = look.opTextColor;
                break;
            case RankGroup::Voiced:
                back = look.voiceBackColor;
                text = look.voiceTextColor;
                break;
            case RankGroup::Other:
                back = look.slimeBackColor;
                text = look.slimeTextColor;
                break;
            case RankGroup::Unknown:
                return;  // an item of no known group is not drawn
        }
        if (m_currentNick && toLowerAscii(item.nick) == toLowerAscii(m_currentNick()))
            text = look.meTextColor;
        else if (m_box.nickColour)
            text = m_box.nickColour(item.nick, back).value_or(text);
        if (option.state & QStyle::State_Selected) {
            back = look.selectBackColor;
            text = look.selectTextColor;
        }
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, toQColor(back, palette));
        painter->setPen(toQColor(text, palette));
        painter->setFont(option.font);
        const QRect textRect = option.rect.adjusted(3, 2, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          ircTextToQString(m_nicks.shownText(row)));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {option.fontMetrics.horizontalAdvance(index.data().toString()) + 6,
                m_box.itemHeight()};
    }

  private:
    const Tnicklistbox& m_box;
    NickList& m_nicks;
    CurrentNick m_currentNick;
};

Tnicklistbox::Tnicklistbox(NickList& nicks, CurrentNick currentNick, const NickListLook& look,
                           QWidget* parent)
    : QListView(parent),
      m_nicks(nicks),
      m_look(look),
      m_model(std::make_unique<Model>(nicks)),
      m_delegate(std::make_unique<Delegate>(*this, nicks, std::move(currentNick))) {
    setLook(look);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setModel(m_model.get());
    setItemDelegate(m_delegate.get());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { copySelectionToModel(); });
    m_edited = m_nicks.edited.connect([this](const NickListEdit&) { scheduleCatchUp(); });
    m_selectionChanged = m_nicks.selectionChanged.connect([this] {
        if (!m_syncing) selectFromModel();
    });
    selectFromModel();
}

Tnicklistbox::~Tnicklistbox() {
    // The view lets go of the model and delegate before they are destroyed.
    m_behind = false;
    setModel(nullptr);
}

void Tnicklistbox::setLook(const NickListLook& look) {
    m_look = look;
    setFont(toQFont(FontSpec{m_look.fontName, m_look.fontSize}));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(m_look.backColor, colours));
    setPalette(colours);
    // Uniform item sizes are cached: a new font needs the items laid out again, now.
    if (selectionModel()) {  // none yet while the box is being built
        m_behind = true;
        catchUp();
    }
    viewport()->update();
}

int Tnicklistbox::itemHeight() const {
    return fontMetrics().height() + 4;
}

int Tnicklistbox::fittingWidth(int height) const {
    int widest = 0;
    for (std::size_t i = 0; i < m_nicks.count(); ++i)
        widest = std::max(widest,
                          fontMetrics().horizontalAdvance(ircTextToQString(m_nicks.shownText(i))));
    const bool allFit = static_cast<long long>(m_nicks.count()) * itemHeight() <= height;
    return widest + 15 + (allFit ? 0 : 12);
}

void Tnicklistbox::scheduleCatchUp() {
    if (m_behind) return;
    m_behind = true;
    QMetaObject::invokeMethod(
        this, [this] { catchUp(); }, Qt::QueuedConnection);
}

// The rows are read again and the selection, kept by the list's items however they moved, is
// given back; the scroll position stays.
void Tnicklistbox::catchUp() {
    if (!m_behind) return;
    m_behind = false;
    const int scrolled = verticalScrollBar()->value();
    m_syncing = true;
    m_model->reload();
    doItemsLayout();
    m_syncing = false;
    selectFromModel();
    verticalScrollBar()->setValue(scrolled);
}

bool Tnicklistbox::event(QEvent* event) {
    catchUp();  // input and paints always meet the current rows
    return QListView::event(event);
}

bool Tnicklistbox::viewportEvent(QEvent* event) {
    catchUp();
    return QListView::viewportEvent(event);
}

void Tnicklistbox::selectFromModel() {
    m_syncing = true;
    QItemSelection selection;
    for (std::size_t i = 0; i < m_nicks.count(); ++i) {
        if (!m_nicks.at(i).selected) continue;
        const QModelIndex index = m_model->index(static_cast<int>(i));
        selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void Tnicklistbox::copySelectionToModel() {
    if (m_syncing) return;
    m_syncing = true;
    for (std::size_t i = 0; i < m_nicks.count(); ++i)
        m_nicks.setSelected(i, selectionModel()->isRowSelected(static_cast<int>(i), QModelIndex()));
    m_syncing = false;
}

}  // namespace nalvo
