/*
 * Connects the control interface to the two edit widgets. The single-line control reads its text
 * from the QLineEdit, since the user may have changed it, and not from the bytes kept in
 * ControlBase. The multi-line control does not override text(), so it gives back the bytes last
 * set, and leaves selecting and copying to its widget.
 */
#include "platform/edit_control.h"

#include "platform/display_text.h"
#include "platform/multi_line_edit_widget.h"

#include <QLineEdit>

namespace qen {

EditControl::EditControl(QLineEdit& edit, std::string text) : ControlBase(edit, std::move(text)), edit_(&edit) {}

void EditControl::setText(const std::string& bytes)
{
    ControlBase::setText(bytes);
    edit_->setText(displayText(bytes));
}

std::string EditControl::text() const
{
    return toWindows1252(edit_->text());
}

std::string EditControl::typedText() const
{
    return edit_->text().toStdString();
}

void EditControl::setReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
}

void EditControl::setSelection(int start, int end)
{
    // Qt takes a start and a length, so 3 to 7 is passed as 3 and 4.
    edit_->setSelection(start, end - start);
}

std::pair<int, int> EditControl::selection() const
{
    // With nothing selected, selectionStart() would give -1, so the cursor position is returned as
    // an empty range.
    if (!edit_->hasSelectedText())
        return {edit_->cursorPosition(), edit_->cursorPosition()};
    const int start = edit_->selectionStart();
    return {start, start + static_cast<int>(edit_->selectedText().size())};
}

QString EditControl::copyText() const
{
    return edit_->selectedText();
}

MultiLineEditControl::MultiLineEditControl(MultiLineEditWidget& edit, std::string text)
    : ControlBase(edit, std::move(text)), edit_(&edit)
{
}

void MultiLineEditControl::setText(const std::string& bytes)
{
    ControlBase::setText(bytes);
    edit_->setBytes(bytes);
}

void MultiLineEditControl::setReadOnly(bool readOnly)
{
    edit_->setReadOnlyField(readOnly);
}

void MultiLineEditControl::setSelection(int start, int end)
{
    edit_->selectBytes(start, end);
}

std::pair<int, int> MultiLineEditControl::selection() const
{
    return edit_->selectedBytes();
}

QString MultiLineEditControl::copyText() const
{
    return edit_->selectedClipboardText();
}

} // namespace qen
