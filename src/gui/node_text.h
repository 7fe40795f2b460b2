#pragma once

#include <QString>

namespace nalvo {

/// A node text as the user typed it, made safe for the one-node-per-line server list: control
/// characters become blanks (a tab or line break would change the tree when it is read back),
/// a leading "%" or "$" is dropped (it would make the node a server's data child) and
/// "HOST: " loses its blank (it would make the parent an old-style server on the next load).
/// Empty when nothing usable is left.
inline QString cleanNodeText(const QString& typed) {
    QString text = typed;
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    text = text.trimmed();
    while (text.startsWith(QLatin1Char('%')) || text.startsWith(QLatin1Char('$')))
        text = text.mid(1).trimmed();
    text.replace(QLatin1String("HOST: "), QLatin1String("HOST:"));
    return text;
}

}  // namespace nalvo
