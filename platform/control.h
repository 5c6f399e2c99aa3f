#pragma once
// What the window system asks of every child control, and what a control
// does when its class has nothing else to do: it keeps the bytes last set as
// its text and reads them back, and it has no read-only state, no selection
// and nothing to copy. Each control class overrides the operations it does
// otherwise (edit_control.h, button_controls.h, label_control.h, ...); the
// window system calls them through this interface (WindowRegistry's
// anyControl) without asking which class a control is.

#include "platform/display_text.h"

#include <QString>

#include <string>
#include <utility>

class QWidget;

namespace qen {

class ControlBase {
public:
    ControlBase(QWidget& widget, std::string text) : widget_(&widget), text_(std::move(text)) {}
    virtual ~ControlBase() = default;

    // Owned by the program window it is a child of.
    QWidget& widget() const { return *widget_; }

    virtual void setText(const std::string& bytes) { text_ = bytes; }
    virtual std::string text() const { return text_; }
    virtual void setReadOnly(bool) {}
    // The text as Unicode, in UTF-8: what an edit field holds as typed.
    virtual std::string typedText() const { return displayText(text()).toStdString(); }
    // In byte offsets of the text last set.
    virtual void setSelection(int, int) {}
    virtual std::pair<int, int> selection() const { return {0, 0}; }
    // What WM_COPY puts on the clipboard; empty puts nothing there.
    virtual QString copyText() const { return {}; }

protected:
    ControlBase(const ControlBase&) = default;
    ControlBase& operator=(const ControlBase&) = default;

private:
    QWidget* widget_;
    std::string text_;
};

} // namespace qen
