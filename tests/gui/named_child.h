#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace nalvo::test {

/// The child of parent with this object name; a test failure names it when there is none.
template <typename W>
W* namedChild(const QObject& parent, const char* name) {
    W* found = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace nalvo::test
