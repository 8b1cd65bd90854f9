#pragma once
// The C heap readied for one large batch design. It changes how malloc
// works for the whole process, so only esgotos-calc's main() hands it to
// the rede command: a library or a test that runs the command in its own
// process keeps its heap as it was.
#include <cstddef>

namespace esgotos {

// Readies the C heap for a run that allocates about `bytes` in blocks up to
// tens of megabytes and frees little before it ends: blocks come from the
// heap rather than one fresh mapping each, the heap grows once by `bytes`
// on huge pages and is not handed back on each free. A tuning only:
// without glibc, or for runs under 16 MiB, nothing happens. Once per
// process, before the large allocations.
void PrepareHeapForLargeRun(std::size_t bytes);

}  // namespace esgotos
