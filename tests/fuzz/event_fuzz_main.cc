// Runs of random events through the real show against the reference model, until a budget of
// events is spent: fixed seeds, and one new seed each run (printed, to replay it). A run where
// the show and the model part is cut down to the fewest steps that still part them, and printed
// as an event list for the corpus.
//
//   tovan_event_fuzz [--events N] [--seed S]... [--new-seed]
//   tovan_event_fuzz --replay LIST   (one event list, as the corpus keeps them)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/event_generator.h"
#include "tests/fuzz/event_list.h"
#include "tests/fuzz/show_run.h"

namespace tovan::fuzz {
namespace {

// The fewest steps, by taking out ever smaller runs of them, that still part the show from the
// model (in any way).
std::vector<Step> Shrink(std::vector<Step> steps) {
  int tries = 0;
  for (std::size_t chunk = steps.size() / 2; chunk >= 1 && tries < 20000; chunk /= 2) {
    for (std::size_t at = 0; at + chunk <= steps.size() && tries < 20000;) {
      std::vector<Step> fewer(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at));
      fewer.insert(fewer.end(), steps.begin() + static_cast<std::ptrdiff_t>(at + chunk), steps.end());
      ++tries;
      if (!RunShow(fewer).fault.empty()) {
        steps = std::move(fewer);
      } else {
        at += chunk;
      }
    }
  }
  return steps;
}

struct Totals {
  std::int64_t events = 0;
  std::int64_t runs = 0;
  std::map<std::string, std::int64_t> ended_by;  // runs the program ended, by what ended it
};

// Runs from `seed` until `events` events are read; false at the first that parts.
bool Fuzz(std::uint64_t seed, std::int64_t events, Totals* totals) {
  EventGenerator generator(seed);
  std::mt19937_64 lengths(seed ^ 0x9E3779B97F4A7C15ull);
  for (std::int64_t spent = 0, run = 0; spent < events; ++run) {
    const std::vector<Step> steps = generator.Run(std::uniform_int_distribution<int>(1, 20000)(lengths));
    const RunResult result = RunShow(steps);
    spent += result.events;
    totals->events += result.events;
    ++totals->runs;
    if (result.ended) ++totals->ended_by[result.ended_by];
    if (!result.fault.empty()) {
      const std::vector<Step> fewest = Shrink(steps);
      std::printf("seed %llu, run %lld: %s\n", static_cast<unsigned long long>(seed), static_cast<long long>(run),
                  result.fault.c_str());
      std::printf("cut down to %zu steps: %s\n%s", fewest.size(), RunShow(fewest).fault.c_str(),
                  FormatSteps(fewest).c_str());
      return false;
    }
  }
  return true;
}

int Replay(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  std::vector<Step> steps;
  std::string error;
  if (!file || !ParseSteps(text.str(), &steps, &error)) {
    std::fprintf(stderr, "%s: %s\n", path, file ? error.c_str() : "cannot read it");
    return 2;
  }
  const RunResult result = RunShow(steps);
  std::printf("%lld events, %s: %s\n", static_cast<long long>(result.events),
              result.ended ? "the program ended" : "the list ran out",
              result.fault.empty() ? "the show and the model agree" : result.fault.c_str());
  return result.fault.empty() ? 0 : 1;
}

}  // namespace
}  // namespace tovan::fuzz

int main(int argc, char** argv) {
  std::int64_t events = 1'000'000;
  std::vector<std::uint64_t> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--events") == 0 && i + 1 < argc) {
      events = std::strtoll(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seeds.push_back(std::strtoull(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
      return tovan::fuzz::Replay(argv[++i]);
    } else if (std::strcmp(argv[i], "--new-seed") == 0) {
      seeds.push_back(std::random_device{}() ^
                      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    } else {
      std::fprintf(stderr, "usage: %s [--events N] [--seed S]... [--new-seed] | --replay LIST\n", argv[0]);
      return 2;
    }
  }
  if (seeds.empty()) seeds.push_back(1);
  tovan::fuzz::Totals totals;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t seed : seeds) {
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    if (!tovan::fuzz::Fuzz(seed, events / static_cast<std::int64_t>(seeds.size()), &totals)) return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string ended;
  for (const auto& [by, runs] : totals.ended_by) {
    ended += (ended.empty() ? " (" : ", ") + std::to_string(runs) + (ended.empty() ? " ended by " : " by ") + by;
  }
  if (!ended.empty()) ended += ")";
  std::printf("%lld events in %lld runs%s, %.1f s, %.0f events a second: the show and the model agree\n",
              static_cast<long long>(totals.events), static_cast<long long>(totals.runs), ended.c_str(), seconds,
              static_cast<double>(totals.events) / seconds);
  return 0;
}
