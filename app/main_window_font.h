#pragma once
// "MS Sans Serif, 8, f2": the one font of the main window. Its controls show
// their texts in a font made from it, and every search run measures its hits
// in a font of its own made from the same values, so widths match. On a
// screen too small for the window the font is shrunk by fit (program_state.h),
// and the layout, measured in it, with it.

#include "platform/fonts.h"

namespace qen {

inline LogFont mainWindowFont(double fit = 1.0)
{
    LogFont font;
    font.shrink = fit;
    font.height = 8;
    font.pitchAndFamily = 2; // VARIABLE_PITCH
    font.faceName = "MS Sans Serif";
    return font;
}

} // namespace qen
