#pragma once
// Pictures of what a window shows, compared pixel for pixel.

#include <QImage>
#include <QRect>

namespace qen::test {

// How many pixels of area differ between a and b; -1 when the pictures differ
// in size or do not hold the area.
int differingPixels(const QImage& a, const QImage& b, const QRect& area);

} // namespace qen::test
