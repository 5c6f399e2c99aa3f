#include "platform/multi_line_text.h"
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qen {
namespace {

constexpr int kWindow = 3;
constexpr int kText = 200;

TEST(MultiLineTextTest, ByteOffsetsMapToShownCharacters)
{
    struct Case { const char* name; std::string bytes; QString shown; std::vector<std::pair<int, int>> byteToShown; };
    const std::vector<Case> cases = {
        {"CR LF is one line break", "ab\r\ncd", QStringLiteral("ab\ncd"), {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {6, 5}}},
        {"Windows-1252 is a character per byte", "\xFC\r\n\x80x", QString::fromUtf8("ü\n€x"), {{1, 1}, {3, 2}, {4, 3}, {5, 4}}},
        {"UTF-8 sequences are one character", "\xC3\xBC" "b\r\nc", QString::fromUtf8("üb\nc"), {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 3}}},
        {"offsets past the end are clamped", "xy", QStringLiteral("xy"), {{-4, 0}, {9, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MultiLineText text(c.bytes);
        EXPECT_EQ(text.display(), c.shown);
        for (auto [byte, shown] : c.byteToShown)
            EXPECT_EQ(text.displayOffset(byte), shown) << "byte " << byte;
    }
}

TEST(MultiLineTextTest, ShownOffsetsMapBackToTheFirstByteOfTheirCharacter)
{
    const MultiLineText text("\xC3\xBC" "b\r\nc");
    for (int byte : {0, 2, 3, 5, 6})
        EXPECT_EQ(text.byteOffset(text.displayOffset(byte)), byte);
    EXPECT_EQ(text.clipboardText(2, 6), QStringLiteral("b\r\nc"));
}

class MultiLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::createShownWindow(windows, kWindow, {test::controlSpec(CONTROL_EDIT, kText, "",
            WS_BORDER | WS_HSCROLL | ES_MULTILINE | ES_READONLY, {5, 34, 300, 200})});
        edit = qobject_cast<QPlainTextEdit*>(widgetOf(windows, kWindow, kText));
        ASSERT_NE(edit, nullptr);
    }

    WindowSystem windows;
    QPlainTextEdit* edit = nullptr;
};

TEST_F(MultiLineEditTest, ShowsLinesUnwrappedWithOnlyAHorizontalBar)
{
    const std::string longLine(400, 'W');
    windows.setText(kWindow, kText, "10 PRINT \"\xFC\"\r\n" + longLine + "\r\nEND");
    test::processEventsFor(50);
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
    const std::string text = "first\r\nzwei \xFC" "ber\r\nlast";
    windows.setText(kWindow, kText, text);
    struct Case { int start; int end; };
    for (const Case c : {Case{7, 16}, Case{0, 9}, Case{16, 22}}) {
        windows.setSelection(kWindow, kText, c.start, c.end);
        EXPECT_EQ(selection(windows, kWindow, kText), (std::pair{c.start, c.end}));
        windows.clearClipboard();
        windows.copySelection(kWindow, kText);
        EXPECT_EQ(clipboardText(), text.substr(static_cast<std::size_t>(c.start), static_cast<std::size_t>(c.end - c.start)));
    }
}

TEST_F(MultiLineEditTest, AnEmptySelectionCopiesNothing)
{
    windows.setText(kWindow, kText, "line");
    windows.setSelection(kWindow, kText, 0, 4);
    windows.copySelection(kWindow, kText);
    windows.setSelection(kWindow, kText, 2, 2);
    windows.copySelection(kWindow, kText);
    EXPECT_EQ(clipboardText(), "line");
    windows.clearClipboard();
    EXPECT_EQ(clipboardText(), "");
}

TEST_F(MultiLineEditTest, NewTextResetsTheSelectionAndReadsBackAsSet)
{
    windows.setText(kWindow, kText, "abc\r\ndef");
    windows.setSelection(kWindow, kText, 5, 8);
    windows.setText(kWindow, kText, "\x93quoted\x94\r\n");
    EXPECT_EQ(selection(windows, kWindow, kText), (std::pair{0, 0}));
    EXPECT_EQ(windows.text(kWindow, kText), "\x93quoted\x94\r\n");
}

} // namespace
} // namespace qen
