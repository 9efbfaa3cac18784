// Comparing ours with a reference on a shared, loaded machine.
//
// Two benchmarks run one after the other may meet different loads, so a comparison is also
// run "in turns": ours and the reference alternate inside one benchmark loop, each timed on
// its own stopwatch, and the benchmark's counters hold both times per iteration and their
// ratio (ours over the reference). A change in load then falls on both alike.
//
// RatioReporter prints, after the usual table, the ratios asked for: of two benchmarks' times,
// or of an in-turns benchmark's "ratio" counter. Under --benchmark_repetitions it reads the
// medians, so the ratios are printed whether or not repetitions are asked for.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class Stopwatch {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() { total_ += std::chrono::steady_clock::now() - start_; }
  double Seconds() const { return std::chrono::duration<double>(total_).count(); }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration total_{};
};

// Ours and the reference of one in-turns benchmark. Run() calls them alternately once per
// iteration of the benchmark loop and sets the counters "ours_ns", "reference_ns" (per
// iteration) and "ratio".
template <typename Ours, typename Reference>
void RunInTurns(benchmark::State& state, Ours&& ours, Reference&& reference) {
  Stopwatch ours_time, reference_time;
  bool ours_first = true;
  for (auto _ : state) {
    // Alternating who goes first keeps either from always meeting the other's cache state.
    if (ours_first) {
      ours_time.Start();
      ours();
      ours_time.Stop();
      reference_time.Start();
      reference();
      reference_time.Stop();
    } else {
      reference_time.Start();
      reference();
      reference_time.Stop();
      ours_time.Start();
      ours();
      ours_time.Stop();
    }
    ours_first = !ours_first;
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations <= 0 || reference_time.Seconds() <= 0) return;
  state.counters["ours_ns"] = ours_time.Seconds() * 1e9 / iterations;
  state.counters["reference_ns"] = reference_time.Seconds() * 1e9 / iterations;
  state.counters["ratio"] = ours_time.Seconds() / reference_time.Seconds();
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string what;
    std::string ours;
    std::string reference;
  };
  struct Turns {
    std::string what;
    std::string name;
  };

  RatioReporter(std::vector<Pair> pairs, std::vector<Turns> turns)
      : ConsoleReporter(OO_Tabular), pairs_(std::move(pairs)), turns_(std::move(turns)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.run_name.function_name;
      if (!run.aggregate_name.empty()) name += "_" + run.aggregate_name;
      times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      const auto ratio = run.counters.find("ratio");
      if (ratio != run.counters.end()) ratios_[name] = ratio->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& pair : pairs_) PrintPair(pair);
    for (const Turns& turns : turns_) {
      const auto median = ratios_.find(turns.name + "_median");
      const auto found = median != ratios_.end() ? median : ratios_.find(turns.name);
      if (found != ratios_.end()) std::printf("%s (in turns): %.2f\n", turns.what.c_str(), found->second);
    }
    std::fflush(stdout);
  }

 private:
  struct Times {
    double real = 0;
    double cpu = 0;
  };

  void PrintPair(const Pair& pair) {
    std::string ours = pair.ours, reference = pair.reference;
    if (times_.count(ours + "_median") && times_.count(reference + "_median")) {
      ours += "_median";
      reference += "_median";
    }
    if (!times_.count(ours) || !times_.count(reference)) return;
    const Times& a = times_[ours];
    const Times& b = times_[reference];
    if (b.real <= 0 || b.cpu <= 0) return;
    // On a loaded machine the wall clock also counts waiting for a processor; the CPU time
    // does not.
    std::printf("%s: %.2f (CPU time: %.2f)\n", pair.what.c_str(), a.real / b.real, a.cpu / b.cpu);
  }

  std::vector<Pair> pairs_;
  std::vector<Turns> turns_;
  std::map<std::string, Times> times_;
  std::map<std::string, double> ratios_;
};

}  // namespace bench
