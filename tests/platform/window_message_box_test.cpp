/*
 * Exercises the modal message box of WindowSystem: what it shows and answers, what happens to
 * messages already waiting when it opens, and where the keyboard focus ends up. Each test builds
 * its own WindowSystem and calls messageBox directly. The call returns only once the box is
 * answered, so the MessageBoxAnswerer has to be constructed before the first box. It also records
 * the text, caption and icon of the boxes for comparison afterwards.
 */
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"
#include "tests/support/message_boxes.h"

#include "platform/window_inspection.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(MessageBoxTest, ShowsTextAndCaptionCutTo240BytesAndAnswersOk)
{
    struct Case {
        std::string text;
        // With nullopt the box is captioned "Fehler".
        std::optional<std::string> caption;
        unsigned flags;
        // Tags and ampersands are expected back as written, while a lone CR and a CR LF each
        // become one line feed.
        std::string seenText;
        std::string seenCaption;
        bool stopIcon;
    };
    // Of these 300 bytes the first 240 are shown. The same case has a 250-byte caption, so one box
    // checks both cuts.
    const std::string longText(300, 'x');
    // clang-format off
    const std::vector<Case> cases = {
        {"Nach NICHTS suche ich nicht!", std::string("Qen-Suchmaschine 2.0"), MB_OK,
            "Nach NICHTS suche ich nicht!", "Qen-Suchmaschine 2.0", false},
        {"Fehler 62", std::nullopt, MB_ICONSTOP, "Fehler 62", "Fehler", true},
        {longText, std::string(250, 'c'), MB_OK, std::string(240, 'x'), std::string(240, 'c'), false},
        {"f\xFCr <b>alle</b> & \x84" "Basic\x93", std::string("\xC4nderung"), MB_OK,
            "f\xFCr <b>alle</b> & \x84" "Basic\x93", "\xC4nderung", false},
        {"Suche erfolglos.\rPRINT\r\nEnde", std::nullopt, MB_OK, "Suche erfolglos.\nPRINT\nEnde", "Fehler", false},
    };
    // clang-format on
    WindowSystem windows;
    test::MessageBoxAnswerer answerer;
    for (const Case& c : cases)
        EXPECT_EQ(windows.messageBox(c.text, c.caption, c.flags), IDOK);
    // Ends the test before the loop could index past seen(), which must hold one entry per call,
    // in call order.
    ASSERT_EQ(answerer.seen().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answerer.seen()[i].text, cases[i].seenText);
        EXPECT_EQ(answerer.seen()[i].caption, cases[i].seenCaption);
        EXPECT_EQ(answerer.seen()[i].stopIcon, cases[i].stopIcon);
    }
}

TEST(MessageBoxTest, WhatTheWindowsSentBeforeTheBoxClosedIsLost)
{
    WindowSystem windows;
    test::createShownWindow(windows, 1,
                            {test::controlParams(ControlClass::Button, 1, "&OK", WS_TABSTOP, {5, 5, 60, 24})});
    test::clickControl(windows, 1, 1);
    // Without a message waiting here, the check after the box would prove nothing.
    ASSERT_TRUE(windows.hasPendingMessage());
    test::MessageBoxAnswerer answerer;
    windows.messageBox("Info", std::string("Qen-Suchmaschine 2.0"), MB_OK);
    EXPECT_FALSE(windows.hasPendingMessage());
}

// The keyboard goes back to the control that had it, in the window that had
// it, whether or not a window manager would hand it on.
TEST(MessageBoxTest, TheFocusGoesBackToTheControlThatHadIt)
{
    WindowSystem windows;
    // clang-format off
    test::createShownWindow(windows, 1, {
        test::controlParams(ControlClass::Edit, 104, "text", WS_BORDER | WS_TABSTOP, {5, 5, 100, 24}),
        test::controlParams(ControlClass::Button, 110, "&Info", WS_TABSTOP, {5, 40, 60, 24}),
    });
    // clang-format on
    test::createShownWindow(windows, 3, {test::controlParams(ControlClass::Button, 204, "&Weiter", 0, {5, 5, 60, 24})});
    test::MessageBoxAnswerer answerer;
    // The rounds cover two controls of one window and then the other window. Button 204 has no
    // WS_TABSTOP, so the return of the focus must not depend on that style.
    for (const ControlRef had : {ControlRef{1, 110}, ControlRef{1, 104}, ControlRef{3, 204}}) {
        SCOPED_TRACE(had.id);
        windows.setFocus(had.window, had.id);
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(windows, had.window, 0), test::messageWaitLimitMs));
        windows.messageBox("Nach NICHTS suche ich nicht!", std::string("Qen-Suchmaschine 2.0"), MB_OK);
        // Activation arrives asynchronously, so the focus is read only after this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(widgetOf(windows, had.window, 0), test::messageWaitLimitMs));
        EXPECT_EQ(QApplication::focusWidget(), widgetOf(windows, had.window, had.id));
        EXPECT_EQ(windows.focusedControl(), had);
    }
    EXPECT_EQ(answerer.seen().size(), 3u);
}

} // namespace
} // namespace qen
