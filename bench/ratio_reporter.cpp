/*
 * Passes each batch of runs to the normal console output while adding up CPU times by pair name,
 * then prints the ratios from those sums. PrintRatios therefore belongs after the benchmarks have
 * run.
 */
#include "ratio_reporter.h"

#include <unistd.h>

#include <cstdio>

namespace esgotos::bench {

// Colours only on a terminal, so a redirected report stays plain text.
RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as means are skipped, or repetitions would count twice.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        const std::string name = run.benchmark_name();
        const auto slash = name.find('/');
        if (slash == std::string::npos) continue;
        const std::string pair = name.substr(0, slash);
        const std::string kind = name.substr(slash + 1);
        // The whole remainder must match, so "A/exact/8" is ignored. An entry is created only here
        // and counted at once, so Mean never divides by zero.
        Timing* timing = kind == "exact" ? &exact_[pair] : kind == "plain" ? &plain_[pair] : nullptr;
        if (!timing) continue;
        timing->totalSeconds += run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ++timing->runs;
    }
}

void RatioReporter::PrintRatios() const {
    std::printf("\nPrice of exactness (CPU time per call, exact / plain long double):\n");
    for (const auto& [pair, exact] : exact_) {
        const auto plain = plain_.find(pair);
        if (plain == plain_.end()) continue;
        std::printf("  %-20s %12.1f ns / %10.1f ns = %8.1f\n", pair.c_str(), exact.Mean() * 1e9,
                    plain->second.Mean() * 1e9, exact.Mean() / plain->second.Mean());
    }
}

}  // namespace esgotos::bench
