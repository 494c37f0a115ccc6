// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The regions the performance gates count instructions in. A gate program runs
// under callgrind with instrumentation off (`--instr-atstart=no`, so that its
// set-up, a million-line tape say, runs at near native speed); each region is
// run once to warm up (first-call costs: lazy statics, the allocator's first
// pages), then again instrumented, and its count is dumped under its name for
// bench/callgrind_gate.sh to read. A region's prepare step puts back before
// each run what the run changed, and is not counted. Outside valgrind the
// requests do nothing.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace bench {

struct CountedRegion {
    const char* name;
    std::function<void()> work;             // runs the same work every time it is called
    std::function<void()> prepare = [] {};  // before each run, not counted
};

inline void countInstructions(const CountedRegion& region) {
    region.prepare();
    region.work();
    region.prepare();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    region.work();
    CALLGRIND_DUMP_STATS_AT(region.name);
    CALLGRIND_STOP_INSTRUMENTATION;
}

// main() of a gate program: counts the regions named on the command line, in
// that order; 2 for a name it does not know.
inline int countNamedRegions(int argc, char** argv, const std::vector<CountedRegion>& regions) {
    for (int i = 1; i < argc; ++i) {
        const CountedRegion* found = nullptr;
        for (const CountedRegion& region : regions)
            if (std::string_view(region.name) == argv[i])
                found = &region;
        if (!found) {
            std::fprintf(stderr, "no region named %s; the regions are:\n", argv[i]);
            for (const CountedRegion& region : regions)
                std::fprintf(stderr, "  %s\n", region.name);
            return 2;
        }
        countInstructions(*found);
    }
    return 0;
}

}  // namespace bench
