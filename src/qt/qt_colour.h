#pragma once

#include <QColor>
#include <QPalette>

#include "core/chat/colour.h"

namespace nalvo {

/// The colour to draw; system colours (negative values) come from the matching palette role.
/// "No colour" gives an invalid QColor.
QColor toQColor(Colour colour, const QPalette& palette);

/// A drawn colour as a theme colour.
Colour fromQColor(const QColor& color);

}  // namespace nalvo
