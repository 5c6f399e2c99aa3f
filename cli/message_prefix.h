#pragma once
// What every message of qen-suche on the standard error begins with.

namespace qen {

inline constexpr const char* messagePrefix = "qen-suche: ";

} // namespace qen
