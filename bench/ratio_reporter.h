// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Prints the usual console table, then for each pair of benchmarks measured in
// this run the ratio of their CPU times (or wall times) per iteration: how far
// the program's routine is from its baseline. A pair past its goal is MISSED,
// and makes the program exit 1.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string measured;
        std::string baseline;
        double goal;            // the ratio not to exceed
        bool wallTime = false;  // compare wall time (waiting on the disk counts), not CPU time
    };

    explicit RatioReporter(std::vector<Pair> pairs) : pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median of the repetitions counts,
        // which a busy machine disturbs less than the mean.
        for (const Run& run : runs) {
            if (failedOrSkipped(run))
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && !medians.contains(name)) {
                cpuTimes[name] = run.GetAdjustedCPUTime();
                wallTimes[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                cpuTimes[name] = run.GetAdjustedCPUTime();
                wallTimes[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %-34s %8s %6s\n", "measured", "baseline", "ratio", "goal");
        for (const Pair& pair : pairs) {
            const auto& times = pair.wallTime ? wallTimes : cpuTimes;
            const auto measured = times.find(pair.measured);
            const auto baseline = times.find(pair.baseline);
            if (measured == times.end() || baseline == times.end())
                continue;
            const double ratio = measured->second / baseline->second;
            if (ratio > pair.goal)
                anyMissed = true;
            std::printf("%-34s %-34s %8.2f %6.1f %s%s\n", pair.measured.c_str(),
                        pair.baseline.c_str(), ratio, pair.goal,
                        ratio <= pair.goal ? "met" : "MISSED", pair.wallTime ? " (wall)" : "");
        }
        std::fflush(stdout);
    }

    bool missedAGoal() const { return anyMissed; }

private:
    // Google Benchmark 1.8 replaced the run's error_occurred flag with skipped, which also
    // holds a run skipped on purpose; 1.7 (Debian 12) has only the former.
    template <typename R>
    static bool failedOrSkipped(const R& run) {
        if constexpr (requires { run.skipped; })
            return static_cast<int>(run.skipped) != 0;
        else
            return run.error_occurred;
    }

    std::vector<Pair> pairs;
    bool anyMissed = false;
    std::map<std::string, double> cpuTimes;
    std::map<std::string, double> wallTimes;
    std::set<std::string> medians;
};

// main() for a program whose benchmarks are compared in pairs: exits 1 when a pair missed its
// goal.
inline int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.missedAGoal() ? 1 : 0;
}
