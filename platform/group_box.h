#pragma once
// A group box drawn the classic way: an etched frame whose top line runs
// through the middle of the caption, the caption on the window's own colour.
// Qt's styles draw the caption above a faint frame instead.

#include <QString>
#include <QWidget>

namespace qen {

class GroupBox : public QWidget {
public:
    GroupBox(const QString& caption, QWidget* parent);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace qen
