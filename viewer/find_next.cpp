#include "viewer/find_next.h"

#include "viewer/page_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qen {

int findStep(int pageLines)
{
    // 5 gives 2 and 7 gives 4, as both 2.5 and 3.5 go to the even neighbour.
    return static_cast<int>(std::nearbyint(pageLines * 0.5));
}

namespace {

std::optional<int> firstMatchingLine(const LineStore& store, int from, const Matcher& matcher)
{
    for (int index = std::max(from, 0); index < store.lineCount(); ++index) {
        if (matcher.lineHolds(store.lineAt(index)))
            return index;
    }
    return std::nullopt;
}

// The lines findStep above and below topLine; the page ends early once the
// last loaded line is in it.
HitSelection buildFindPage(ViewerState& state, int step, std::optional<int> hitLine)
{
    const int first = state.topLine - step;
    const int lastLoaded = state.store.lineCount() - 1;
    const bool endsEarly = first <= lastLoaded && lastLoaded < state.topLine + step;
    state.pageText = buildPage(state.store, first, endsEarly ? lastLoaded : state.topLine + step);
    if (!hitLine)
        return {};
    const int start = lineOffsetInPage(state.store, first, *hitLine);
    return {start, start + static_cast<int>(state.store.lineAt(*hitLine).size())};
}

} // namespace

FindOutcome findNext(ViewerState& state, const Matcher& matcher)
{
    const std::optional<int> hitLine = firstMatchingLine(state.store, state.topLine, matcher);
    if (hitLine)
        state.topLine = *hitLine;
    else if (state.topLine <= state.store.lineCount() - 1)
        state.topLine = state.store.lineCount();

    const int step = findStep(state.pageLines);
    if (state.topLine < step)
        state.topLine = step;

    FindOutcome outcome;
    outcome.found = hitLine.has_value();
    outcome.selection = buildFindPage(state, step, hitLine);
    state.resumeLine = hitLine ? std::optional<int>(*hitLine + 1) : std::nullopt;
    return outcome;
}

FindOutcome findNextCommand(ViewerState& state, const Matcher& matcher)
{
    const int step = findStep(state.pageLines);
    // Past the end every further step shows the same empty page, so topLine
    // stops growing there instead of running towards an overflow.
    const int farthest = state.store.lineCount() + std::max(step, 0);
    if (state.resumeLine)
        state.topLine = *state.resumeLine;
    else
        state.topLine = std::min(state.topLine + step, farthest);
    return findNext(state, matcher);
}

} // namespace qen
