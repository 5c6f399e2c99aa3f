#pragma once
// Sizes, points and rectangles in pixels, and the rounding the layouts use to
// turn dialog units into them.

namespace qen {

struct Size {
    int width = 0;
    int height = 0;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// MulDiv: a * b / c rounded to the nearest integer (halves away from zero).
int mulDiv(int a, int b, int c);

} // namespace qen
