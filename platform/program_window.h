#pragma once
// A top-level program window: fixed in size, and a close request (close box,
// system menu, Alt+F4) is reported to the program instead of closing it.

#include <QWidget>

#include <functional>

namespace qen {

class ProgramWindow : public QWidget {
public:
    using CloseRequest = std::function<void()>;

    ProgramWindow(bool minimizeBox, CloseRequest onCloseRequest);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseRequest onCloseRequest_;
};

} // namespace qen
