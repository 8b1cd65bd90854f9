#include "cli/large_run_heap.h"

#include "network/huge_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#endif

namespace esgotos {

void PrepareHeapForLargeRun(std::size_t bytes) {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kWorthIt = std::size_t{16} << 20;
    constexpr std::size_t kMappingThreshold = std::size_t{32} << 20;  // glibc's largest
    constexpr std::size_t kLargestPad = std::size_t{1} << 30;
    if (bytes < kWorthIt) return;
    bytes = bytes < kLargestPad ? bytes : kLargestPad;
    // Without this, each block over 128 KiB is a mapping of its own: every
    // vector that grows faults in fresh pages, 4 KiB at a time.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappingThreshold)) == 0) return;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kLargestPad));
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    // A block a page bigger than all the heap has free makes the heap grow
    // now, by the pad. Its end is where malloc writes the new top's header,
    // so the stretch after it is advised for huge pages before anything
    // touches it (a 2 MiB range with one small page in it stays in small
    // pages).
    const std::size_t probeSize = mallinfo2().fordblks + 4096;
    char* const before = static_cast<char*>(sbrk(0));
    char* const probe = static_cast<char*>(std::malloc(probeSize));
    char* const after = static_cast<char*>(sbrk(0));
    if (probe != nullptr && before != reinterpret_cast<char*>(-1) && after > before) {
        const char* const touched = probe + probeSize + 64;
        if (touched < after) network::AdviseHugePages(touched, static_cast<std::size_t>(after - touched));
    }
    std::free(probe);
#else
    (void)bytes;
#endif
}

}  // namespace esgotos
