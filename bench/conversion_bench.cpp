// Text to number and number to text, beside a plain digit loop each.
#include <benchmark/benchmark.h>

#include <string_view>

#include "numeric/float48.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "opaque.h"
#include "plain_formulas.h"

namespace esgotos::bench {
namespace {

// Times reading a number from text and writing one as text, each beside a plain version working on
// the same value. The text has a decimal comma, so the plain parser is given ',' to match the
// Brazilian separators.
constexpr std::string_view kText = "1234,5678";

void ParseExact(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseNumber(Opaque(kText), kBrazilianSeparators));
}
BENCHMARK(ParseExact)->Name("ParseNumber/exact");

void ParsePlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(plain::ParseDecimal(Opaque(kText), ','));
}
BENCHMARK(ParsePlain)->Name("ParseNumber/plain");

void FormatExact(benchmark::State& state) {
    // Converted before the loop, so the timing covers formatting alone.
    const Float48 value = Float48::Store(1234.5678L);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(Opaque(value), 8, 2, kBrazilianSeparators));
    }
}
BENCHMARK(FormatExact)->Name("FormatNumber/exact");

void FormatPlain(benchmark::State& state) {
    // One buffer reused by each pass; "1234", a comma and two decimals need seven characters.
    char text[40];
    for (auto _ : state) {
        benchmark::DoNotOptimize(plain::FormatFixed(Opaque(1234.5678L), 2, ',', text));
        // A compiler barrier that keeps the characters stored in text from being optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormatPlain)->Name("FormatNumber/plain");

}  // namespace
}  // namespace esgotos::bench
