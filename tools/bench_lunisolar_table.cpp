// The lunisolar table's loading at start-up: parsing both embedded resources and joining
// them, against parsing JDOLDCAL alone as it was before 1873-2100 was covered.
// Run from a Release build: bench_lunisolar_table [--benchmark_filter=...]

#include <chrono>
#include <cstdio>
#include <vector>

#include "calendar/lunisolar.h"

namespace {

std::vector<velmo::TJDOldMonth> loadJoined() {
    return velmo::joinLunisolarTables(
        velmo::parseLunisolarTable(velmo::jdoldcalResource(), "JDOLDCAL"),
        velmo::parseLunisolarTable(velmo::jdoldcalExtResource(), "JDOLDCAL_EXT"));
}

}  // namespace

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

static void BM_ParseAndJoinBothTables(benchmark::State& state) {
    std::size_t months = 0;
    for (auto _ : state) {
        const std::vector<velmo::TJDOldMonth> table = loadJoined();
        months = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(months));
}
BENCHMARK(BM_ParseAndJoinBothTables)->Unit(benchmark::kMicrosecond);

static void BM_ParseJdoldcalOnly(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<velmo::TJDOldMonth> table =
            velmo::parseLunisolarTable(velmo::jdoldcalResource());
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_ParseJdoldcalOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#else

int main() {
    constexpr int kRounds = 1000;
    std::size_t months = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        months += loadJoined().size();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    std::printf("parse and join both tables: %.1f us per load (%zu months)\n",
                took.count() / kRounds, months / kRounds);
    return 0;
}

#endif
