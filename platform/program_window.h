#pragma once
// A top-level program window: fixed in size, and a close request (close box,
// system menu, Alt+F4) is reported to the program instead of closing it. A
// window without a minimise box offers neither minimise nor maximise where
// the window manager honours the hints.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace qen {

class ProgramWindow : public QWidget {
public:
    using CloseRequest = std::function<void()>;

    ProgramWindow(bool minimizeBox, CloseRequest onCloseRequest);

    bool hasMinimizeBox() const { return minimizeBox_; }
    // The colour the window stands on (0xRRGGBB); its labels are black on it.
    void setBackground(unsigned rgb);
    // Where the frame goes: its top-left corner at topLeft, or, with
    // topBorderAbove, so that the frame's own top border lies just above
    // topLeft and its caption starts there. That border is known only once
    // the desktop has framed the window; the frame moves to it then.
    void placeFrame(QPoint topLeft, bool topBorderAbove);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void followTopBorder();

    CloseRequest onCloseRequest_;
    bool minimizeBox_;
    QPoint frameTopLeft_;
    bool topBorderAbove_ = false;
    int placedBorder_ = 0; // the top border the frame was last placed by
};

// The title Qt shows for a caption: its names each by their own encoding
// (displayName), with Qt's modified-marker placeholder "[*]" doubled so that
// it shows as it is.
QString shownTitle(const std::string& bytes);

// The whole pixels a window can be moved up by so that its top border, and
// nothing of its caption, lies above: the border as Qt reports it, rounded to
// whole pixels of a desktop scaled by devicePixelRatio, stands for the
// fewest screen pixels that round to it.
int topBorderInWholePixels(int roundedBorder, double devicePixelRatio);

} // namespace qen
