#pragma once
// The program icon: a magnifier over a listing page, 32 x 32 pixels in the
// 16 colours of the standard palette.

#include <QImage>

namespace qen {

QImage programIcon();

} // namespace qen
