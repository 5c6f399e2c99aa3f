#pragma once
// The messages a program window hands to the program's loops: plain values,
// one per wait.

#include <cstdint>

namespace qen {

enum : std::uint16_t {
    WM_CLOSE = 0x0010,
    WM_KEYDOWN = 0x0100,
    WM_COMMAND = 0x0111,
    WM_VSCROLL = 0x0115,
};

// The command ids of a dialog's OK and Cancel buttons: Enter on an OK
// button, Esc, and a message box's answer.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Virtual keys carried by WM_KEYDOWN.
constexpr int VK_ESCAPE = 0x1B;

// Notification codes carried by WM_COMMAND.
enum : std::uint16_t {
    BN_CLICKED = 0,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
};

// Scroll codes carried by WM_VSCROLL.
enum : std::uint16_t {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
};

struct Message {
    int window = 0;               // program window number (1 main, 3 viewer)
    std::uint16_t message = 0;    // WM_COMMAND, WM_CLOSE, WM_VSCROLL, WM_KEYDOWN
    int controlId = 0;            // WM_COMMAND / WM_VSCROLL: the sending control's id
    std::uint16_t notifyCode = 0; // WM_COMMAND: notification code
    std::uint16_t scrollCode = 0; // WM_VSCROLL: scroll code
    int position = 0;             // WM_VSCROLL with SB_THUMBPOSITION: the release position
    int key = 0;                  // WM_KEYDOWN: the virtual key
};

} // namespace qen
