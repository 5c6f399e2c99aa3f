/*
 * Counts the pixels in which two pictures of equal size differ inside a rectangle.
 */
#include "tests/support/pictures.h"

namespace qen::test {

int differingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    if (a.size() != b.size() || a.isNull() || !a.rect().contains(area))
        return -1;
    // One common format makes the values of pixel() comparable; RGB32 holds no alpha, so only
    // colours count.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differing += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
    return differing;
}

} // namespace qen::test
