#pragma once
#include <benchmark/benchmark.h>

namespace esgotos::bench {

// A value the compiler cannot fold into the code under measurement.
template <class T>
T Opaque(T value) {
    benchmark::DoNotOptimize(value);
    return value;
}

}  // namespace esgotos::bench
