#pragma once

#include <QIcon>

class QPainter;

namespace nalvo {

/// Draws the program's icon (a speech bubble) filling a square of `size` pixels. The same
/// shapes as the installed SVG, so every size is drawn sharp rather than scaled.
void paintAppIcon(QPainter& painter, int size);

/// The program's icon at the usual sizes; with `unread` above 0 a badge carries the count.
QIcon appIcon(int unread = 0);

}  // namespace nalvo
