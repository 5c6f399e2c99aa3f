#pragma once
// The window system: program windows by number, their child controls by id,
// fonts, message boxes, the clipboard and the message queue.
//
// Every call names a control as (window, id); nothing outside this layer
// holds a widget. Texts are byte strings (ansi_text.h): they are shown by the
// display rule and read back from edit fields as Windows-1252; list-box
// entries keep their exact bytes. Calls on a window or control that does not
// exist do nothing and read as empty / 0 / -1.
//
// Needs a QApplication that outlives it.

#include "platform/control_styles.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/message_box.h"
#include "platform/text_batch.h"
#include "platform/window_messages.h"

#include <QIcon>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class WindowRegistry;

// RGB(192, 192, 192), the light grey the program's windows stand on.
constexpr unsigned lightGreyRgb = 0xC0C0C0;

struct WindowParams {
    std::string title;
    // The window rectangle's top-left corner, screen pixels: where the frame
    // goes, whatever frame the desktop draws; the client area lies inside it.
    Point frameTopLeft;
    // The frame's own top border goes above frameTopLeft, so the caption
    // starts there, whatever border the desktop draws and at any scale.
    bool topBorderAbove = false;
    Size client; // the client area's size
    bool minimizeBox = false;
    bool maximizeBox = false;              // windows are never resizable
    unsigned backgroundRgb = lightGreyRgb; // 0xRRGGBB
    QIcon icon;                            // caption icon at every size it has; may be null
    // A window shrunk to fit a small screen: what its style draws beside
    // the text of its controls, and its icon statics, shrink by this as its
    // font did.
    double shrink = 1.0;
};

struct ControlParams {
    ControlClass controlClass = ControlClass::Static;
    std::string text;        // caption or initial text, bytes
    std::uint32_t style = 0; // WS_* | class style bits
    int id = -1;             // -1 for labels and group boxes
    Rect rect;               // pixels, relative to the client area
    QIcon icon;              // SS_ICON statics
    FontId font = 0;         // WM_SETFONT at creation; 0 keeps the default.
                             // Labels share id -1, so this is their only way.
    int labels = -1;         // a label: the id of the control it names, created
                             // before it; a screen reader says its text for it
};

struct ControlRef {
    int window = 0;
    int id = 0;
    bool operator==(const ControlRef&) const = default;
};

class WindowSystem {
public:
    WindowSystem();
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // Windows. Creating a number that exists fails (false).
    bool createWindow(int window, const WindowParams& params);
    void destroyWindow(int window);
    void destroyAllWindows(); // the newest first
    void showWindow(int window);
    void hideWindow(int window);
    // Disabled: all input to the window and its children is dropped, without
    // greying them. Paint requests still go through. With TakeCancel the
    // disabled window still takes its way out: Esc comes as WM_KEYDOWN
    // VK_ESCAPE, its IDCANCEL button works and a close request comes.
    enum class WhileDisabled { DropAll, TakeCancel };
    void enableWindow(int window, bool enabled, WhileDisabled whileDisabled = WhileDisabled::DropAll);
    // UpdateWindow: the window and its controls are painted now, as they
    // stand; no input or other message is processed.
    void updateWindow(int window);
    // While painting is held, the window and its controls paint nothing;
    // letting it go paints them whole at the next turn of the event loop.
    void holdPainting(int window, bool held);
    void setBackground(int window, unsigned rgb);

    Size screenSize() const; // client rectangle of the desktop
    // Frame metrics the layouts place a window's frame by.
    int frameWidth() const;  // SM_CXDLGFRAME
    int frameHeight() const; // SM_CYDLGFRAME

    // Controls, in creation order (which is also Z-order and Tab order).
    bool createControl(int window, const ControlParams& params);
    std::vector<int> childIds(int window) const; // creation order, -1 included
    std::uint32_t controlStyle(int window, int id) const;

    void setText(int window, int id, const std::string& text);
    std::string text(int window, int id) const;
    // The text as Unicode in UTF-8, no character lost: what is typed into an
    // edit field; the shown text of any other control.
    std::string typedText(int window, int id) const;
    void enableControl(int window, int id, bool enabled);
    void showControl(int window, int id, bool shown);
    void setFocus(int window, int id);
    std::optional<ControlRef> focusedControl() const;
    void setFont(int window, int id, FontId font);

    // Check boxes: 1 checked, 0 not.
    int checkState(int window, int id) const;
    void setCheck(int window, int id, int state);

    // List boxes. A LBS_SORT list places an added entry by lessByUpperAnsi
    // after every entry it is not less than; others append. Adding costs no
    // more than a binary search and one insert.
    void listReset(int window, int id);
    void listAddAll(int window, int id, const std::vector<std::string>& entries);
    // Entries that the list takes now and shows with the next listShowQueued
    // (or listAddAll): a list filled in many batches is laid out anew only
    // when they show.
    void listQueue(int window, int id, TextBatch entries);
    void listShowQueued(int window, int id);
    int listQueuedCount(int window, int id) const; // -1 on error
    int listCount(int window, int id) const;       // -1 when no list
    std::optional<std::string> listText(int window, int id, int index) const;
    int listCurrentSelection(int window, int id) const;          // -1 for none
    void listSetCurrentSelection(int window, int id, int index); // -1 clears
    void listSetHorizontalExtent(int window, int id, int pixels);

    // Scroll bar controls: the thumb moves only through setScrollPos; an
    // arrow or trough press yields one WM_VSCROLL however long it is held, a
    // thumb drag yields one SB_THUMBPOSITION at release.
    void setScrollRange(int window, int id, int minimum, int maximum);
    void setScrollPos(int window, int id, int position);
    int scrollPos(int window, int id) const;

    // Multi-line edit fields: selection in byte offsets of the text last set.
    void setReadOnly(int window, int id, bool readOnly);
    void setSelection(int window, int id, int start, int end);
    // WM_COPY: the selection to the clipboard as text; with none, nothing.
    void copySelection(int window, int id);

    void clearClipboard();

    // Fonts.
    FontId createFont(const LogFont& font);
    void deleteFont(FontId font);
    FontId systemFont() const; // the desktop's general font; never deleted
    TextMetrics textMetrics(FontId font) const;
    Size textExtent(FontId font, std::string_view text) const;
    int widestTextWidth(FontId font, const TextBatch& texts) const; // 0 for none

    // The modal message box (message_box.h); what the windows sent while it
    // was open is dropped, and the keyboard goes back to the control and
    // window that had it. Returns IDOK.
    int messageBox(const std::string& text, const std::optional<std::string>& caption, unsigned flags);

    // The message queue. getMessage blocks in the window system's event
    // processing until a message is there; peekMessage processes what is
    // pending (paint requests included) and returns at most one message.
    Message getMessage();
    std::optional<Message> peekMessage();
    bool hasPendingMessage() const;

private:
    // What the window system shows is read back in window_inspection.h.
    friend const WindowRegistry& registryOf(const WindowSystem& windows);

    struct State;
    std::unique_ptr<State> state_;
};

// The measuring context: a font selected into it measures texts.
class MeasuringContext {
public:
    explicit MeasuringContext(const WindowSystem& windows) : windows_(windows) {}
    void select(FontId font) { font_ = font; }
    Size textExtent(std::string_view text) const { return windows_.textExtent(font_, text); }
    int widestTextWidth(const TextBatch& texts) const { return windows_.widestTextWidth(font_, texts); }

private:
    const WindowSystem& windows_;
    FontId font_ = 0;
};

} // namespace qen
