/*
 * Each setText stores the raw bytes in ControlBase first, so that text() reads them back
 * unchanged, and then shows their displayText form on the Qt widget. The constructors only keep
 * the bytes: the widget must already show them.
 */
#include "platform/button_controls.h"

#include "platform/display_text.h"
#include "platform/group_box.h"

#include <QCheckBox>

namespace qen {

PushButtonControl::PushButtonControl(QAbstractButton& button, std::string text)
    : ControlBase(button, std::move(text)), button_(&button)
{
}

void PushButtonControl::setText(const std::string& bytes)
{
    ControlBase::setText(bytes);
    button_->setText(displayText(bytes));
}

CheckBoxControl::CheckBoxControl(QCheckBox& box, std::string text) : ControlBase(box, std::move(text)), box_(&box) {}

void CheckBoxControl::setText(const std::string& bytes)
{
    ControlBase::setText(bytes);
    box_->setText(displayText(bytes));
}

int CheckBoxControl::checkState() const
{
    return box_->isChecked() ? 1 : 0;
}

void CheckBoxControl::setCheck(int state)
{
    // Only 1 checks the box; any other value clears it.
    box_->setChecked(state == 1);
}

GroupBoxControl::GroupBoxControl(GroupBox& group, std::string text) : ControlBase(group, std::move(text)) {}

} // namespace qen
