#pragma once
// DOS find-first / find-next on a POSIX file system: what a directory entry
// is, the enumeration of a directory by a DOS pattern, and the existence test
// of find-first with attribute 1.
//
// Hidden entries are those whose name starts with '.'; there are no system
// files. Only regular files (symbolic links followed) are files: FIFOs,
// sockets and devices are never listed, found or opened.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qen {

// DOS find attributes.
enum : std::uint8_t {
    ATTR_READONLY = 0x01,
    ATTR_DIRECTORY = 0x10,
    ATTR_ARCHIVE = 0x20,
};

// A name that starts with '.' is hidden.
bool isHiddenName(std::string_view name);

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

// Whether a final symbolic link of a path is followed.
enum class Follow { Yes, No };

// Opens a directory for reading, by the kernel's resolution of path
// (relative to relativeTo). Returns the descriptor, or -1 with errno set.
int openDirectoryAt(int relativeTo, const std::string& path, Follow follow);

struct FoundEntry {
    std::string name;            // last component, exact bytes
    std::uint8_t attributes = 0; // ATTR_DIRECTORY for directories, ATTR_ARCHIVE for files
    bool isSymbolicLink = false; // the entry itself is a link (to a file or directory)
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

// Find-first with attribute 1 on an absolute or working-directory-relative
// path, the same test as FileSystem::fileExists.
bool plainFileExists(const std::string& path);
// The same test on a name relative to the open directory directoryFd.
bool plainFileExistsAt(int directoryFd, const std::string& name);

} // namespace qen
