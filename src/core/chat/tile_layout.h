#pragma once

#include <vector>

namespace nalvo {

/// A rectangle of the main area in pixels.
struct PaneRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PaneRect&) const = default;
};

/// Where `count` tiles (1 to 8) stand in a main area of width × height, tile 1 first. Two and
/// three tiles are rows of the full width; from four on two columns of half the width, the
/// left one filled first with count / 2 tiles. Edges are rounded to whole pixels so the tiles
/// cover the area without gaps.
std::vector<PaneRect> tileLayout(int count, int width, int height);

}  // namespace nalvo
