#pragma once
// Spans of wall time measured by hand inside a benchmark, reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vx::bench {

inline double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The median and the longest of the spans as `<name>_median_ms` and `<name>_max_ms`.
inline void MedianAndMax(benchmark::State& state, const char* name, std::vector<double> v) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  state.counters[std::string(name) + "_median_ms"] = v[v.size() / 2];
  state.counters[std::string(name) + "_max_ms"] = v.back();
}

}  // namespace vx::bench
