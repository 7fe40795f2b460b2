#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace nalvo {

/// The controls on a page whose label (a label's text, a button's or check box's text, a
/// group's title) has the typed text in it, a word start or inside a word, in the page's
/// order. Mnemonic marks ("&Connect") are not part of a label.
QList<QWidget*> controlsLabelled(const QWidget& page, const QString& typed);

/// Whether a caption has the typed text in it, as the labels above are matched.
bool labelMatches(const QString& label, const QString& typed);

}  // namespace nalvo
