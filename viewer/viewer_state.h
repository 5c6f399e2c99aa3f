#pragma once
// What the viewer knows from its opening to its close.

#include "viewer/line_store.h"

#include <optional>
#include <string>

namespace qen {

// store and pageLines are fixed once the viewer is open; topLine is the
// anchor of the page last built into pageText. resumeLine is set only by a
// find that hit, and only until the next scroll or find.
struct ViewerState {
    LineStore store;
    int pageLines = 0;
    int topLine = 0;
    std::string pageText;
    std::optional<int> resumeLine;
};

} // namespace qen
