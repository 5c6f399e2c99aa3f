#pragma once
// The edit fields: a single-line field reads back what was typed into it as
// Windows-1252, or as typed in UTF-8; a multi-line field
// (multi_line_edit_widget.h) shows the bytes last set and selects and copies
// in their offsets.

#include "platform/control.h"

class QLineEdit;

namespace qen {

class MultiLineEditWidget;

class EditControl : public ControlBase {
public:
    explicit EditControl(QLineEdit& edit, std::string text);

    void setText(const std::string& bytes) override;
    std::string text() const override;
    std::string typedText() const override;
    void setReadOnly(bool readOnly) override;
    void setSelection(int start, int end) override;
    std::pair<int, int> selection() const override;
    QString copyText() const override;

private:
    QLineEdit* edit_;
};

class MultiLineEditControl : public ControlBase {
public:
    explicit MultiLineEditControl(MultiLineEditWidget& edit, std::string text);

    void setText(const std::string& bytes) override;
    void setReadOnly(bool readOnly) override;
    void setSelection(int start, int end) override;
    std::pair<int, int> selection() const override;
    QString copyText() const override;

private:
    MultiLineEditWidget* edit_;
};

} // namespace qen
