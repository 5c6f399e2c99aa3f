#pragma once
// Why a step failed, in the language of qen-suche's messages
// (platform/message_language.h), whatever the C library's locale: in German
// the reasons of the errno values that reading listings and directories and
// writing the output can end in, any other as its number; in English the C
// library's own wording.

#include <string>

namespace qen {

std::string systemErrorText(int error);

} // namespace qen
