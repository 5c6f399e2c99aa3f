#pragma once
// Turns of the mouse wheel as line steps: a notch (120 eighths of a degree)
// is the desktop's lines per notch, three unless it says otherwise, and
// smaller turns, as touchpads give them, add up until they make a notch.

namespace qen {

class WheelSteps {
public:
    // The lines a turn moves: above 0 up (towards the start), below 0 down.
    int linesFor(int angleDelta);

private:
    int pending_ = 0;
};

} // namespace qen
