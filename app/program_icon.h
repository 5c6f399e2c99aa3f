#pragma once
// The program icon: a magnifier over a listing page, drawn for 32 x 32 pixels
// in the 16 colours of the standard palette, and the same drawing at the
// other sizes a desktop asks for.

#include <QIcon>
#include <QImage>

#include <array>

namespace qen {

// The sizes of the desktop's icon theme, in pixels.
inline constexpr std::array programIconSizes = {16, 24, 32, 48, 64, 128, 256};

QImage programIcon();
// The drawing at SIZE x SIZE pixels, smoothed; at 32 it is programIcon().
QImage programIcon(int size);
// Every size of programIconSizes, for a window to take the one its scale fits.
QIcon programIconSet();

} // namespace qen
