#pragma once
// Layout units of the main window: a horizontal unit is a quarter of the
// window font's average character width, a vertical unit an eighth of its
// height, each rounded by MulDiv.

#include "platform/fonts.h"
#include "platform/geometry.h"

namespace qen {

struct LayoutUnits {
    int cx = 0; // aveCharWidth + overhang of the window font
    int cy = 0; // height of the window font

    static LayoutUnits fromMetrics(const TextMetrics& metrics)
    {
        return {metrics.aveCharWidth + metrics.overhang, metrics.height};
    }
    int horizontal(int value) const { return mulDiv(value, cx, 4); }
    int vertical(int value) const { return mulDiv(value, cy, 8); }
    Rect rect(int x, int y, int width, int height) const
    {
        return {horizontal(x), vertical(y), horizontal(width), vertical(height)};
    }
};

} // namespace qen
