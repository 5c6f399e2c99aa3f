#pragma once
// Why a step failed, in German as every message of qen-suche is, whatever
// the locale: the reasons of the errno values that reading listings and
// directories and writing the output can end in; any other as its number.

#include <string>

namespace qen {

std::string systemErrorText(int error);

} // namespace qen
