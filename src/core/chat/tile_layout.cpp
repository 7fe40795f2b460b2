/*
 * Splits a main area into tile rectangles. Up to three tiles stack as full-width rows; more tiles
 * form two columns, each cut into rows by rounded shares of the height.
 */
#include "core/chat/tile_layout.h"

#include <cmath>

namespace nalvo {

namespace {

int roundedShare(int total, int part, int parts) {
    return static_cast<int>(std::lround(static_cast<double>(total) * part / parts));
}

void column(std::vector<PaneRect>& out, int x, int width, int rows, int height) {
    for (int row = 0; row < rows; ++row) {
        // Rows edge on rounded shares, not a fixed row height. With height 100 and 3 rows the
        // edges fall at 0, 33, 67 and 100, so the rows are 33, 34 and 33 high with no gap.
        const int top = roundedShare(height, row, rows);
        const int bottom = roundedShare(height, row + 1, rows);
        out.push_back({x, top, width, bottom - top});
    }
}

}  // namespace

std::vector<PaneRect> tileLayout(int count, int width, int height) {
    std::vector<PaneRect> out;
    if (count <= 0) return out;
    if (count <= 3) {
        column(out, 0, width, count, height);
        return out;
    }
    const int left = count / 2;
    const int split = roundedShare(width, 1, 2);
    column(out, 0, split, left, height);
    column(out, split, width - split, count - left, height);
    return out;
}

}  // namespace nalvo
