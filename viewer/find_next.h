#pragma once
// Find next: the page around the next line that holds the search term.

#include "search/matcher.h"
#include "viewer/viewer_state.h"

namespace qen {

// Character offsets into pageText; end is just past the last selected one.
struct HitSelection {
    int start = 0;
    int end = 0;
    bool operator==(const HitSelection&) const = default;
};

struct FindOutcome {
    bool found = false;
    HitSelection selection; // (0, 0) without a hit
};

// Half of pageLines, rounded to the nearest whole number (a tie to the even
// one).
int findStep(int pageLines);

// Searches from topLine on for a line the matcher finds and builds the find
// page into pageText: the hit line findStep lines below the page's first
// line, or higher near the top.
FindOutcome findNext(ViewerState& state, const Matcher& matcher);

// "&Weitersuchen": resumes on the line after the last hit when nothing was
// scrolled since, else findStep lines below topLine; then findNext.
FindOutcome findNextCommand(ViewerState& state, const Matcher& matcher);

} // namespace qen
