// The benchmarks register themselves, each in the file of what it measures.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
