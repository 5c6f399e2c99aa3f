// Lists that scroll show every row whole and painted on a real X server:
// scrolled down and back by arrow and wheel, each list shows what it showed
// at rest before, pixel for pixel. The built program under openbox.

#include "tests/support/pictures.h"
#include "tests/support/private_display.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <QImage>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qen::test {
namespace {

QImage screen(const PrivateDisplay& display, const TempTree& place, const std::string& name)
{
    const std::string file = place.path(name);
    runShell("import -display " + shellQuoted(display.name().toStdString()) + " -window root " + shellQuoted(file),
             place.root());
    return QImage(QString::fromStdString(file));
}

// How long the program may take at most to show what a test waits for:
// only so that a picture that never comes fails instead of hanging.
constexpr int pictureWaitLimitMs = 30000;

// Whether an area of a picture shows anything but one colour: a list that
// has been painted shows its entries.
bool showsSomething(const QImage& picture, const QRect& area)
{
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (picture.pixel(x, y) != picture.pixel(inside.topLeft()))
                return true;
    return false;
}

// The screen once every area shows something and two pictures in a row
// agree in all of them: the program has painted and stopped changing.
QImage settledScreen(const PrivateDisplay& display, const TempTree& place, const std::string& name,
                     const std::vector<QRect>& areas)
{
    QImage before = screen(display, place, name);
    for (int waited = 0; waited < pictureWaitLimitMs; waited += 100) {
        QThread::msleep(100);
        QImage now = screen(display, place, name);
        const bool settled = std::all_of(areas.begin(), areas.end(), [&](const QRect& area) {
            return showsSomething(now, area) && differingPixels(now, before, area) == 0;
        });
        if (settled)
            return now;
        before = std::move(now);
    }
    return before;
}

// The number of pixels of area in which the screen differs from expected,
// once that number is what wanted() accepts or the wait's limit has passed.
template <class Wanted>
int differingOnce(Wanted wanted, const PrivateDisplay& display, const TempTree& place, const std::string& name,
                  const QImage& expected, const QRect& area)
{
    int differing = differingPixels(screen(display, place, name), expected, area);
    for (int waited = 0; !wanted(differing) && waited < pictureWaitLimitMs; waited += 100) {
        QThread::msleep(100);
        differing = differingPixels(screen(display, place, name), expected, area);
    }
    return differing;
}

// A list of the main window in its layout units (a client area of 400 x 205).
struct ListPlace {
    const char* name;
    int x, y, width, height;
};

// Where a list lies on the screen, from the client area's place and size.
QRect onScreen(const ListPlace& list, const QRect& client)
{
    const auto across = [&](int units) { return units * client.width() / 400; };
    const auto down = [&](int units) { return units * client.height() / 205; };
    return QRect(client.x() + across(list.x), client.y() + down(list.y), across(list.width), down(list.height));
}

TEST(ListRows, ScrolledDownAndBackEveryListShowsWhatItShowedAtRest)
{
    if (!windowManagerAvailable() || !commandAvailable("import"))
        GTEST_SKIP() << "needs Xvfb, xdotool, openbox, xprop and ImageMagick's import";
    TempTree tree;
    for (int i = 0; i < 60; ++i)
        tree.file("F" + std::to_string(100000 + i) + ".LST", "10 PRINT\r\n");
    // Eight drives, more than the drive list shows at once.
    std::string drives = "C=" + tree.root();
    for (const char letter : std::string("ABDEFGH"))
        drives += std::string(",") + letter + "=" + tree.directory(std::string(1, letter));
    TempTree windir;
    TempTree pictures;

    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    ASSERT_TRUE(display.startWindowManager()) << display.windowManagerLog().toStdString();
    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root(),
                         {QString::fromStdString("QEN_DRIVES=" + drives)});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString main = display.waitForWindow("^Qen-Suchmaschine 2.0$");
    ASSERT_FALSE(main.isEmpty());
    display.xdotool({"windowfocus", "--sync", main});
    display.xdotool({"key", "Tab"}); // onto "OK": no caret blinks in the pictures
    display.xdotool({"mousemove", "0", "0"});
    const QRect client = display.clientRect(main);
    const ListPlace lists[] = {{"listings", 11, 25, 70, 167}, {"drives", 87, 153, 63, 44}};
    std::vector<QRect> insides;
    for (const ListPlace& list : lists)
        insides.push_back(onScreen(list, client).adjusted(3, 3, -3, -3));
    const QImage atRest = settledScreen(display, pictures, "at-rest.png", insides);

    int turn = 0;
    for (const ListPlace& list : lists) {
        const QRect place = onScreen(list, client);
        const QString arrowX = QString::number(place.right() - 9);
        const QString upY = QString::number(place.top() + 9), downY = QString::number(place.bottom() - 9);
        const QString insideX = QString::number(place.left() + 20), insideY = QString::number(place.top() + 10);
        struct Way {
            const char* name;
            QStringList down, up;
        };
        // clang-format off
        const Way ways[] = {
            {"arrows", {"mousemove", arrowX, downY, "click", "--repeat", "6", "--delay", "150", "1"},
             {"mousemove", arrowX, upY, "click", "--repeat", "6", "--delay", "150", "1"}},
            {"wheel", {"mousemove", insideX, insideY, "click", "--repeat", "2", "--delay", "150", "5"},
             {"mousemove", insideX, insideY, "click", "--repeat", "2", "--delay", "150", "4"}},
        };
        // clang-format on
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(list.name) + " by " + way.name);
            // Inside its frame, which shows where the focus is.
            const QRect inside = place.adjusted(3, 3, -3, -3);
            const std::string name = "back-" + std::to_string(turn++) + ".png";
            // Back only once the list has gone down, so that it has moved
            // both ways however late the program takes the clicks.
            display.xdotool(way.down);
            ASSERT_GT(differingOnce([](int d) { return d > 0; }, display, pictures, "down.png", atRest, inside), 0)
                << "the list did not move down";
            display.xdotool(way.up);
            display.xdotool({"mousemove", "0", "0"});
            EXPECT_EQ(differingOnce([](int d) { return d == 0; }, display, pictures, name, atRest, inside), 0)
                << "see " << pictures.path(name) << " against at-rest.png";
        }
    }

    display.xdotool({"key", "Escape"});
    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace qen::test
