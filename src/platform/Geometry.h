#pragma once

namespace vexmora {

// A point in whichever space the name of the variable holding it says (screen, window, bitmap).
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Four edges. Whether right and bottom are inside the rectangle depends on the use: a window's
// outer rectangle has width right - left, as the window system reports it; the game's probe and
// capture rectangles are inclusive. Each use says which.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace vexmora
