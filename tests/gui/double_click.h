#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace nalvo::test {

/// A double click as a mouse makes it: a click, then the press that Qt reports as the double
/// click. QTest's double click alone has no first press, and an item view takes it for one.
inline void doubleClick(QWidget* widget, const QPoint& at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

}  // namespace nalvo::test
