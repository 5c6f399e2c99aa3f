/*
 * Adds up wheel angles and pays them out as lines, notch by notch.
 */
#include "platform/wheel_steps.h"

#include <QApplication>

namespace qen {

namespace {
constexpr int wheelNotch = 120;
}

int WheelSteps::linesFor(int angleDelta)
{
    pending_ += angleDelta;
    const int notches = pending_ / wheelNotch;
    // An angle of 200 gives one notch and leaves 80.
    pending_ -= notches * wheelNotch;
    return notches * QApplication::wheelScrollLines();
}

} // namespace qen
