/*
 * Converts the settings file's raw window numbers into integer bounds: each value is clamped to
 * its range and rounded, and NaN becomes 0 for a position or the minimum for a size.
 */
#include "platform/window_bounds.h"

#include <algorithm>
#include <cmath>

namespace tov {

namespace {
int clampToInt(double v, int lo, int hi, int ifNotANumber)
{
    if (std::isnan(v))
        return ifNotANumber;
    // Clamping comes before rounding, so a width of 1e9 yields 100000.
    return static_cast<int>(std::lround(std::clamp(v, double(lo), double(hi))));
}
}  // namespace

WindowBounds saneWindowBounds(double left, double top, double width, double height)
{
    return WindowBounds{clampToInt(left, -kWindowMaxExtent, kWindowMaxExtent, 0),
                        clampToInt(top, -kWindowMaxExtent, kWindowMaxExtent, 0),
                        clampToInt(width, kWindowMinWidth, kWindowMaxExtent, kWindowMinWidth),
                        clampToInt(height, kWindowMinHeight, kWindowMaxExtent, kWindowMinHeight)};
}

}  // namespace tov
