#pragma once

#include <vector>

#include "core/app/window_placement.h"

namespace nalvo {

/// A rectangle of the desktop in device-independent pixels.
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DesktopRect&) const = default;
};

/// What the main window needs of a screen besides its saved place.
struct WindowNeeds {
    int minimumWidth = 0;  ///< below this the window's contents no longer fit
    int minimumHeight = 0;
    int preferredWidth = 0;  ///< the size of the first run
    int preferredHeight = 0;
};

/// Where the main window opens, in device-independent pixels. `screens` are the areas the
/// screens there are now leave to windows, the primary screen first. The window goes to the
/// screen that holds most of its saved rectangle, or centred onto the primary screen when none
/// holds any of it (a screen that has gone away). It is never larger than that screen's area,
/// never smaller than the minimum where the area has room, and a part that hangs over an edge
/// is moved in. The first run (no size saved yet) opens at the preferred size, at most nine
/// tenths of the primary screen, centred. Without screens the saved rectangle stays.
DesktopRect fitWindow(const WindowPlacement& saved, const std::vector<DesktopRect>& screens,
                      const WindowNeeds& needs);

}  // namespace nalvo
