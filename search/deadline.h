#pragma once

#include <chrono>
#include <optional>

namespace qen {

// When a caller wants its thread back; none: not before the work is over.
using Deadline = std::optional<std::chrono::steady_clock::time_point>;

} // namespace qen
