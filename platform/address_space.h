#pragma once
// The address space of a process that runs many threads. The C library
// gives each thread that allocates a heap of its own, and reserves 64 MiB
// of address space for each, of which little is used; under a limit of
// address space (ulimit -v, prlimit --as) the second one already cannot be
// had, and every allocation of that thread then takes pages of its own
// until the limit is reached.

namespace qen {

// Under a limit of address space all threads allocate from one heap;
// without a limit nothing changes. Before the threads start.
void shareHeapsUnderAddressLimit();

} // namespace qen
