#pragma once
// The INI lookup of GetPrivateProfileString and the Windows directory.

#include <string>

namespace qen {

// The most of a profile that is read: no value is longer.
constexpr int profileReadLimit = 64 * 1024;

// QEN_WINDIR, else $XDG_CONFIG_HOME, else ~/.config.
std::string windowsDirectory();

// GetPrivateProfileString: the file name is looked for in windowsDirectory
// (or is taken as given when it holds a '/'), matched without regard to case;
// among the names that match, the regular file is taken.
// Sections and keys ignore case, blanks around keys and values are dropped,
// a value in matching quotes loses them, lines starting with ';' are
// comments. Only a regular file is read, and only the whole lines within its
// first 64 KiB (a line counts when its line feed, or the file's end, lies
// within them); a UTF-8 byte order mark at its start is passed over. The value (or
// defaultValue when the file, section or key is missing, or the file is no
// regular one) is copied into buffer, cut to size - 1 bytes and NUL-terminated;
// the result is the number of bytes copied, without the NUL.
int getPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                            char* buffer, int size, const std::string& fileName, const std::string& windowsDir);

} // namespace qen
