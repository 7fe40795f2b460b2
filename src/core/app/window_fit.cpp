#include "core/app/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace nalvo {
namespace {

std::int64_t overlap(const DesktopRect& a, const DesktopRect& b) {
    // In 64 bits: a damaged settings file may hold any int as a position or size.
    const std::int64_t w =
        std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) - std::max(a.x, b.x);
    const std::int64_t h =
        std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Moves a rectangle no larger than the area inside it, by as little as it takes.
int moveIn(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

DesktopRect centred(int width, int height, const DesktopRect& area) {
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

}  // namespace

DesktopRect fitWindow(const WindowPlacement& saved, const std::vector<DesktopRect>& screens,
                      const WindowNeeds& needs) {
    const DesktopRect wanted{saved.x, saved.y, saved.width, saved.height};
    if (screens.empty()) return wanted;
    const DesktopRect& primary = screens.front();
    const auto fitted = [&](int width, int height, const DesktopRect& area) {
        return std::pair{std::min(std::max(width, needs.minimumWidth), area.width),
                         std::min(std::max(height, needs.minimumHeight), area.height)};
    };
    if (saved.unsaved()) {
        const auto [width, height] =
            fitted(std::min(needs.preferredWidth, primary.width * 9 / 10),
                   std::min(needs.preferredHeight, primary.height * 9 / 10), primary);
        return centred(width, height, primary);
    }
    const auto best = std::max_element(screens.begin(), screens.end(),
                                       [&](const DesktopRect& a, const DesktopRect& b) {
                                           return overlap(wanted, a) < overlap(wanted, b);
                                       });
    const bool onAScreen = overlap(wanted, *best) > 0;
    const auto [width, height] = fitted(wanted.width, wanted.height, onAScreen ? *best : primary);
    if (!onAScreen) return centred(width, height, primary);
    return {moveIn(wanted.x, width, best->x, best->width),
            moveIn(wanted.y, height, best->y, best->height), width, height};
}

}  // namespace nalvo
