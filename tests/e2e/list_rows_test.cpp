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

#include <string>

namespace qen::test {
namespace {

QImage screen(const PrivateDisplay& display, const TempTree& place, const std::string& name)
{
    const std::string file = place.path(name);
    runShell("import -display " + shellQuoted(display.name().toStdString()) + " -window root " + shellQuoted(file),
             place.root());
    return QImage(QString::fromStdString(file));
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
    QThread::msleep(500);
    const QImage atRest = screen(display, pictures, "at-rest.png");
    const QRect client = display.clientRect(main);

    const ListPlace lists[] = {{"listings", 11, 25, 70, 167}, {"drives", 87, 153, 63, 44}};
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
        const Way ways[] = {
            {"arrows", {"mousemove", arrowX, downY, "click", "--repeat", "6", "--delay", "150", "1"},
             {"mousemove", arrowX, upY, "click", "--repeat", "6", "--delay", "150", "1"}},
            {"wheel", {"mousemove", insideX, insideY, "click", "--repeat", "2", "--delay", "150", "5"},
             {"mousemove", insideX, insideY, "click", "--repeat", "2", "--delay", "150", "4"}},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(list.name) + " by " + way.name);
            display.xdotool(way.down);
            display.xdotool(way.up);
            display.xdotool({"mousemove", "0", "0"});
            QThread::msleep(400);
            const std::string name = "back-" + std::to_string(turn++) + ".png";
            // Inside its frame, which shows where the focus is.
            EXPECT_EQ(differingPixels(screen(display, pictures, name), atRest, place.adjusted(3, 3, -3, -3)), 0)
                << "see " << pictures.path(name) << " against at-rest.png";
        }
    }

    display.xdotool({"key", "Escape"});
    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace qen::test
