#pragma once
// The modal message box: no owner window, one OK button, blocking until it
// is closed. A box without a caption of its own is titled "Fehler"; caption
// and text are cut to shownTextLimit bytes.

#include <optional>
#include <string>

namespace qen {

// Message box flags.
enum : unsigned { MB_OK = 0x0, MB_ICONSTOP = 0x10 };

void showMessageBox(const std::string& text, const std::optional<std::string>& caption, unsigned flags);

} // namespace qen
