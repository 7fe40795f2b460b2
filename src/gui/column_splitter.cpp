/*
 * Makes a horizontal splitter whose handles report a double click through the owner's
 * onHandleDoubleClicked. QSplitter calls createHandle for each handle it adds, and no child can be
 * collapsed to nothing.
 */
#include "gui/column_splitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace nalvo {
namespace {

class Handle : public QSplitterHandle {
  public:
    explicit Handle(ColumnSplitter& owner)
        : QSplitterHandle(Qt::Horizontal, &owner), m_owner(owner) {}

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Accepted so the double click goes no further than the handle.
        event->accept();
        if (m_owner.onHandleDoubleClicked) m_owner.onHandleDoubleClicked();
    }

  private:
    ColumnSplitter& m_owner;
};

}  // namespace

ColumnSplitter::ColumnSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setChildrenCollapsible(false);
}

QSplitterHandle* ColumnSplitter::createHandle() {
    return new Handle(*this);
}

}  // namespace nalvo
