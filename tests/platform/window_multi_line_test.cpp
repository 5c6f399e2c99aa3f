/*
 * Pins down how a byte text with CR LF line breaks appears in a read-only multi-line field. The
 * first tests use DisplayedBytes alone, which turns the bytes into shown characters and maps
 * offsets both ways. The fixture tests then go through WindowSystem, where texts and selections
 * are given in bytes, and look at the QPlainTextEdit behind the control for the characters, rows
 * and bars that result. Clipboard, tab stops and wheel are checked on the same field.
 */
#include "platform/displayed_bytes.h"
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qen {
namespace {

constexpr int testWindow = 3;
constexpr int textId = 200;

TEST(DisplayedBytesTest, ByteOffsetsMapToShownCharacters)
{
    struct Case {
        const char* name;
        std::string bytes;
        // A valid UTF-8 sequence becomes one character, and other high bytes are read as
        // Windows-1252. A stray byte does not change how the rest is read: in "\xC3\xA4" "b\xC3"
        // the first two bytes give ä, while the last one, cut off from its sequence, gives Ã.
        QString shown;
        // Pairs of a byte offset and the shown offset expected for it. An offset inside a
        // character or a line break maps to its start: in "ab\r\ncd" bytes 2 and 3, the CR and the
        // LF, both give 2, and byte 4 gives 3.
        std::vector<std::pair<int, int>> byteToShown;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"CR LF is one line break", "ab\r\ncd", QStringLiteral("ab\ncd"), {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {6, 5}}},
        {"Windows-1252 is a character per byte", "\xFC\r\n\x80x", QString::fromUtf8("ü\n€x"), {{1, 1}, {3, 2}, {4, 3}, {5, 4}}},
        {"UTF-8 sequences are one character", "\xC3\xBC" "b\r\nc", QString::fromUtf8("üb\nc"), {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 3}}},
        {"offsets past the end are clamped", "xy", QStringLiteral("xy"), {{-4, 0}, {9, 2}}},
        {"a lone CR and other controls are boxes of their line, a tab stays",
            "a\rb\x01\tc\r\nd\xE2\x80\xA8" "e", QString::fromUtf8("a□b□\tc\nd□e"), {{1, 1}, {2, 2}, {5, 5}, {7, 6}, {8, 7}, {11, 8}}},
        {"each line decides its own encoding", "Gr\xC3\xBC\xC3\x9F" "e\r\nGr\xFC\xDF" "e\r\n\xE2\x82\xAC",
            QString::fromUtf8("Grüße\nGrüße\n€"), {{4, 3}, {9, 6}, {12, 9}, {15, 11}, {16, 12}, {19, 13}}},
        {"a character cut at a line's end or start spoils only itself", "\xC3\xA4" "b\xC3\r\n\xBC" "c\xC3\xA4",
            QString::fromUtf8("äbÃ\n¼cä"), {{2, 1}, {3, 2}, {6, 4}, {7, 5}, {9, 6}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayedBytes text(c.bytes);
        EXPECT_EQ(text.display(), c.shown);
        for (auto [byte, shown] : c.byteToShown)
            EXPECT_EQ(text.displayOffset(byte), shown) << "byte " << byte;
    }
}

// Only offsets where a character starts, and the end, survive the round trip. Bytes 1 and 4 are
// left out because they lie inside the ü and the CR LF and would come back as 0 and 3.
TEST(DisplayedBytesTest, ShownOffsetsMapBackToTheFirstByteOfTheirCharacter)
{
    // clang-format off
    const DisplayedBytes text("\xC3\xBC" "b\r\nc");
    // clang-format on
    for (int byte : {0, 2, 3, 5, 6})
        EXPECT_EQ(text.byteOffset(text.displayOffset(byte)), byte);
}

// Text on this desktop breaks lines with a line feed; a lone CR is a
// character of its line and stays one.
TEST(DisplayedBytesTest, ClipboardTextHasLineFeedsAndTheCharactersAsTheyAre)
{
    // clang-format off
    const DisplayedBytes text("\xC3\xBC" "b\r\nc\rd\x01\r\n\xFC");
    // clang-format on
    EXPECT_EQ(text.clipboardText(2, 6), QStringLiteral("b\nc"));
    // The range covers the whole text. Unlike the display, which has boxes for them, the copy
    // keeps the lone CR and the \x01 as they are, and only the CR LF pairs become line feeds.
    EXPECT_EQ(text.clipboardText(0, 13), QString::fromUtf8("üb\nc\rd\x01\n") + QChar(0xFC));
}

// A NUL, which no text can hold, is copied as the box the field shows.
TEST(DisplayedBytesTest, ANulIsShownAndCopiedAsTheSameBox)
{
    // The length is passed because the constructor would otherwise stop at the first NUL. The 12
    // bytes have NULs at offsets 7 and 11, one inside a line and one alone on the last line.
    const DisplayedBytes text(std::string("10 A$=\"\0\"\r\n\0", 12));
    EXPECT_EQ(text.display(), QString::fromUtf8("10 A$=\"□\"\n□"));
    EXPECT_EQ(text.clipboardText(0, 12), text.display());
    EXPECT_EQ(text.clipboardText(7, 8), QString::fromUtf8("□"));
}

// Gives each test a fresh window with one empty, read-only multi-line field. The edit pointer is
// only borrowed from the window system and is of use only while that window exists. If the control
// is not a QPlainTextEdit, the ASSERT in SetUp keeps the test body from running with a null
// pointer.
class MultiLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::createShownWindow(windows, testWindow,
                                {test::controlParams(ControlClass::Edit, textId, "",
                                                     WS_BORDER | WS_HSCROLL | ES_MULTILINE | ES_READONLY,
                                                     {5, 34, 300, 200})});
        edit = qobject_cast<QPlainTextEdit*>(widgetOf(windows, testWindow, textId));
        ASSERT_NE(edit, nullptr);
    }

    WindowSystem windows;
    QPlainTextEdit* edit = nullptr;
};

TEST_F(MultiLineEditTest, ShowsLinesUnwrappedWithOnlyAHorizontalBar)
{
    const std::string longLine(400, 'W');
    windows.setText(testWindow, textId, "10 PRINT \"\xFC\"\r\n" + longLine + "\r\nEND");
    // Lets the layout and the bars settle, since their visibility and range are read below.
    test::processPendingEvents();
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("10 PRINT \"ü\"\n") + QString(400, 'W') + "\nEND");
    EXPECT_EQ(edit->document()->blockCount(), 3);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(edit->horizontalScrollBar()->isVisible());
    EXPECT_GT(edit->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(MultiLineEditTest, TheSelectionInBytesGoesToTheClipboard)
{
    // clang-format off
    const std::string text = "first\r\nzwei \xFC" "ber\r\nlast";
    // clang-format on
    windows.setText(testWindow, textId, text);
    struct Case {
        int start;
        int end;
    };
    // The ranges take a whole line, cross a line break and start at one. For example, bytes 0 to 9
    // are "first\r\nzw" and must arrive as "first\nzw", and bytes 16 to 22 are "\r\nlast" and
    // arrive as "\nlast".
    for (const Case c : {Case{7, 16}, Case{0, 9}, Case{16, 22}}) {
        windows.setSelection(testWindow, textId, c.start, c.end);
        EXPECT_EQ(selection(windows, testWindow, textId), (std::pair{c.start, c.end}));
        // Keeps the previous round's copy from passing for this one.
        windows.clearClipboard();
        windows.copySelection(testWindow, textId);
        std::string expected = text.substr(static_cast<std::size_t>(c.start),
                                           static_cast<std::size_t>(c.end - c.start));
        // Each replacement removes a CR LF pair, so searching from the start again comes to an
        // end.
        for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
            expected.replace(at, 2, "\n");
        EXPECT_EQ(clipboardText(), expected);
    }
}

TEST_F(MultiLineEditTest, ALineWithANulGoesToTheClipboardAsTheFieldShowsIt)
{
    windows.setText(testWindow, textId, std::string("vor\r\n10 A$=\"\0\"\r\nnach", 21));
    // The second line fills bytes 5 to 13. Offset 15 is the LF of its line break and maps to the
    // same shown place as the CR at 14, so the copy ends before the break.
    windows.setSelection(testWindow, textId, 5, 15);
    windows.clearClipboard();
    windows.copySelection(testWindow, textId);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(copied.contains(QChar(u'\0')));
    EXPECT_EQ(copied, edit->document()->findBlockByNumber(1).text());
    EXPECT_EQ(copied, QString::fromUtf8("10 A$=\"□\""));
}

// A row per line of the text, whatever bytes a line holds.
TEST_F(MultiLineEditTest, ShowsARowPerLine)
{
    windows.setText(testWindow, textId, "10 A\rB\f\r\n20 \xE2\x80\xA8\xE2\x80\xA9\x85\r\n30 END\r\n");
    int rows = 0;
    // Counting blocks alone would not be enough. E2 80 A8 and E2 80 A9 are the UTF-8 forms of the
    // line and paragraph separators; Qt breaks a row at the first without starting a new block,
    // which shows only in the layout's line count.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        rows += block.layout()->lineCount();
    EXPECT_EQ(rows, 4); // three lines and the empty one after the last line break
}

// The bar stands whether or not a line of the page is wider than the field,
// so the field's height for text is the same on every page.
TEST_F(MultiLineEditTest, TheHorizontalBarIsAlwaysThere)
{
    windows.setText(testWindow, textId, "short\r\n");
    test::processPendingEvents();
    EXPECT_TRUE(edit->horizontalScrollBar()->isVisible());
    const int height = edit->viewport()->height();
    windows.setText(testWindow, textId, std::string(400, 'W') + "\r\n");
    test::processPendingEvents();
    EXPECT_TRUE(edit->horizontalScrollBar()->isVisible());
    EXPECT_EQ(edit->viewport()->height(), height);
}

TEST_F(MultiLineEditTest, TabStopsAreEightAverageCharacterWidthsOfItsFont)
{
    for (const FontId font : {windows.systemFont(), windows.createFont({8, 0, 0, false, 0, 2, "MS Sans Serif"})}) {
        windows.setFont(testWindow, textId, font);
        EXPECT_EQ(edit->tabStopDistance(), 8 * windows.textMetrics(font).aveCharWidth);
    }
    windows.setText(testWindow, textId, "\tX\r\n\t\tY");
    // Gives the x position of the cursor at a document offset, where a line break counts as one.
    // The second line therefore starts at 3, and its Y, after two tabs, is at 5.
    const auto left = [this](int position) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(position);
        return edit->cursorRect(cursor).left();
    };
    const int distance = static_cast<int>(edit->tabStopDistance());
    EXPECT_EQ(left(1) - left(0), distance);
    EXPECT_EQ(left(5) - left(3), 2 * distance);
}

// The wheel is the pager's: each line it turns is a line scroll message, as
// the scroll bar would send; the field itself does not move.
TEST_F(MultiLineEditTest, TheWheelSendsLineScrollsAndMovesNothing)
{
    windows.setText(testWindow, textId, "a\r\nb\r\nc\r\n");
    const int perNotch = QApplication::wheelScrollLines();
    // An angle of 120 is one notch, negative when turned towards the user, which scrolls down.
    for (const auto& [turn, code] : {std::pair{-120, SB_LINEDOWN}, std::pair{120, SB_LINEUP}}) {
        const QPoint at = edit->viewport()->rect().center();
        QWheelEvent wheel(at, edit->viewport()->mapToGlobal(at), {}, {0, turn}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(edit->viewport(), &wheel);
        // The second turn is counted on its own, so the messages of the first must have left the
        // queue here.
        const std::vector<Message> messages = test::pendingMessages(windows);
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(perNotch));
        for (const Message& message : messages) {
            EXPECT_EQ(message.message, WM_VSCROLL);
            EXPECT_EQ(message.controlId, textId);
            EXPECT_EQ(message.scrollCode, code);
        }
        EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    }
}

TEST_F(MultiLineEditTest, AnEmptySelectionCopiesNothing)
{
    windows.setText(testWindow, textId, "line");
    // Puts "line" on the clipboard first, so that the empty copy below can be seen to leave it
    // alone rather than clear it.
    windows.setSelection(testWindow, textId, 0, 4);
    windows.copySelection(testWindow, textId);
    windows.setSelection(testWindow, textId, 2, 2);
    windows.copySelection(testWindow, textId);
    EXPECT_EQ(clipboardText(), "line");
    windows.clearClipboard();
    EXPECT_EQ(clipboardText(), "");
}

TEST_F(MultiLineEditTest, NewTextResetsTheSelectionAndReadsBackAsSet)
{
    windows.setText(testWindow, textId, "abc\r\ndef");
    // These offsets would also fit into the 10 bytes of the next text, so a selection of 0 to 0
    // afterwards comes from a reset and not from clamping.
    windows.setSelection(testWindow, textId, 5, 8);
    windows.setText(testWindow, textId, "\x93quoted\x94\r\n");
    EXPECT_EQ(selection(windows, testWindow, textId), (std::pair{0, 0}));
    EXPECT_EQ(windows.text(testWindow, textId), "\x93quoted\x94\r\n");
}

} // namespace
} // namespace qen
