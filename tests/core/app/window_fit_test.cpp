/*
 * Table-driven test of fitWindow. It takes a saved window placement, the screens present and the
 * window's size needs, and returns the rectangle the window opens at. Each case names the
 * situation it covers.
 */
#include "core/app/window_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace nalvo {
namespace {

// A laptop screen (primary) with a panel at the top, and a larger screen to its right.
const DesktopRect kLaptop{0, 30, 1280, 770};
// A second screen to the laptop's right, so a window can straddle the two.
const DesktopRect kMonitor{1280, 0, 1920, 1080};
// From the cases below, the first pair is the minimum size (600 x 400) and the second the
// preferred first-run size (1100 x 760).
const WindowNeeds kNeeds{600, 400, 1100, 760};

// Worked numbers: centring 1000 x 700 on the laptop gives x = (1280 - 1000) / 2 = 140 and y = 30 +
// (770 - 700) / 2 = 65. A window at x 1000..1800 overlaps the laptop by 280 pixels and the monitor
// by 520, so it moves onto the monitor at x 1280. A first run lists the monitor first and lands
// there, at 1280 + (1920 - 1100) / 2 = 1690.
TEST(WindowFit, SavedPlaceFittedOntoTheScreensThereAre) {
    const struct {
        const char* what;
        WindowPlacement saved;
        std::vector<DesktopRect> screens;
        DesktopRect opens;
    } cases[] = {
        {"fits where it stood",
         {false, 100, 80, 900, 600},
         {kLaptop, kMonitor},
         {100, 80, 900, 600}},
        {"on the second screen",
         {false, 1500, 100, 1000, 700},
         {kLaptop, kMonitor},
         {1500, 100, 1000, 700}},
        {"across both: the screen holding most of it, moved in",
         {false, 1000, 100, 800, 500},
         {kLaptop, kMonitor},
         {1280, 100, 800, 500}},
        {"under the panel: moved below it",
         {false, 50, 0, 800, 500},
         {kLaptop},
         {50, 30, 800, 500}},
        {"the second screen has gone: centred on the primary",
         {false, 1500, 100, 1000, 700},
         {kLaptop},
         {140, 65, 1000, 700}},
        {"larger than the screen (saved at another scale)",
         {false, 0, 0, 2200, 1400},
         {kLaptop},
         {0, 30, 1280, 770}},
        {"smaller than the contents need",
         {false, 10, 40, 200, 150},
         {kLaptop},
         {10, 40, 600, 400}},
        {"a screen too small even for the minimum wins",
         {false, 0, 0, 900, 700},
         {{0, 0, 480, 270}},
         {0, 0, 480, 270}},
        {"first run: the preferred size, centred", {}, {kMonitor, kLaptop}, {1690, 160, 1100, 760}},
        {"first run on a small screen: nine tenths of it",
         {},
         {{0, 0, 960, 540}},
         {48, 27, 864, 486}},
        {"no screens: as saved", {false, 5, 6, 700, 500}, {}, {5, 6, 700, 500}},
        {"a damaged file's extreme numbers: centred on the primary",
         {false, 2147483600, -2147483600, 2147483647, 2147483647},
         {kLaptop},
         {0, 30, 1280, 770}},
    };
    // On a 960 x 540 screen, nine tenths is 864 x 486, centred at (48, 27); the extreme saved
    // numbers are treated like a missing screen and fill the primary.
    for (const auto& c : cases)
        EXPECT_EQ(fitWindow(c.saved, c.screens, kNeeds), c.opens) << c.what;
}

}  // namespace
}  // namespace nalvo
