// Named quantities are stored as 6-byte values before the next step reads
// them; at large elevations the store shows in the printed digits.
#include <gtest/gtest.h>

#include "cli/batch_line.h"
#include "numeric/separators.h"

namespace esgotos {
namespace {

TEST(StoredValues, DownstreamCoverReadsTheStoredInvert) {
    const Separators saved = CurrentSeparators();
    SetCurrentSeparators(kBrazilianSeparators);
    // CFj = CFi - L * I is stored with 40 significant bits before
    // Rj = CJ - CFj; kept in extended, Rj would print "1,07".
    const std::string line =
        ProcessBatchLine("segmento\t6436\t94,79\t1231575475,570\t1231575475,495\t1000");
    SetCurrentSeparators(saved);
    EXPECT_EQ(line,
              "0,00080\t16,090\t0,00149\t0,72287\tImin = 0,00149\t1,2315755E9\t1 m\t"
              "1,2315755E9\t1,06\t0,01609\tIdêntica à de Cima");
}

}  // namespace
}  // namespace esgotos
