#include "platform/wheel_steps.h"

#include <QApplication>

namespace qen {

namespace {
constexpr int kNotch = 120;
}

int WheelSteps::linesFor(int angleDelta)
{
    pending_ += angleDelta;
    const int notches = pending_ / kNotch;
    pending_ -= notches * kNotch;
    return notches * QApplication::wheelScrollLines();
}

} // namespace qen
