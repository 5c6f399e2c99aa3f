#include "app/program_icon.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace qen::test {
namespace {

// A window at each scale takes the icon drawn for its size in device
// pixels, not the 32-pixel picture enlarged.
TEST(ProgramIcon, AWindowAtEachScaleTakesTheDrawingOfItsSize)
{
    const QIcon icon = programIconSet();
    for (const double scale : {1.0, 1.5, 2.0, 4.0, 8.0}) {
        const int side = static_cast<int>(32 * scale);
        const QImage shown = icon.pixmap(QSize(32, 32), scale).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown.size(), QSize(side, side)) << scale;
        EXPECT_EQ(shown, programIcon(side).convertToFormat(QImage::Format_ARGB32)) << scale;
    }
}

TEST(ProgramIcon, EachSizeIsDrawnNotEnlarged)
{
    const QImage small = programIcon().convertToFormat(QImage::Format_ARGB32);
    for (const int size : programIconSizes) {
        const QImage drawn = programIcon(size);
        ASSERT_EQ(drawn.size(), QSize(size, size));
        if (size % 32 == 0 && size > 32) {
            // Enlarged, every block of size/32 pixels would be one colour.
            const QImage enlarged = small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_NE(drawn.convertToFormat(QImage::Format_ARGB32), enlarged) << size;
        }
        // Something drawn, something left clear.
        EXPECT_EQ(qAlpha(drawn.pixel(size - 1, 0)), 0) << size;
        EXPECT_EQ(qAlpha(drawn.pixel(size / 2, size / 2)), 255) << size;
    }
}

} // namespace
} // namespace qen::test
