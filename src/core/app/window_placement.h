#pragma once

namespace nalvo {

/// The main window's position and size in the normal state, in device-independent pixels, and
/// whether it is maximized. The defaults are what a program folder without a saved size holds.
struct WindowPlacement {
    static constexpr int kUnsaved = 100;  ///< width and height before any size was saved

    bool maximized = false;
    int x = 100;
    int y = 100;
    int width = kUnsaved;
    int height = kUnsaved;

    /// No size was saved yet (the first run).
    bool unsaved() const { return width <= kUnsaved && height <= kUnsaved; }
};

}  // namespace nalvo
