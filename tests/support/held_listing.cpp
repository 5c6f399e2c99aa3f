// Preloaded into a program under test, stands in for a read on a hung
// network mount: every opening of the listing named in QEN_HELD_LISTING
// waits for ever. The first that comes to it creates the file named in
// QEN_HELD_LISTING_REACHED, so that a test in another process knows the
// program is held there.

#include "tests/support/listing_gate.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct HeldListing {
    HeldListing()
    {
        const char* name = std::getenv("QEN_HELD_LISTING");
        if (name == nullptr || *name == '\0')
            return;
        // Never opened, and never destroyed: the end of the process ends it.
        auto* gate = new qen::test::ListingGate(name);
        const char* reached = std::getenv("QEN_HELD_LISTING_REACHED");
        if (reached != nullptr && *reached != '\0')
            gate->whenFirstReached([mark = std::string(reached)] {
                if (std::FILE* file = std::fopen(mark.c_str(), "w"))
                    std::fclose(file);
            });
    }
};

const HeldListing held;

} // namespace
