#pragma once
// Open, read and close of one file with errors as values (DOS style).
// Only regular files are opened: a FIFO, socket or device is refused without
// ever blocking.

#include <cstddef>
#include <string>

namespace qen {

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;

    // Read-only open. Returns 0 or a DOS error code (2 not found, 5 access
    // denied or not a regular file).
    int open(const std::string& path);
    // For a path that was just found as a regular file (FileFinder, the
    // existence test): one path lookup and no check before the open; what is
    // not a regular file is still refused, on the open file. Returns as open.
    int openFound(const std::string& path);
    // For a file that a FileFinder just reported as a regular file in the
    // directory open as directoryFd (FileFinder::directoryFd): the name is
    // looked up in that directory alone and the type is taken from the
    // finder, so the open is one call. The size is then unknown until
    // confirmRegular(). Returns as open.
    int openFoundAt(int directoryFd, const std::string& name);
    // Takes over fd, a file just opened by name in its directory as
    // openFoundAt opens it, read on from where it stands; its size is
    // unknown until confirmRegular().
    void adoptFound(int fd);
    // Learns the size of the open file; one that is not a regular file after
    // all (replaced since it was found) is closed and refused. Returns 0 or
    // DOS_ACCESS_DENIED.
    int confirmRegular();
    bool isOpen() const { return fd_ >= 0; }
    // The file's size when it was opened (or confirmed); -1 while unknown.
    long long sizeAtOpen() const { return size_; }

    // Reads up to size bytes; returns the count (0 at the end) or -1 on a
    // read error.
    long read(char* buffer, std::size_t size);

    // Reads on from the file's first byte again; false, with lastError(),
    // when the file cannot be.
    bool rewind();

    // Closing a reader that is not open does nothing.
    void close();

    // The errno of the last open or read that failed; 0 when the last open
    // was refused because the file is not a regular one.
    int lastError() const { return error_; }

private:
    // Records error (0: not a regular file) and returns its DOS code.
    int failed(int error);
    // Opens without blocking: a FIFO that slipped in cannot hang the open.
    static int openWithoutBlocking(int directoryFd, const std::string& name);

    int fd_ = -1;
    long long size_ = 0;
    int error_ = 0;
};

} // namespace qen
