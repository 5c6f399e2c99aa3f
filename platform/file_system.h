#pragma once
// The DOS-like file services on a POSIX file system.
//
// A drive is a letter and a root directory (QEN_DRIVES="C=/,D=/srv/listings",
// default "C=/"). Each drive remembers its own current directory (first its
// root). The current directory is held here, not in the process: names that
// are not absolute are resolved against it with absolutePath().
//
// Hidden entries are those whose name starts with '.'; there are no system
// files. Only regular files (symbolic links followed) are files: FIFOs,
// sockets and devices are never listed, found or opened.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qen {

struct Drive {
    char letter = 'C';  // upper case
    std::string root;   // absolute, no trailing '/' except for "/" itself
    std::string currentDirectory; // absolute, inside root
};

// Parses "C=/,D=/srv/listings"; letters are taken in upper case. Entries
// that do not parse, or whose root is not an existing directory, are left
// out. An empty result becomes the default table {C=/}.
std::vector<Drive> parseDriveTable(const std::string& setting);

// DOS find attributes.
enum : std::uint8_t {
    ATTR_READONLY = 0x01,
    ATTR_DIRECTORY = 0x10,
    ATTR_ARCHIVE = 0x20,
};

// DOS error codes returned by changeDirectory.
enum : int {
    DOS_OK = 0,
    DOS_FILE_NOT_FOUND = 2,
    DOS_PATH_NOT_FOUND = 3,
    DOS_ACCESS_DENIED = 5,
};

// What a directory entry is, symbolic links followed.
enum class EntryKind { Other, Regular, Directory };
struct EntryType {
    EntryKind kind = EntryKind::Other;
    bool isSymbolicLink = false; // the entry itself is a link
};

// The one rule for the kind of an entry named name in the open directory
// directoryFd, whose enumeration gave it the type direntType (a DT_ value):
// that type is trusted where it is given; a link or an unknown type is
// looked up in the directory, not by path.
EntryType entryTypeOf(int directoryFd, const char* name, unsigned char direntType);

// Opens a directory for reading, by the kernel's resolution of path
// (relative to relativeTo), without following a final symbolic link when
// noFollow. Returns the descriptor, or -1 with errno set.
int openDirectoryAt(int relativeTo, const std::string& path, bool noFollow);

struct FoundEntry {
    std::string name;              // last component, exact bytes
    std::uint8_t attributes = 0;   // ATTR_DIRECTORY for directories, ATTR_ARCHIVE for files
    bool isSymbolicLink = false;   // the entry itself is a link (to a file or directory)
};

// One find-first/find-next enumeration of one directory: regular files (links
// followed) that are not hidden and whose name matches the DOS pattern; with
// ATTR_DIRECTORY in the search attribute also directories (not hidden, so
// never "." or ".."). Entries come in the order the file system gives them.
// A directory that cannot be read yields nothing.
class FileFinder {
public:
    FileFinder(const std::string& directory, const std::string& pattern, std::uint8_t searchAttributes);
    // An enumeration, from its start, of the directory open as directoryFd,
    // which stays the caller's.
    FileFinder(int directoryFd, const std::string& pattern, std::uint8_t searchAttributes);
    ~FileFinder();
    FileFinder(const FileFinder&) = delete;
    FileFinder& operator=(const FileFinder&) = delete;
    FileFinder(FileFinder&& other) noexcept;
    FileFinder& operator=(FileFinder&& other) noexcept;

    std::optional<FoundEntry> next();

    // The directory being enumerated, open, so that a found entry can be
    // opened by its name alone (FileReader::openFoundAt); -1 when it could
    // not be read. Valid while the finder lives.
    int directoryFd() const;

    // The errno that ended the enumeration early: the directory could not
    // be opened or read. 0 while it goes well and after its last entry.
    int error() const { return error_; }

private:
    void* dir_ = nullptr; // DIR*
    int error_ = 0;
    std::string directory_;
    std::string pattern_;
    std::uint8_t attributes_ = 0;
};

class FileSystem {
public:
    // The drive table; the process starts on the drive with the longest root
    // that holds workingDirectory, in workingDirectory (else on the first
    // drive, at its root).
    FileSystem(std::vector<Drive> drives, const std::string& workingDirectory);
    // From QEN_DRIVES and the process's working directory.
    static FileSystem fromEnvironment();

    const std::vector<Drive>& drives() const { return drives_; }
    char currentDriveLetter() const;

    // DOS 0Eh: drive number 0 = A. An unknown drive changes nothing.
    void selectDrive(int driveNumber);

    // DOS 3Bh on the current drive: relative to the current directory, ".."
    // moves to the parent (never above the drive's root), an absolute path is
    // taken as it is. Returns DOS_OK or a DOS error code; on error nothing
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

// Find-first with attribute 1 on an absolute or working-directory-relative
// path, the same test as FileSystem::fileExists.
bool plainFileExists(const std::string& path);
// The same test on a name relative to the open directory directoryFd.
bool plainFileExistsAt(int directoryFd, const std::string& name);

} // namespace qen
