#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace nalvo::test {

/// What namedChild throws for a child that is not there: the test stops with a failure that
/// names the child, where a null pointer would have crashed the whole run.
class MissingChild : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The child of parent with this object name and type; never null.
template <typename W>
W* namedChild(const QObject& parent, const char* name) {
    W* found = parent.findChild<W*>(QString::fromLatin1(name));
    if (!found)
        throw MissingChild(std::string("no child \"") + name + "\" of type " +
                           W::staticMetaObject.className());
    return found;
}

}  // namespace nalvo::test
