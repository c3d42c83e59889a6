// Not a benchmark: a program for the test of scripts/run-benchmarks.py
// (tests/run_benchmarks_test.py): one run that measures and, with VX_FIXTURE_ERROR set in the
// environment, one that reports an error, whose results the test command must refuse.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_Measures(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(++n);
}
BENCHMARK(BM_Measures)->Iterations(10);

void BM_ReportsAnError(benchmark::State& state) {
  if (std::getenv("VX_FIXTURE_ERROR")) state.SkipWithError("nothing to measure here");
  for (auto _ : state) {
  }
}
BENCHMARK(BM_ReportsAnError);

}  // namespace

BENCHMARK_MAIN();
