/*
 * Probes the processor for its widest vector path, lets an environment setting lower it, and keeps
 * the result for the process.
 */
#include "search/vector_paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qen {

VectorPath widestVectorPath()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2"))
        return VectorPath::Avx2;
    if (__builtin_cpu_supports("sse2"))
        return VectorPath::Sse2;
#endif
    return VectorPath::Plain;
}

VectorPath vectorPathFor(const char* setting, VectorPath widest)
{
    if (setting == nullptr)
        return widest;
    struct Named {
        const char* name;
        VectorPath path;
    };
    constexpr Named names[] = {{"avx2", VectorPath::Avx2}, {"sse2", VectorPath::Sse2}, {"plain", VectorPath::Plain}};
    // std::min relies on the enumerators' order, Plain < Sse2 < Avx2: "avx2" where widest is Sse2
    // gives Sse2.
    for (const Named& named : names)
        if (std::strcmp(setting, named.name) == 0)
            return std::min(named.path, widest);
    return widest;
}

VectorPath vectorPath()
{
    // Initialized once, at the first call, even when threads race to it; later changes to the
    // environment go unseen.
    static const VectorPath path = vectorPathFor(std::getenv("QEN_VECTORS"), widestVectorPath());
    return path;
}

} // namespace qen
