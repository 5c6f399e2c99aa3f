/*
 * Works out how many lines a page moves by, builds page text, and scrolls. The scroll functions
 * only choose a new topLine within 0 to the line count; moveTo then sets it, rebuilds pageText and
 * ends any pending resume.
 */
#include "viewer/page_model.h"

#include "viewer/viewer_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace qen {
namespace {

constexpr std::string_view lineEnd = "\r\n";

} // namespace

int computePageLines(int clientHeight, int textHeight)
{
    const int usableHeight = clientHeight - viewerPageReserve;
    // Height 768 and text height 16 give 674 / 16 = 42.125, so 41; moveTo includes both ends and
    // thus shows 42 lines.
    const double quotient = static_cast<double>(usableHeight) / std::max(textHeight, 1);
    // nearbyint under the default rounding mode rounds a tie to even.
    return static_cast<int>(std::nearbyint(quotient)) - 1;
}

std::string buildPage(const LineStore& store, int first, int last)
{
    std::string page;
    for (int index = first; index <= last; ++index) {
        page += store.lineAt(index);
        page += lineEnd;
    }
    return page;
}

int lineOffsetInPage(const LineStore& store, int first, int line)
{
    std::size_t offset = 0;
    for (int index = first; index < line; ++index)
        offset += store.lineAt(index).size() + lineEnd.size();
    return static_cast<int>(offset);
}

namespace {

bool moveTo(ViewerState& state, int newTopLine)
{
    state.topLine = newTopLine;
    state.pageText = buildPage(state.store, state.topLine, state.topLine + state.pageLines);
    state.resumeLine.reset();
    return true;
}

} // namespace

bool scrollLineUp(ViewerState& state)
{
    if (state.topLine <= 0)
        return false;
    return moveTo(state, state.topLine - 1);
}

bool scrollLineDown(ViewerState& state)
{
    // The last line may still scroll off, leaving topLine equal to the line count.
    if (state.topLine > state.store.lineCount() - 1)
        return false;
    return moveTo(state, state.topLine + 1);
}

bool scrollPageUp(ViewerState& state)
{
    return moveTo(state, std::max(state.topLine, state.pageLines) - state.pageLines);
}

bool scrollPageDown(ViewerState& state)
{
    const int lineCount = state.store.lineCount();
    return moveTo(state, std::min(state.topLine, lineCount - state.pageLines) + state.pageLines);
}

bool scrollToThumb(ViewerState& state, int position)
{
    return moveTo(state, std::clamp(position, 0, state.store.lineCount()));
}

} // namespace qen
