#pragma once
// Console output of Google Benchmark, plus a closing table of the ratio
// exact/plain for each pair of benchmarks named "<Pair>/exact" and
// "<Pair>/plain".
#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace esgotos::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintRatios() const;

private:
    struct Timing {
        double totalSeconds = 0;  // CPU time per iteration, summed over repetitions
        int runs = 0;
        double Mean() const { return totalSeconds / runs; }
    };
    std::map<std::string, Timing> exact_, plain_;  // by pair name
};

}  // namespace esgotos::bench
