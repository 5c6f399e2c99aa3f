#pragma once
// Answers the modal message boxes a test provokes, and remembers what they said.

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

namespace qen::test {

struct SeenBox {
    std::string text;    // Windows-1252 bytes of the shown text
    std::string caption; // Windows-1252 bytes of the window title
    bool stopIcon = false;
};

// While alive, every modal QMessageBox that opens is recorded and answered
// with OK (a QTimer polls QApplication::activeModalWidget() every few ms).
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    void answerOpenBox();

    QTimer timer_;
    std::vector<SeenBox> seen_;
};

} // namespace qen::test
