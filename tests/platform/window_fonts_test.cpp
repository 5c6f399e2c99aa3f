/*
 * Checks how fonts are created and how texts are measured, mostly by relations between widths and
 * heights and seldom by fixed pixel counts. Each font test makes its own window system and a font
 * from one recipe that varies only in height, so no state passes from test to test. Where the
 * outcome has to match what a user sees, the font is set on a static control and read back from
 * its widget, and Qt's own fractional metrics of that font serve as the reference. The rest
 * compare one measuring path with another: single texts, growing batches and a measuring context.
 */
#include "platform/display_text.h"
#include "platform/geometry.h"
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace qen {
namespace {

// The face name is the one the tests expect to see replaced by Liberation Sans; the height is
// taken as points, so 8 gives an 8 point font.
LogFont windowFont(int height)
{
    LogFont font;
    font.height = height;
    font.pitchAndFamily = 2;
    font.faceName = "MS Sans Serif";
    return font;
}

TEST(MulDivTest, RoundsToTheNearestWithHalvesAwayFromZero)
{
    // The fraction decides the rounding: 205*13/8 is 333.125 and gives 333, 7/4 is 1.75 and gives
    // 2, and -3/2 is -1.5 and gives -2. The last case has a product of 10000000000, which does not
    // fit in 32 bits although its quotient does.
    struct Case {
        int a, b, c, expected;
    };
    // clang-format off
    for (const Case c : {Case{10, 6, 4, 15}, Case{3, 1, 2, 2}, Case{-3, 1, 2, -2}, Case{5, 1, 4, 1},
                         Case{7, 1, 4, 2}, Case{400, 7, 4, 700}, Case{205, 13, 8, 333}, Case{3, -1, 2, -2},
                         Case{100000, 100000, 100000, 100000}}) {
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
    // clang-format on
}

TEST(FontsTest, MsSansSerifIsShownAsLiberationSansInPoints)
{
    WindowSystem windows;
    const FontId font = windows.createFont(windowFont(8));
    // A font id of 0 stands for failure here, and the checks below would then say nothing about
    // the font asked for.
    ASSERT_NE(font, 0);
    test::createShownWindow(windows, 1,
                            {test::controlParams(ControlClass::Static, 200, "Listings:", SS_LEFT, {5, 5, 100, 20})});
    windows.setFont(1, 200, font);
    const QFont shown = widgetOf(windows, 1, 200)->font();
    // QFontInfo tells the family really used for drawing; the family of the QFont itself would
    // only repeat the name requested.
    EXPECT_EQ(QFontInfo(shown).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(shown.pointSize(), 8);
}

TEST(FontsTest, MetricsAreThoseOfTheFontAndGrowWithIt)
{
    WindowSystem windows;
    const FontId small = windows.createFont(windowFont(8));
    const FontId large = windows.createFont(windowFont(16));
    for (FontId font : {small, large, windows.systemFont()}) {
        const TextMetrics metrics = windows.textMetrics(font);
        EXPECT_GT(metrics.height, 0);
        EXPECT_GT(metrics.aveCharWidth, 0);
        EXPECT_LT(metrics.aveCharWidth, metrics.height);
        EXPECT_EQ(metrics.overhang, 0);
    }
    EXPECT_GT(windows.textMetrics(large).height, windows.textMetrics(small).height);
    EXPECT_GT(windows.textMetrics(large).aveCharWidth, windows.textMetrics(small).aveCharWidth);

    // Deleting the system font must leave it usable, so its id is asked for anew and still has to
    // give metrics.
    windows.deleteFont(windows.systemFont());
    EXPECT_GT(windows.textMetrics(windows.systemFont()).height, 0);
}

// Bytes in UTF-8 and in Windows-1252 that show the same word must have the same width. Those
// literals are split before the "e" because a hex escape would otherwise take the letter as
// another digit.
TEST(FontsTest, TextExtentMeasuresTheShownText)
{
    WindowSystem windows;
    const FontId font = windows.createFont(windowFont(8));
    const Size empty = windows.textExtent(font, "");
    const Size narrow = windows.textExtent(font, "iii");
    const Size wide = windows.textExtent(font, "WWW");
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(wide.width, narrow.width);
    EXPECT_EQ(wide.height, windows.textMetrics(font).height);
    // clang-format off
    EXPECT_EQ(windows.textExtent(font, "Gr\xC3\xB6\xC3\x9F" "e").width, windows.textExtent(font, "Gr\xF6\xDF" "e").width);
    // clang-format on

    MeasuringContext context(windows);
    // The context measures with the font selected into it, so this has to come before its first
    // measurement.
    context.select(font);
    EXPECT_EQ(context.textExtent("WWW").width, wide.width);
}

// A list box draws a text in fractional widths; its extent is no narrower,
// however long the text, so the end of the widest hit can be scrolled to.
TEST(FontsTest, TextExtentIsAtLeastTheWidthTheTextIsDrawnWith)
{
    WindowSystem windows;
    const FontId font = windows.createFont(windowFont(8));
    test::createShownWindow(windows, 1, {test::controlParams(ControlClass::Static, 200, "", SS_LEFT, {5, 5, 100, 20})});
    windows.setFont(1, 200, font);
    // The widget's font is the one the text is drawn with, so the reference width comes from it
    // and not from the request.
    const QFont shown = widgetOf(windows, 1, 200)->font();
    // clang-format off
    for (const std::string& text : {std::string("/home/benutzer/qb/lst/GRAFIK/UNTERORDNER/KREIS_UND_LINIEN_0123456789.LST"),
                                    std::string(300, 'i') + ".LST", std::string("/\xE4rger/\xC3\xBC" "ber/") + std::string(80, 'l')}) {
        const qreal drawn = QFontMetricsF(shown).horizontalAdvance(displayName(text));
        const int measured = windows.textExtent(font, text).width;
        // The whole-number extent may exceed the drawn width by less than 2: for 100.3 drawn, 101
        // and 102 pass, while 100 and 103 fail. Rounding each letter by itself would drift far
        // outside this over 300 letters.
        EXPECT_GE(measured, drawn) << text;
        EXPECT_LT(measured, drawn + 2) << text;
    }
    // clang-format on
}

// An ASCII text's extent is the sum of its shown characters' advances,
// rounded up once, however the sum is taken.
TEST(FontsTest, AnAsciiTextMeasuresAsTheSumOfItsAdvances)
{
    WindowSystem windows;
    const FontId font = windows.createFont(windowFont(8));
    test::createShownWindow(windows, 1, {test::controlParams(ControlClass::Static, 200, "", SS_LEFT, {5, 5, 100, 20})});
    windows.setFont(1, 200, font);
    const QFontMetricsF metrics(widgetOf(windows, 1, 200)->font());
    // A fixed seed repeats the same texts in each run, so the round number in a failure is enough
    // to find the text again.
    std::mt19937 random(11);
    // The range takes in NUL and the other control bytes, which are measured as displayName shows
    // them.
    std::uniform_int_distribution<int> byte(0, 127);
    std::uniform_int_distribution<int> length(0, 90);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += static_cast<char>(byte(random));
        qreal sum = 0;
        const QString shown = displayName(text);
        for (const QChar c : shown)
            sum += metrics.horizontalAdvance(c);
        // Rounding comes after the sum: two advances of 3.4 make 6.8 and give 7, where rounding
        // each up first would give 8.
        EXPECT_EQ(windows.textExtent(font, text).width, static_cast<int>(std::ceil(sum))) << round;
    }
}

// The widest of a batch is the widest of its texts measured one by one,
// however much each shares with the one before it.
TEST(FontsTest, TheWidestOfTextsIsTheWidestExtentOfAnyOfThem)
{
    WindowSystem windows;
    const FontId font = windows.createFont(windowFont(8));
    // clang-format off
    const std::vector<std::vector<std::string>> batches = {
        {},
        {""},
        {"/qb/lst/i.LST", "/qb/lst/A.LST", "/qb/lst/WWWWWW.LST", "/qb/lst/WWWWWWW.LST", "/qb/lst/i.LST"},
        {"/qb/lst/WWWWWW.LST", "/qb/lst/WWW", "/qb/lst/WWWWWWWWW"},
        {"/qb/\xC4rger/W.LST", "/qb/\xC4rger/WWWWWWWW.LST", "/qb/\xC3\x84rger/WWWWWWWW.LST", "/qb/Arger/WWWWWWWWWWW.LST"},
        {"/qb/a\tb/WWWW.LST", "/qb/a\tb/WWWWW.LST", "/qb/a\x01" "b/i.LST", "/qb/a\x7F" "b/i.LST"},
        {"/qb/\xFF/WW", "/qb/\xFF/WW\xE4WWWWWWW", "/qb/\xFF/WW\xE4", "/qb/iiiiiiiiiiiiiiiii"},
    };
    // clang-format on
    for (const std::vector<std::string>& texts : batches) {
        // Each text last in a batch of those before it: the widest so far.
        TextBatch batch;
        // Starts at 0 because an empty batch has width 0, which the next check confirms before
        // anything is appended.
        int widest = 0;
        EXPECT_EQ(windows.widestTextWidth(font, batch), 0);
        for (const std::string& text : texts) {
            batch.append(text);
            widest = std::max(widest, windows.textExtent(font, text).width);
            // Asked again after each append, so a later narrow text, such as the second i.LST,
            // must not lower the result.
            EXPECT_EQ(windows.widestTextWidth(font, batch), widest) << text;
        }
    }
}

// A control byte shows as a box, a character of its own width.
TEST(FontsTest, TextExtentMeasuresAControlByteAsItsBox)
{
    WindowSystem windows;
    const FontId font = windows.createFont(windowFont(8));
    const int box = windows.textExtent(font, "\xE2\x96\xA1").width; // U+25A1 itself
    // With a width of 0 the comparisons below could hold although nothing was measured.
    ASSERT_GT(box, 0);
    EXPECT_EQ(windows.textExtent(font, "\t").width, box);
    EXPECT_EQ(windows.textExtent(font, "\x01").width, box);
    // clang-format off
    EXPECT_EQ(windows.textExtent(font, "A\tB\xE4").width, windows.textExtent(font, "A\xE2\x96\xA1" "B\xC3\xA4").width);
    // clang-format on
}

} // namespace
} // namespace qen
