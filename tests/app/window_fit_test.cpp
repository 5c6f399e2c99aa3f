// On whatever screen and at whatever scale the test is run (the suite runs it
// again on small and large screens at several scales), both windows lie
// inside the screen's available area and every control shows its whole text
// in the room the layout gives it.

#include "app/search_status_text.h"
#include "tests/app/program_fixture.h"
#include "tests/support/viewer_script.h"
#include "viewer/viewer_ids.h"

#include "platform/group_box.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace qen::test {
namespace {

std::string describe(const QWidget& widget)
{
    std::ostringstream out;
    out << widget.metaObject()->className() << " \"" << widget.accessibleName().toStdString() << "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        out << " \"" << button->text().toStdString() << "\"";
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        out << " \"" << label->text().toStdString() << "\"";
    const QRect place = widget.geometry();
    out << " at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    return out.str();
}

bool fits(QSize needed, QSize room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

std::string sizeText(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// A text's glyphs from ascent to descent, its mnemonic marks not counted.
QSize textSize(const QWidget& widget, const QString& text)
{
    const QFontMetrics metrics = widget.fontMetrics();
    return {metrics.size(Qt::TextShowMnemonic, text).width(), metrics.height()};
}

void expectRoomFor(const QWidget& widget, QSize text, QRect room)
{
    EXPECT_TRUE(fits(text, room.size())) << describe(widget) << ": text " << sizeText(text) << ", room "
                                         << sizeText(room.size());
    EXPECT_TRUE(widget.rect().contains(room)) << describe(widget) << ": the text's room lies outside it";
}

// Where the style draws a button's text: beside a check box's indicator, or
// inside a push button's bevel.
QRect buttonTextRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool isCheckBox = qobject_cast<const QCheckBox*>(&button) != nullptr;
    const auto element = isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    return button.style()->subElementRect(element, &option, &button);
}

// A label's text as it breaks into lines in its width: the widest line, and
// the lines one font height each (what the layout counts a line), with the
// leading between them.
QSize labelTextSize(const QLabel& label)
{
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    const QFontMetrics metrics = label.fontMetrics();
    return {static_cast<int>(std::ceil(widest)), lines * metrics.height() + (lines - 1) * metrics.leading()};
}

QRect checkBoxIndicator(const QCheckBox& box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
}

// A list shows a whole row, and its scroll bar keeps the width it has beside
// text of that height at any scale.
void expectListRowsWhole(const QListView& list)
{
    const int row = list.fontMetrics().height();
    EXPECT_GE(list.viewport()->height(), row) << describe(list);
    const QScrollBar* bar = list.verticalScrollBar();
    if (bar != nullptr && bar->isVisible()) {
        EXPECT_LE(bar->width(), row * 3 / 2) << describe(list) << ": scroll bar beside rows of " << row;
        EXPECT_GE(list.viewport()->width(), list.width() / 2) << describe(list);
    }
}

void expectTextWhole(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        expectRoomFor(widget, textSize(widget, button->text()), buttonTextRoom(*button));
        if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
            EXPECT_TRUE(widget.rect().contains(checkBoxIndicator(*box)))
                << describe(widget) << ": the indicator is cut";
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty() && !label->pixmap().isNull()) {
            const QSize picture = label->pixmap().deviceIndependentSize().toSize();
            EXPECT_TRUE(fits(picture, label->size())) << describe(widget) << ": picture " << sizeText(picture);
        } else {
            expectRoomFor(widget, labelTextSize(*label), label->contentsRect());
        }
    } else if (const auto* group = dynamic_cast<const GroupBox*>(&widget)) {
        constexpr int captionIndent = 8;
        expectRoomFor(widget, textSize(widget, group->caption()),
                      group->rect().adjusted(captionIndent, 0, -captionIndent, 0));
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                                            : 0;
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        expectRoomFor(widget, textSize(widget, edit->text()).boundedTo({room.width(), 1 << 20}), room);
    } else if (const auto* list = qobject_cast<const QListView*>(&widget)) {
        expectListRowsWhole(*list);
    }
}

void expectOnScreen(const QRect& place, const QRect& available, const char* what)
{
    EXPECT_TRUE(available.contains(place))
        << what << " at " << place.x() << "," << place.y() << " " << sizeText(place.size()) << " on a screen of "
        << sizeText(available.size());
}

// The viewer's client area has the screen's size: its frame reaches past the
// edges, its controls do not.
enum class Frame { OnScreen, PastTheEdges };

// The window inside the screen's available area, each control inside the
// window and the screen and showing its whole text.
void expectWindowFits(const WindowSystem& windows, int window, Frame frame)
{
    QWidget* top = widgetOf(windows, window, 0);
    ASSERT_NE(top, nullptr);
    const QRect available = top->screen()->availableGeometry();
    if (frame == Frame::OnScreen)
        expectOnScreen(top->frameGeometry(), available, "the frame");
    for (const QWidget* control : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible())
            continue;
        EXPECT_TRUE(top->rect().contains(control->geometry())) << describe(*control) << " reaches out of the window";
        expectOnScreen(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()), available,
                       describe(*control).c_str());
        expectTextWhole(*control);
    }
}

std::string screenName()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return sizeText(screen->geometry().size()) + " at scale " + std::to_string(screen->devicePixelRatio());
}

class WindowFit : public ProgramTest {};

TEST_F(WindowFit, MainWindowShowsEveryTextWhole)
{
    SCOPED_TRACE(screenName());
    tree.file("A.LST", "10 PRINT\r\n");
    // Enough directories for the list's scroll bar, one with a long name.
    for (const char* name : {"app", "bench", "build", "cli", "cmake", "debian", "docs", "packaging", "platform",
                             "search", "system", "tests", "tools", "viewer"})
        tree.directory(name);
    startProgram();
    expectWindowFits(windows(), MAIN_WINDOW, Frame::OnScreen);
}

// The longest texts the status line shows, with counts as a large tree gives.
TEST_F(WindowFit, StatusLineShowsLongCountsWhole)
{
    SCOPED_TRACE(screenName());
    startProgram();
    const QWidget* status = widgetOf(windows(), MAIN_WINDOW, IDC_STATUS);
    ASSERT_NE(status, nullptr);
    constexpr long long manyListings = 12'345'678;
    for (const std::string& text : {searchBusyText(), searchProgressText(manyListings), foundText(manyListings),
                                    stoppedSearchText(manyListings)}) {
        windows().setText(MAIN_WINDOW, IDC_STATUS, text);
        expectTextWhole(*status);
    }
}

TEST_F(WindowFit, ViewerShowsEveryTextWhole)
{
    SCOPED_TRACE(screenName());
    tree.file("A.LST", "10 PRINT\r\n20 END\r\n");
    startProgram();
    searchByEnter("PRINT");
    ASSERT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"A.LST"});
    clickListEntry(windows(), MAIN_WINDOW, IDC_RESULTS, 0);
    runQueuedTurns();
    ViewerScript script(windows(), VIEWER_WINDOW,
                        {
                            [&] { expectWindowFits(windows(), VIEWER_WINDOW, Frame::PastTheEdges); },
                            [&] { clickControl(windows(), VIEWER_WINDOW, IDC_CLOSE_VIEWER); },
                        });
    clickControl(windows(), MAIN_WINDOW, IDC_VIEW_FILE);
    runQueuedTurns();
    EXPECT_TRUE(script.finished());
}

} // namespace
} // namespace qen::test
