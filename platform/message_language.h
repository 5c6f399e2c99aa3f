#pragma once
// The language of the programs' texts. German is the source and the default;
// English is taken where the environment asks for it, read as gettext reads
// it: the first of LC_ALL, LC_MESSAGES and LANG that is set names the
// locale, and unless that locale is C or POSIX, the list in LANGUAGE comes
// first.

#include <functional>

namespace qen {

enum class MessageLanguage { German, English };

// variable(NAME) is the environment variable's value, or null when unset.
MessageLanguage messageLanguage(const std::function<const char*(const char*)>& variable);
// The same, read from this process's environment.
MessageLanguage messageLanguage();

} // namespace qen
