#pragma once
// The main window's position and size as the settings file restores them.
// The stored numbers are whatever the file holds; they are brought into sane
// bounds before anything adds or centres them, so that no sum of position and
// size can overflow: a size between the window's minimum and kWindowMaxExtent,
// a position no farther than kWindowMaxExtent from the origin. The real window
// then moves the result onto the available screen.
namespace tov {

// The smallest window the pages are laid out for (the first-run panel is 640
// wide).
constexpr int kWindowMinWidth = 640;
constexpr int kWindowMinHeight = 480;
// Larger than any desktop of screens, small enough that twice it fits an int.
constexpr int kWindowMaxExtent = 100000;

struct WindowBounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowBounds&) const = default;
};

// Clamps each value to its bounds; a value that is not a number takes the
// lower bound of its range (0 for a position).
WindowBounds saneWindowBounds(double left, double top, double width, double height);

}  // namespace tov
