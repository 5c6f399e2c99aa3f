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
    bool isOpen() const { return fd_ >= 0; }

    // Reads up to size bytes; returns the count (0 at the end) or -1 on a
    // read error.
    long read(char* buffer, std::size_t size);

    // Closing a reader that is not open does nothing.
    void close();

private:
    int fd_ = -1;
};

} // namespace qen
