#pragma once
// Holds a search at a listing until the test lets it on, so that what a test
// does "while the search runs" is certain to come before the search's end,
// however loaded the machine is.
//
// Linked into a test program (the library qen_listing_gate), it stands in
// for openat(2) in that whole process, the call the search opens listings
// with: while a gate is closed, every openat of a file whose last path
// component is the gate's name waits until the gate opens. Every other
// opening goes straight to the system. One gate at a time; the thread that
// opens the gate must not be one that it holds. While a gate lives, searches
// read listings as without io_uring (QEN_IO_URING=0), whose openings pass
// no openat.

#include <functional>
#include <string>

namespace qen::test {

class ListingGate {
public:
    // Closed from the start: held openings wait until open() or the end of
    // the gate's life.
    explicit ListingGate(std::string name);
    ~ListingGate();
    ListingGate(const ListingGate&) = delete;
    ListingGate& operator=(const ListingGate&) = delete;

    void open();
    // How many openings of the name came to the gate, held or let through.
    int arrivals() const;
    // Called on the thread of the first opening that comes to the gate,
    // before it waits.
    void whenFirstReached(std::function<void()> reached);
};

} // namespace qen::test
