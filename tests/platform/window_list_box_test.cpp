/*
 * Tests the list boxes from their contents to the pixels they paint. Entries go in as raw bytes,
 * one by one, in batches or through a queue, and are read back either as the same bytes or as the
 * text the view shows. The fixture has a sorted list, an unsorted one and a sorted one with a
 * horizontal bar; the two sorted ones keep the same order, so one fed one by one can serve as the
 * reference for the other. The later tests work the scroll bars, the wheel and the mouse, and
 * compare what is on the screen with a fresh painting of the same view.
 */
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "system/ansi_text.h"
#include "tests/support/gui_driving.h"
#include "tests/support/pictures.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace qen {
namespace {

constexpr int testWindow = 1;
constexpr int sortedId = 101;
constexpr int plainId = 102;
constexpr int wideId = 105;

// Common to all lists are the border, the vertical bar and notification; the extra bits add
// sorting or the horizontal bar. Each list is 100 high, so positions 110 apart leave a gap of 10
// between them.
ControlParams listParams(int id, std::uint32_t extra, int y)
{
    ControlParams params;
    params.controlClass = ControlClass::ListBox;
    params.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | extra;
    params.id = id;
    params.rect = {10, y, 200, 100};
    return params;
}

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::createShownWindow(windows, testWindow,
                                {listParams(sortedId, LBS_SORT, 10), listParams(plainId, 0, 120),
                                 listParams(wideId, LBS_SORT | WS_HSCROLL, 230)});
    }

    // A list id that does not exist has the count -1, so the loop does not run and the result is
    // empty. Below the count each row has a text, which is why the optional is read unchecked.
    std::vector<std::string> entries(int id) const
    {
        std::vector<std::string> result;
        for (int i = 0; i < windows.listCount(testWindow, id); ++i)
            result.push_back(*windows.listText(testWindow, id, i));
        return result;
    }

    // Takes the messages out as it returns them, so a call whose result is ignored serves to
    // forget earlier ones.
    std::vector<Message> drain() { return test::pendingMessages(windows); }

    WindowSystem windows;
};

// The entries in the order they are added and in the order they must then be listed; the name only
// marks a failure.
struct SortCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> listed;
};

// Entries compare by their upper-cased bytes as unsigned numbers. Thus "Zz" becomes 5A 5A and
// comes before "_" at 5F, which would come first if lower case were compared. Byte E4 is raised to
// C4, so C4 "a" precedes E4 "x" by the second letter, and both follow the ASCII entries.
TEST_F(ListBoxTest, SortedListOrdersByUpperCaseBytesAndKeepsEqualOnesInArrivalOrder)
{
    // clang-format off
    const std::vector<SortCase> cases = {
        {"case-only differences keep insertion order", {"b.lst", "A.LST", "a.lst", "B.LST", "a.Lst"},
            {"A.LST", "a.lst", "a.Lst", "b.lst", "B.LST"}},
        {"directory and drive entries", {"[sub]", "[-d-]", "[..]", "[A]", "[-c-]", "[a]"},
            {"[-c-]", "[-d-]", "[..]", "[A]", "[a]", "[sub]"}},
        {"a prefix sorts first", {"ABC", "AB", "ABCD", "A"}, {"A", "AB", "ABC", "ABCD"}},
        {"high bytes compare unsigned, accented letters upper-cased", {"\xE4x", "Zz", "\xC4" "a", "_"},
            {"Zz", "_", "\xC4" "a", "\xE4x"}},
    };
    // clang-format on
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one list, so the rows of the case before must go first.
        windows.listReset(testWindow, sortedId);
        // Added singly, so that each entry has to find its own place, and an equal one has to go
        // behind those already there.
        for (const std::string& entry : c.added)
            windows.listAddAll(testWindow, sortedId, {entry});
        EXPECT_EQ(entries(sortedId), c.listed);
    }
}

TEST_F(ListBoxTest, AddSortsAndAnUnsortedListAppends)
{
    for (const char* entry : {"m", "z", "a"})
        windows.listAddAll(testWindow, plainId, {entry});
    EXPECT_EQ(entries(plainId), (std::vector<std::string>{"m", "z", "a"}));

    windows.listAddAll(testWindow, sortedId, {"m"});
    windows.listAddAll(testWindow, sortedId, {"z"});
    windows.listAddAll(testWindow, sortedId, {"b"});
    EXPECT_EQ(entries(sortedId), (std::vector<std::string>{"b", "m", "z"}));
    // Adding to a list that does not exist is ignored, and its count is -1 rather than 0, which
    // tells it from an empty list.
    windows.listAddAll(testWindow, 999, {"x"});
    EXPECT_EQ(windows.listCount(testWindow, 999), -1);
    // The list has three entries, so row 3 is the first past the end.
    EXPECT_FALSE(windows.listText(testWindow, sortedId, 3).has_value());
    EXPECT_FALSE(windows.listText(testWindow, sortedId, -1).has_value());
}

TEST_F(ListBoxTest, AddingAllAtOnceGivesTheOrderOfAddingOneByOne)
{
    std::mt19937 random(7);
    // Six characters, of which a and A as well as b and B count as equal, make only 64 different
    // orders of three letters. Among 300 entries many must therefore be equal, which is what puts
    // the order of arrival to the test.
    std::uniform_int_distribution<int> letter(0, 5);
    const std::string alphabet = "aAbB[.";
    std::vector<std::string> first, second;
    for (int i = 0; i < 300; ++i) {
        std::string entry;
        for (int k = 0; k < 3; ++k)
            entry += alphabet[static_cast<std::size_t>(letter(random))];
        (i < 100 ? first : second).push_back(entry);
    }
    for (const std::string& entry : first)
        windows.listAddAll(testWindow, sortedId, {entry});
    for (const std::string& entry : second)
        windows.listAddAll(testWindow, sortedId, {entry});
    // The second batch of 200 goes into a list that already holds 100, so it has to be merged and
    // not just sorted.
    windows.listAddAll(testWindow, wideId, first);
    windows.listAddAll(testWindow, wideId, second);
    EXPECT_EQ(entries(wideId), entries(sortedId));

    // Batches that come in the list's order, each after all before it (as
    // a search delivers its hits), equal entries among them.
    std::vector<std::string> all = first;
    all.insert(all.end(), second.begin(), second.end());
    // The sort must be stable: equal entries keep the order they came in, as they do in the list.
    std::stable_sort(all.begin(), all.end(),
                     [](const std::string& a, const std::string& b) { return lessByUpperAnsi(a, b); });
    windows.listReset(testWindow, sortedId);
    windows.listReset(testWindow, wideId);
    // In steps of 70 the 300 entries make four full batches and one of 20, whose end is cut to the
    // size of the whole.
    for (std::size_t begin = 0; begin < all.size(); begin += 70) {
        const std::vector<std::string> batch(all.begin() + static_cast<std::ptrdiff_t>(begin),
                                             all.begin() +
                                                 static_cast<std::ptrdiff_t>(std::min(begin + 70, all.size())));
        windows.listAddAll(testWindow, wideId, batch);
        for (const std::string& entry : batch)
            windows.listAddAll(testWindow, sortedId, {entry});
    }
    // Compared with the sorted texts themselves too, since two lists could agree and both be
    // wrong.
    EXPECT_EQ(entries(wideId), all);
    EXPECT_EQ(entries(sortedId), all);
}

// Queued entries are no rows until they are shown; then the list is as if
// each had been added by itself, in the order they came: batches out of the
// list's order, in its order, and one that goes before the last row.
TEST_F(ListBoxTest, QueuedEntriesShowAtOnceInTheOrderOfAddingOneByOne)
{
    const std::vector<std::vector<std::string>> batches = {
        {"m", "B", "b", "a"}, {"c", "d", "D"}, {"x", "y"}, {"e", "z"}};
    std::vector<std::string> arrived;
    for (std::size_t at = 0; at < batches.size(); ++at) {
        TextBatch queued;
        for (const std::string& entry : batches[at]) {
            queued.append(entry);
            arrived.push_back(entry);
            // The wide list gets each entry at once and by itself; it is the reference for the
            // sorted list, which gets them queued.
            windows.listAddAll(testWindow, wideId, {entry});
        }
        for (const int id : {sortedId, plainId})
            windows.listQueue(testWindow, id, queued);
        // After two batches, 4 and 3 entries, the sorted list is shown once midway, so the later
        // batches meet rows that are already there. The plain list keeps all four batches queued
        // to the end.
        if (at == 1) {
            EXPECT_EQ(windows.listCount(testWindow, sortedId), 0);
            windows.listShowQueued(testWindow, sortedId);
            EXPECT_EQ(windows.listCount(testWindow, sortedId), 7);
        }
    }
    for (const int id : {sortedId, plainId})
        windows.listShowQueued(testWindow, id);
    EXPECT_EQ(entries(sortedId), entries(wideId));
    EXPECT_EQ(entries(plainId), arrived);

    // Adding one entry shows those queued before it.
    TextBatch queued;
    queued.append("k");
    windows.listQueue(testWindow, sortedId, queued);
    // The queued "k" must come in along with the one added, so the reference list gets two.
    windows.listAddAll(testWindow, sortedId, {"k"});
    for (const char* entry : {"k", "k"})
        windows.listAddAll(testWindow, wideId, {entry});
    EXPECT_EQ(entries(sortedId), entries(wideId));
}

TEST_F(ListBoxTest, EveryByteButNulComesBackUnchanged)
{
    // One entry holds each byte from 1 to 255; NUL is left out because it ends a text.
    std::string allBytes;
    for (int b = 1; b <= 0xFF; ++b)
        allBytes.push_back(static_cast<char>(b));
    // Among these are a broken UTF-8 sequence, the five bytes Windows-1252 leaves undefined, and
    // blanks at both ends, which must not be trimmed.
    const std::vector<std::string> odd = {allBytes, "\xFF\xFE", "\xC3\x28", "\x81\x8D\x8F\x90\x9D", " lead and trail "};
    for (const std::string& entry : odd)
        windows.listAddAll(testWindow, plainId, {entry});
    EXPECT_EQ(entries(plainId), odd);

    // The length is given because a string made from the bare literal would itself stop at the
    // NUL, and the list would never see the rest.
    windows.listAddAll(testWindow, plainId, {std::string("cut\0here", 8)});
    EXPECT_EQ(windows.listText(testWindow, plainId, static_cast<int>(odd.size())), "cut");
}

TEST_F(ListBoxTest, EntriesAreShownByTheDisplayRule)
{
    // clang-format off
    windows.listAddAll(testWindow, plainId, {"Gr\xC3\xB6\xC3\x9F" "e"});  // UTF-8
    windows.listAddAll(testWindow, plainId, {"Gr\xF6\xDF" "e"});           // Windows-1252
    // clang-format on
    windows.listAddAll(testWindow, plainId, {"\x80 \x93x\x94"});
    auto* view = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, plainId));
    ASSERT_NE(view, nullptr);
    // Asks the model for the display text, that is what the user sees, while listText gives back
    // the stored bytes.
    const auto shown = [view](int row) { return view->model()->index(row, 0).data().toString(); };
    EXPECT_EQ(shown(0), QString::fromUtf8("Größe"));
    EXPECT_EQ(shown(1), QString::fromUtf8("Größe"));
    // Bytes 80, 93 and 94 cannot begin a UTF-8 character, so the entry is read as Windows-1252,
    // where they are the euro sign and the curly quotes.
    EXPECT_EQ(shown(2), QString::fromUtf8("€ “x”"));
}

TEST_F(ListBoxTest, ClickSelectsAndDoubleClickNotifies)
{
    for (const char* entry : {"one", "two", "three"})
        windows.listAddAll(testWindow, plainId, {entry});
    // Forgets whatever adding and setup may have left, so the click below can be held to exactly
    // one message.
    drain();

    test::clickListEntry(windows, testWindow, plainId, 1);
    EXPECT_EQ(windows.listCurrentSelection(testWindow, plainId), 1);
    auto messages = drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_COMMAND);
    EXPECT_EQ(messages[0].controlId, plainId);
    EXPECT_EQ(messages[0].notifyCode, LBN_SELCHANGE);

    // The double click lands on a row not yet selected, so a change of selection is reported on
    // the way, and the double click must come last.
    test::doubleClickListEntry(windows, testWindow, plainId, 2);
    EXPECT_EQ(windows.listCurrentSelection(testWindow, plainId), 2);
    messages = drain();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().notifyCode, LBN_DBLCLK);
    EXPECT_EQ(messages.back().controlId, plainId);
    // Written as i + 1 < size because the size is unsigned; the number of selection messages
    // before the last is left open.
    for (std::size_t i = 0; i + 1 < messages.size(); ++i)
        EXPECT_EQ(messages[i].notifyCode, LBN_SELCHANGE);
}

TEST_F(ListBoxTest, SelectionFollowsItsEntryAndResetClearsIt)
{
    for (const char* entry : {"b", "d"})
        windows.listAddAll(testWindow, sortedId, {entry});
    // Selects "d", now in row 1. Adding "a" moves it to row 2, and "c" with "a0" to row 4, while
    // "e" and "f" come after it and move nothing. The checks go by text, as the row number alone
    // would not tell whether the selection followed.
    windows.listSetCurrentSelection(testWindow, sortedId, 1);
    windows.listAddAll(testWindow, sortedId, {"a"});
    EXPECT_EQ(windows.listText(testWindow, sortedId, windows.listCurrentSelection(testWindow, sortedId)), "d");
    windows.listAddAll(testWindow, sortedId, {"c", "a0"});
    EXPECT_EQ(windows.listText(testWindow, sortedId, windows.listCurrentSelection(testWindow, sortedId)), "d");
    windows.listAddAll(testWindow, sortedId, {"e", "f"});
    EXPECT_EQ(windows.listText(testWindow, sortedId, windows.listCurrentSelection(testWindow, sortedId)), "d");

    windows.listSetCurrentSelection(testWindow, sortedId, -1);
    EXPECT_EQ(windows.listCurrentSelection(testWindow, sortedId), -1);
    // A row is selected again first, so that the reset really has a selection to clear.
    windows.listSetCurrentSelection(testWindow, sortedId, 0);
    windows.listReset(testWindow, sortedId);
    EXPECT_EQ(windows.listCount(testWindow, sortedId), 0);
    EXPECT_EQ(windows.listCurrentSelection(testWindow, sortedId), -1);
    EXPECT_TRUE(drain().empty()); // programmatic changes notify nobody
}

TEST_F(ListBoxTest, OnlyAListWithHorizontalBarScrollsToTheExtentSet)
{
    // Both lists get the same entry and extent, so the horizontal style bit is what makes the
    // difference.
    for (int id : {wideId, plainId}) {
        windows.listAddAll(testWindow, id, {"entry"});
        windows.listSetHorizontalExtent(testWindow, id, 900);
    }
    // Ranges and visibility of the scroll bars settle only when the pending layout events have
    // run.
    test::processPendingEvents();
    auto* wide = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, wideId));
    auto* plain = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, plainId));
    ASSERT_TRUE(wide && plain);
    EXPECT_EQ(listHorizontalExtent(windows, testWindow, wideId), 900);
    EXPECT_TRUE(wide->horizontalScrollBar()->isVisible());
    // The range ends where the right edge of the extent meets that of the view: with a view 180
    // wide it would be 900 - 180 = 720.
    EXPECT_EQ(wide->horizontalScrollBar()->maximum(), 900 - wide->viewport()->width());
    EXPECT_FALSE(plain->horizontalScrollBar()->isVisible());

    // An extent of 50 fits into a list 200 wide, so the bar has nothing to scroll and goes away.
    windows.listSetHorizontalExtent(testWindow, wideId, 50);
    test::processPendingEvents();
    EXPECT_FALSE(wide->horizontalScrollBar()->isVisible());
}

// An arrow moves the text an average character sideways and the trough a
// list's width, as far as the extent reaches.
TEST_F(ListBoxTest, TheHorizontalBarMovesByPixels)
{
    windows.listAddAll(testWindow, wideId, {std::string(150, 'W')});
    windows.listSetHorizontalExtent(testWindow, wideId, 900);
    test::processPendingEvents();
    auto* wide = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, wideId));
    ASSERT_NE(wide, nullptr);
    QScrollBar* bar = wide->horizontalScrollBar();
    // No font was set on the list, so the step is taken from font id 0.
    const int step = windows.textMetrics(0).aveCharWidth;
    ASSERT_GT(step, 0);
    // Clicks the middle of the named part of the bar, as a user would, so that the bar's own step
    // sizes are tested.
    const auto press = [bar](QStyle::SubControl part) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, test::scrollBarPartCenter(bar, part));
    };
    press(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar->value(), step);
    press(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar->value(), 2 * step);
    press(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(bar->value(), 2 * step + wide->viewport()->width());
    // More pages than the extent has; the value must stop at the end and not run past it.
    for (int i = 0; i < 10; ++i)
        press(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(bar->value(), 900 - wide->viewport()->width());
    // From the very end one arrow step back must be a full step, not the remainder of the last
    // page.
    press(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(bar->value(), 900 - wide->viewport()->width() - step);
}

// A list shows whole rows only: what a row would show past the last whole
// one stays empty, and a click there selects nothing.
TEST_F(ListBoxTest, ShowsWholeRowsOnly)
{
    for (int i = 0; i < 40; ++i)
        windows.listAddAll(testWindow, plainId, {"WWWWWWWW " + std::to_string(i)});
    auto* view = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, plainId));
    ASSERT_NE(view, nullptr);
    const int row = view->sizeHintForRow(0);
    // If whole rows fill the view exactly there is no leftover strip to test, so the list is made
    // half a row higher.
    if (view->viewport()->height() % row == 0) // room for part of a row
        view->resize(view->width(), view->height() + row / 2);
    test::processPendingEvents();
    const int height = view->viewport()->height();
    ASSERT_NE(height % row, 0);
    // With a view 94 high and rows of 16 this gives 5 whole rows, and the strip to stay empty runs
    // from 80 to 93.
    const int wholeRows = height / row;
    const QImage shown = view->viewport()->grab().toImage();
    const QRgb base = view->palette().color(QPalette::Base).rgb();
    int inked = 0;
    // Any pixel in the strip that differs from the background counts as ink. The entries begin
    // with wide letters, so a row painted in part would leave some.
    for (int y = wholeRows * row; y < height; ++y)
        for (int x = 0; x < shown.width(); ++x)
            inked += shown.pixel(x, y) != base ? 1 : 0;
    EXPECT_EQ(inked, 0);

    // The lowest pixel line lies in the strip and must select nothing; the line just above the
    // strip still belongs to the last whole row and must select it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, height - 1));
    EXPECT_EQ(windows.listCurrentSelection(testWindow, plainId), -1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, wholeRows * row - 1));
    EXPECT_EQ(windows.listCurrentSelection(testWindow, plainId), wholeRows - 1);
}

// What the screen shows of a widget: its window's backing store as the last
// paint left it. A grab of the widget itself would paint it anew.
QImage onScreen(const QWidget* widget)
{
    // The screen is grabbed by the top window's id, so the widget's place has to be given in that
    // window's coordinates.
    const QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// A named way of scrolling; each call of step makes one move on the view it is given.
struct ScrollWay {
    const char* name;
    std::function<void(QAbstractItemView*)> step;
};

void clickBar(QAbstractItemView* view, QStyle::SubControl part)
{
    QScrollBar* bar = view->verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, test::scrollBarPartCenter(bar, part));
}

// The angle counts in eighths of a degree, 120 to a usual notch, and a negative one scrolls down.
// The event is sent directly, so it has been handled on return.
void turnWheel(QAbstractItemView* view, int angle)
{
    const QPoint inside(10, 10);
    QWheelEvent turn(inside, view->viewport()->mapToGlobal(inside), {}, {0, angle}, Qt::NoButton, {}, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(view->viewport(), &turn);
}

// Presses in the middle of the thumb, moves and lets go at the new place. The move is built by
// hand so that it carries the left button as held, which makes it a drag.
void dragThumbBy(QAbstractItemView* view, int pixels)
{
    QScrollBar* bar = view->verticalScrollBar();
    const QPoint from = test::scrollBarPartCenter(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, pixels), bar->mapToGlobal(from + QPoint(0, pixels)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, pixels));
}

// Every way of scrolling leaves each row as a list drawn at rest at that
// place shows it: whole, painted, and nothing of another place slid into it.
TEST_F(ListBoxTest, EveryRowIsWholeAndPaintedAtEveryScrollStep)
{
    // The ways run one after another on the same view, each from where the last one stopped. Down
    // stands before up in each pair, so the upward ways have something to scroll back.
    const std::vector<ScrollWay> ways = {
        {"arrow down", [](QAbstractItemView* v) { clickBar(v, QStyle::SC_ScrollBarAddLine); }},
        {"arrow up", [](QAbstractItemView* v) { clickBar(v, QStyle::SC_ScrollBarSubLine); }},
        {"trough down", [](QAbstractItemView* v) { clickBar(v, QStyle::SC_ScrollBarAddPage); }},
        {"trough up", [](QAbstractItemView* v) { clickBar(v, QStyle::SC_ScrollBarSubPage); }},
        {"wheel down", [](QAbstractItemView* v) { turnWheel(v, -120); }},
        {"wheel up", [](QAbstractItemView* v) { turnWheel(v, 120); }},
        {"thumb down", [](QAbstractItemView* v) { dragThumbBy(v, 7); }},
        {"thumb up", [](QAbstractItemView* v) { dragThumbBy(v, -7); }},
    };
    // The long list scrolls by many steps, the short one (as the drive list
    // with eight drives) reaches its end within a few; the wide one shows its
    // horizontal bar, as the result list does.
    struct Shape {
        int id;
        int count;
    };
    for (const Shape shape : {Shape{plainId, 2000}, Shape{plainId, 8}, Shape{wideId, 2000}}) {
        const int count = shape.count;
        // The plain list is used for two shapes, so the 2000 rows of the first must be gone before
        // the 8 of the second.
        windows.listReset(testWindow, shape.id);
        std::vector<std::string> entries;
        // Counting from 100000 keeps all numbers at six digits and no two rows alike, so a row
        // shown in the wrong place differs in its pixels.
        for (int i = 0; i < count; ++i)
            entries.push_back("[-" + std::to_string(100000 + i) + "-] WWWW");
        windows.listAddAll(testWindow, shape.id, entries);
        windows.listSetHorizontalExtent(testWindow, shape.id, 900);
        test::processPendingEvents();
        auto* view = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, shape.id));
        ASSERT_NE(view, nullptr);
        const int row = view->sizeHintForRow(0);
        // A visible horizontal bar takes its height from the view, so it is added to the height
        // below.
        const int bar = view->horizontalScrollBar()->isVisible() ? view->horizontalScrollBar()->height() : 0;
        // Leaves room for 6 and a half rows, or 3 and a half in the short list, plus frame and
        // bar. The half row is wanted: it is the strip where remains of another position could
        // show.
        view->resize(view->width(), (count > 8 ? 6 : 3) * row + row / 2 + 2 * view->frameWidth() + bar);
        test::processPendingEvents();
        ASSERT_NE(view->viewport()->height() % row, 0);
        const int wholeRows = view->viewport()->height() / row;
        // An empty picture in the background colour, to tell a painted row from one left out.
        QImage blank(view->viewport()->size(), QImage::Format_RGB32);
        blank.fill(view->palette().color(QPalette::Base));
        for (const ScrollWay& way : ways) {
            for (int step = 0; step < 6; ++step) {
                SCOPED_TRACE(std::string(way.name) + " list " + std::to_string(shape.id) + " of " +
                             std::to_string(count) + " step " + std::to_string(step));
                // Kept only to name the starting position in a failure.
                const int before = view->verticalScrollBar()->value();
                way.step(view);
                test::processPendingEvents();
                // Taken before the grab, so that it shows what scrolling itself left on the
                // screen; the grab then paints the same position afresh as the reference.
                const QImage shown = onScreen(view->viewport());
                const QImage atRest = view->viewport()->grab().toImage();
                ASSERT_EQ(shown.size(), atRest.size());
                for (int r = 0; r < wholeRows; ++r) {
                    const QRect rowRect(0, r * row, shown.width(), row);
                    EXPECT_EQ(test::differingPixels(shown, atRest, rowRect), 0) << "row " << r << " from " << before;
                    // Being equal is not enough, since a row missing from both pictures would be
                    // equal too; each whole row must also differ from the blank one.
                    EXPECT_GT(test::differingPixels(atRest, blank, rowRect), 0) << "row " << r << " unpainted";
                }
                // The strip below the last whole row is compared as well, as a moved picture could
                // leave part of a row there.
                const QRect strip(0, wholeRows * row, shown.width(), shown.height() - wholeRows * row);
                EXPECT_EQ(test::differingPixels(shown, atRest, strip), 0) << "below the rows, from " << before;
            }
        }
    }
}

// A name shows each of its parts by its own encoding, and a control byte as
// a box, so what follows it stays in its column.
TEST_F(ListBoxTest, NamesShowTheirPartsByTheirOwnEncodingAndControlBytesAsBoxes)
{
    auto* view = qobject_cast<QAbstractItemView*>(widgetOf(windows, testWindow, plainId));
    ASSERT_NE(view, nullptr);
    const auto shown = [view](int row) { return view->model()->index(row, 0).data().toString(); };
    // clang-format off
    windows.listAddAll(testWindow, plainId, {"/\xC4rger/Gr\xC3\xB6\xC3\x9F" "e/\xDC" "BUNG.LST"});
    windows.listAddAll(testWindow, plainId, {"A\tB\x01" "C\x7F.LST"});
    // Each part between slashes is decoded by itself: the first and last hold single Windows-1252
    // bytes, the middle one UTF-8. Decoding the whole name in one way would spoil one kind or the
    // other.
    EXPECT_EQ(shown(0), QString::fromUtf8("/Ärger/Größe/ÜBUNG.LST"));
    EXPECT_EQ(shown(1), QString::fromUtf8("A□B□C□.LST"));
    // The boxes exist only in what is shown; the stored bytes still hold the tab and the other
    // control bytes.
    EXPECT_EQ(windows.listText(testWindow, plainId, 1), "A\tB\x01" "C\x7F.LST");
    // clang-format on
}

TEST_F(ListBoxTest, ManySortedAddsStayInOrder)
{
    // The numbers are taken straight from the generator, whose sequence the C++ standard fixes, so
    // the same names arise everywhere.
    std::mt19937 random(11);
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i)
        names.push_back("F" + std::to_string(random() % 100000) + ".LST");
    // Added singly, so that 20000 insertions each have to find their place in a growing list.
    for (const std::string& name : names)
        windows.listAddAll(testWindow, sortedId, {name});
    const std::vector<std::string> listed = entries(sortedId);
    ASSERT_EQ(listed.size(), names.size());
    // Sorting in place is possible only now that the names have been added in their random order.
    // The dot is below the digits, so F12.LST comes before F123.LST.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lessByUpperAnsi(a, b); });
    EXPECT_EQ(listed, names);
}

} // namespace
} // namespace qen
