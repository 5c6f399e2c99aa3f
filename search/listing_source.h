#pragma once
// Where the bytes of one open listing come from, for the line cutter: a file
// the process reads (FileReader), or bytes the kernel has read ahead
// (ring_reader.h) followed by the rest of the file.

#include "system/file_reader.h"

#include <cstddef>

namespace qen {

class ListingSource {
public:
    // As FileReader's: the count (0 at the end) or -1 on a read error.
    virtual long read(char* buffer, std::size_t size) = 0;
    // The file's size when it was opened or confirmed; -1 while unknown.
    virtual long long sizeAtOpen() const = 0;
    // 0 when the file is a regular one (its size then known), else the
    // file is let go and DOS_ACCESS_DENIED returned.
    virtual int confirmRegular() = 0;
    // The errno of the read that failed; 0 for what was no regular file.
    virtual int lastError() const = 0;

protected:
    ~ListingSource() = default;
};

// A FileReader as a source.
class FileSource final : public ListingSource {
public:
    explicit FileSource(FileReader& file) : file_(file) {}
    long read(char* buffer, std::size_t size) override { return file_.read(buffer, size); }
    long long sizeAtOpen() const override { return file_.sizeAtOpen(); }
    int confirmRegular() override { return file_.confirmRegular(); }
    int lastError() const override { return file_.lastError(); }

private:
    FileReader& file_;
};

} // namespace qen
