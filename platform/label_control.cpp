/*
 * Hands new text to the base class and, unless the label holds an icon, on to the label.
 */
#include "platform/label_control.h"

#include "platform/display_text.h"

#include <QLabel>

namespace qen {

LabelControl::LabelControl(QLabel& label, std::string text) : ControlBase(label, std::move(text)), label_(&label) {}

void LabelControl::setText(const std::string& bytes)
{
    ControlBase::setText(bytes);
    // Setting text on a QLabel drops its pixmap, so the icon would be lost.
    if (label_->pixmap().isNull())
        label_->setText(displayText(bytes));
}

} // namespace qen
