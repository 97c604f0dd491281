#pragma once
// What the benchmarks share: the spread of a set of measurements, and milliseconds.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

struct Spread {
  double min, median, p90, max;
};

// Of at least one value.
inline Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values[values.size() * 9 / 10], values.back()};
}

inline double Millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace bench
