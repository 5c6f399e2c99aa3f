#pragma once
// A static control: a label shows the text last set; an icon static keeps
// its icon whatever text is set.

#include "platform/control.h"

class QLabel;

namespace qen {

class LabelControl : public ControlBase {
public:
    explicit LabelControl(QLabel& label, std::string text);

    void setText(const std::string& bytes) override;

private:
    QLabel* label_;
};

} // namespace qen
