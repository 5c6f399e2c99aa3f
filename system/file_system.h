#pragma once
// The DOS-like file services on a POSIX file system.
//
// A drive is a letter and a root directory (QEN_DRIVES="C=/,D=/srv/listings",
// default "C=/"). Each drive remembers its own current directory (first its
// root). The current directory is held here, not in the process: names that
// are not absolute are resolved against it with absolutePath(). Entries are
// found and told apart as file_finder.h says.

#include "system/file_finder.h"

#include <string>
#include <vector>

namespace qen {

struct Drive {
    char letter = 'C';            // upper case
    std::string root;             // absolute, no trailing '/' except for "/" itself
    std::string currentDirectory; // absolute, inside root
};

// Parses "C=/,D=/srv/listings"; letters are taken in upper case. Entries
// that do not parse, or whose root is not an existing directory, are left
// out. An empty result becomes the default table {C=/}.
std::vector<Drive> parseDriveTable(const std::string& setting);

// DOS error codes returned by changeDirectory.
enum : int {
    DOS_OK = 0,
    DOS_FILE_NOT_FOUND = 2,
    DOS_PATH_NOT_FOUND = 3,
    DOS_ACCESS_DENIED = 5,
};

class FileSystem {
public:
    // The drive table; the process starts on the drive with the longest root
    // that holds workingDirectory, in workingDirectory (else on the first
    // drive, at its root).
    FileSystem(std::vector<Drive> drives, const std::string& workingDirectory);
    // From QEN_DRIVES and the process's working directory.
    static FileSystem fromEnvironment();

    char currentDriveLetter() const;

    // DOS 0Eh: drive number 0 = A. An unknown drive changes nothing. A
    // drive whose remembered directory is gone is at its root.
    void selectDrive(int driveNumber);

    // DOS 3Bh on the current drive: relative to the current directory, ".."
    // moves to the parent (never above the drive's root), or where the
    // parent is gone to the nearest ancestor still there; an absolute path
    // is taken as it is. Returns DOS_OK or a DOS error code; on error nothing
    // changes.
    int changeDirectory(const std::string& name);

    // Absolute path of the current directory of the current drive.
    std::string currentDirectory() const;
    bool atDriveRoot() const;

    // name resolved against the current directory (absolute names unchanged).
    std::string absolutePath(const std::string& name) const;

    // The list-box fills of LB_DIR / DlgDirList, unsorted:
    //  "[name]" for every subdirectory not starting with '.', plus "[..]"
    //  below the drive's root;
    std::vector<std::string> directoryEntries() const;
    //  "[-c-]" for every drive of the table, letter in lower case;
    std::vector<std::string> driveEntries() const;
    //  every regular file of the current directory matching the pattern,
    //  hidden ones included.
    std::vector<std::string> fileEntries(const std::string& pattern) const;

    // Find-first with attribute 1 on a name (the last component may hold
    // wildcards), relative to the current directory: a regular file that is
    // not hidden exists; directories, hidden files and non-regular files do not.
    bool fileExists(const std::string& name) const;

private:
    std::vector<Drive> drives_;
    int current_ = 0;
};

} // namespace qen
