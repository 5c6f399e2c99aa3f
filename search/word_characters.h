#pragma once
// The characters a whole word (-w) may not touch: letters of any script,
// decimal digits and '_'.

namespace qen {

// Letters are the characters of Unicode's general categories L*, digits
// those of Nd; ASCII, then a table of ranges for the rest.
bool isWordCharacter(char32_t code);

} // namespace qen
