#pragma once
// What the window system asks of every child control, and what a control
// does when its class has nothing else to do: it keeps the bytes last set as
// its text and reads them back, and it has no read-only state, no selection
// and nothing to copy. Each control class hides the operations it does
// otherwise (edit_control.h, button_controls.h, label_control.h, ...); the
// window system reaches them through ControlAdapter (window_registry.h)
// without asking which class a control is.

#include "platform/display_text.h"

#include <QString>

#include <string>
#include <utility>

class QWidget;

namespace qen {

class ControlBase {
public:
    ControlBase(QWidget& widget, std::string text) : widget_(&widget), text_(std::move(text)) {}

    // Owned by the program window it is a child of.
    QWidget& widget() const { return *widget_; }

    void setText(const std::string& bytes) { text_ = bytes; }
    std::string text() const { return text_; }
    // The text as Unicode, in UTF-8: what an edit field holds as typed.
    std::string typedText() const { return displayText(text_).toStdString(); }
    void setReadOnly(bool) {}
    // In byte offsets of the text last set.
    void setSelection(int, int) {}
    std::pair<int, int> selection() const { return {0, 0}; }
    // What WM_COPY puts on the clipboard; empty puts nothing there.
    QString copyText() const { return {}; }

private:
    QWidget* widget_;
    std::string text_;
};

} // namespace qen
