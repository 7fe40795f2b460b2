#include "gui/nick_list_accessible.h"

#include <QWidget>
#include <QWindow>

#include "gui/tnicklistbox.h"

namespace nalvo {
namespace {

// One nick of the list, known by its row.
class NickRowAccessible : public QAccessibleInterface {
  public:
    NickRowAccessible(NickListAccessible& list, int row) : m_list(list), m_row(row) {}

    bool isValid() const override { return m_list.box() && m_row < m_list.box()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list.window(); }
    QAccessibleInterface* parent() const override { return &m_list; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) return m_list.box()->rowText(m_row);
        if (kind == QAccessible::Description) return m_list.box()->rowDetails(m_row);
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const Tnicklistbox& box = *m_list.box();
        const QRect shown = box.rowRect(m_row);
        return {box.viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.multiSelectable = true;
        state.selected = m_list.box()->rowSelected(m_row);
        state.invisible =
            !m_list.box()->viewport()->rect().intersects(m_list.box()->rowRect(m_row));
        state.offscreen = state.invisible;
        return state;
    }

  private:
    NickListAccessible& m_list;
    int m_row;
};

QAccessibleInterface* nickListFactory(const QString&, QObject* object) {
    if (auto* box = qobject_cast<Tnicklistbox*>(object)) return new NickListAccessible(box);
    return nullptr;
}

}  // namespace

NickListAccessible::NickListAccessible(Tnicklistbox* box)
    : QAccessibleWidget(box, QAccessible::List), m_box(box) {
    box->setAccessible(this);
}

NickListAccessible::~NickListAccessible() {
    dropRowsPast(0);
    if (m_box) m_box->setAccessible(nullptr);
}

void NickListAccessible::boxGone() {
    dropRowsPast(0);
    m_box = nullptr;
}

void NickListAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(nickListFactory);
        return true;
    }();
    (void)installed;
}

Tnicklistbox* NickListAccessible::box() const {
    return m_box;
}

int NickListAccessible::childCount() const {
    return box() ? box()->rowCount() : 0;
}

QAccessibleInterface* NickListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto row = static_cast<std::size_t>(index);
    if (row >= m_rows.size()) m_rows.resize(row + 1, 0);
    if (m_rows[row] == 0)
        m_rows[row] = QAccessible::registerAccessibleInterface(
            new NickRowAccessible(const_cast<NickListAccessible&>(*this), index));
    return QAccessible::accessibleInterface(m_rows[row]);
}

int NickListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row] == id && id != 0) return static_cast<int>(row);
    return -1;
}

QAccessibleInterface* NickListAccessible::childAt(int x, int y) const {
    if (!box()) return nullptr;
    const QPoint at = box()->viewport()->mapFromGlobal(QPoint(x, y));
    const int row = box()->rowAt(at);
    return row < 0 ? nullptr : child(row);
}

void NickListAccessible::dropRowsPast(int count) {
    const auto keep = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t row = keep; row < m_rows.size(); ++row)
        if (m_rows[row] != 0) QAccessible::deleteAccessibleInterface(m_rows[row]);
    if (m_rows.size() > keep) m_rows.resize(keep);
}

}  // namespace nalvo
