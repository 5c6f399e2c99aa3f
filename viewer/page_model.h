#pragma once
// The page size, the page text and the scroll operations of the viewer.

#include "viewer/viewer_state.h"

#include <string>

namespace qen {

// (clientHeight - viewerPageReserve) / textHeight, rounded to the nearest
// whole number (a tie to the even one), less 1. A text height below 1 is
// taken as 1.
int computePageLines(int clientHeight, int textHeight);

// The lines first..last, both included, each followed by CR LF: the one
// builder of the text a page shows.
std::string buildPage(const LineStore& store, int first, int last);
// Where line (first or below it) begins in the page built from first on.
int lineOffsetInPage(const LineStore& store, int first, int line);

// Each returns whether it was accepted. An accepted operation moves topLine
// and rebuilds pageText as the scroll page; a refused one changes nothing.
bool scrollLineUp(ViewerState& state);
bool scrollLineDown(ViewerState& state);
bool scrollPageUp(ViewerState& state);
bool scrollPageDown(ViewerState& state);
bool scrollToThumb(ViewerState& state, int position);

} // namespace qen
