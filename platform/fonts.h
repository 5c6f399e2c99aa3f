#pragma once
// Fonts as the window layouts describe them, and their metrics.

#include <string>

namespace qen {

struct LogFont {
    int height = 0; // 8 is taken as 8 points
    int width = 0;
    int weight = 0; // 0 = default
    bool italic = false;
    int charSet = 0;
    int pitchAndFamily = 0; // 2 = VARIABLE_PITCH
    std::string faceName;   // "MS Sans Serif" maps to Liberation Sans
    double shrink = 1.0;    // the height scaled by this (a window fitted to a small screen)
};

struct TextMetrics {
    int height = 0;       // tmHeight: the font's line height
    int aveCharWidth = 0; // mean advance of a-z and A-Z, rounded
    int overhang = 0;     // always 0
};

using FontId = int; // 0 is no font

} // namespace qen
