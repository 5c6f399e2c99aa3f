#pragma once
// How a finished run reports its hits, in the main window's status line and
// from qen-suche -c: "Gefunden: " and the count, shown as it is (no wrap).

#include "system/ansi_text.h"

#include <string>

namespace qen {

inline std::string hitCountText(long long hits)
{
    return "Gefunden: " + decimal(hits);
}

} // namespace qen
