#pragma once
// The edit fields: a single-line field reads back what was typed into it as
// Windows-1252, or as typed in UTF-8; a multi-line field (multi_line_edit.h) shows the bytes last
// set and selects and copies in their offsets.

#include "platform/control.h"

class QLineEdit;

namespace qen {

class MultiLineEdit;

class EditControl : public ControlBase {
public:
    explicit EditControl(QLineEdit& edit, std::string text);

    void setText(const std::string& bytes);
    std::string text() const;
    std::string typedText() const;
    void setReadOnly(bool readOnly);
    void setSelection(int start, int end);
    std::pair<int, int> selection() const;
    QString copyText() const;

private:
    QLineEdit* edit_;
};

class MultiLineControl : public ControlBase {
public:
    explicit MultiLineControl(MultiLineEdit& edit, std::string text);

    void setText(const std::string& bytes);
    void setReadOnly(bool readOnly);
    void setSelection(int start, int end);
    std::pair<int, int> selection() const;
    QString copyText() const;

private:
    MultiLineEdit* edit_;
};

} // namespace qen
