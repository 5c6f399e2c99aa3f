/*
 * Keeps glibc's malloc to one arena when RLIMIT_AS is finite, since each further arena reserves
 * address space.
 */
#include "system/address_space.h"

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qen {

void shareHeapsUnderAddressLimit()
{
#if defined(__GLIBC__)
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace qen
