/*
 * Rounds a byte range inwards to 2 MiB boundaries and passes what remains to madvise.
 */
#include "network/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace esgotos::network {

void AdviseHugePages(const void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    // A small range can round to last below first: 1 MiB from 2.5 MiB gives first 4 MiB, last 2
    // MiB, and the unsigned length would wrap.
    if (start == nullptr || last <= first) return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // a hint: errors ignored
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace esgotos::network
