#pragma once
// A top-level program window: fixed in size, and a close request (close box,
// system menu, Alt+F4) is reported to the program instead of closing it.

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace qen {

class ProgramWindow : public QWidget {
public:
    using CloseRequest = std::function<void()>;

    ProgramWindow(bool minimizeBox, CloseRequest onCloseRequest);

    // The colour the window stands on (0xRRGGBB); its labels are black on it.
    void setBackground(unsigned rgb);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseRequest onCloseRequest_;
};

// The title Qt shows for a caption: its names each by their own encoding
// (displayName), with Qt's modified-marker placeholder "[*]" doubled so that
// it shows as it is.
QString shownTitle(const std::string& bytes);

} // namespace qen
