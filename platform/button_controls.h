#pragma once
// The controls of the BUTTON class: push buttons and check boxes show the
// text last set (a check box is 1 checked, 0 not); a group box is a frame
// that is never looked up.

#include "platform/control.h"

class QAbstractButton;
class QCheckBox;

namespace qen {

class GroupBox;

class PushButtonControl : public ControlBase {
public:
    explicit PushButtonControl(QAbstractButton& button, std::string text);

    void setText(const std::string& bytes) override;

private:
    QAbstractButton* button_;
};

class CheckBoxControl : public ControlBase {
public:
    explicit CheckBoxControl(QCheckBox& box, std::string text);

    void setText(const std::string& bytes) override;
    int checkState() const;
    void setCheck(int state);

private:
    QCheckBox* box_;
};

class GroupBoxControl : public ControlBase {
public:
    explicit GroupBoxControl(GroupBox& group, std::string text);
};

} // namespace qen
