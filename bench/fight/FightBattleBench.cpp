// The server-side driver on a 6 v 6 battle with real skills, buffs and traits, packs recorded,
// run to its end, also against the engine of an earlier commit (BeforeBattle.h). The lineups are the first wave of a golden battle; the tables are the
// fixture tables of res/data. Counters report allocations per battle and per draw.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>

#include <nlohmann/json.hpp>

#include "fight/BattleController.h"
#include "fight/BattleEnums.h"
#include "fight/Random.h"
#include "fight/ServerBattle.h"
#include "fight/json/BattleTablesJson.h"
#include "fight/json/HeroRecordJson.h"
#include "support/SmokeRun.h"

#if PET_FIGHT_BEFORE
#include "BeforeBattle.h"
#include "support/TestFolders.h"
#endif

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocation functions; they pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The aligned forms too: the standard memory resources allocate through them.
void* operator new(std::size_t size, std::align_val_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

struct Fixture {
  fight::MemoryTables tables;
  fight::ServerBattleInput input;

  Fixture() {
    fight::LoadBattleTables(testsupport::sourceDir() + "/res/data", tables);
    std::ifstream file(testsupport::sourceDir() + "/tests/fight/golden/mode1_three_waves.json");
    const nlohmann::json golden = nlohmann::json::parse(file);
    input.our = fight::HeroRecordsFromJson(golden["our"]["heros"]);
    input.peer = {fight::HeroRecordsFromJson(golden["peer"][0]["heros"])};
    input.mode = fight::FIGHTMODE::MODE1;
    input.seed = 6334;
  }
};

const Fixture& Shared() {
  static const Fixture fixture;
  return fixture;
}

// The driver as the server runs it: packs recorded, no log.
void BM_ServerBattle6v6(benchmark::State& state) {
  const Fixture& f = Shared();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    fight::ServerBattleOutcome outcome = fight::RunServerBattleGuarded(f.tables, f.input);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    if (outcome.result < 0) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["allocs/battle"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ServerBattle6v6)->Unit(benchmark::kMicrosecond);

#if PET_FIGHT_BEFORE
double ThreadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Today's engine against the engine before its fighters kept their attributes, on the same
// battle, taking turns in every iteration; thread CPU time, so that a busy machine weighs on
// both alike. The two must give the same packs. The iteration time is today's.
void BM_ServerBattle6v6AgainstBefore(benchmark::State& state) {
  const Fixture& f = Shared();
  static before::Battle earlier(testsupport::sourceDir());
  if (earlier.Packs() != fight::RunServerBattleGuarded(f.tables, f.input, {}, true).wave_packs) {
    state.SkipWithError("the two engines fight the battle differently");
    return;
  }
  double today = 0, then = 0;
  long long allocations = 0;
  bool earlier_first = true;
  const auto run_earlier = [&] {
    const double start = ThreadMicroseconds();
    benchmark::DoNotOptimize(earlier.Run());
    then += ThreadMicroseconds() - start;
  };
  for (auto _ : state) {
    if (earlier_first) run_earlier();
    const long long before = g_allocations.load(std::memory_order_relaxed);
    const double start = ThreadMicroseconds();
    fight::ServerBattleOutcome outcome = fight::RunServerBattleGuarded(f.tables, f.input);
    const double spent = ThreadMicroseconds() - start;
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    if (outcome.result < 0) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome);
    if (!earlier_first) run_earlier();
    earlier_first = !earlier_first;
    today += spent;
    state.SetIterationTime(spent / 1e6);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["today_us"] = today / n;
  state.counters["before_us"] = then / n;
  state.counters["today/before"] = today / then;
  state.counters["allocs/battle"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_ServerBattle6v6AgainstBefore)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(benchsmoke::minTime(2));
#endif

// The same with each wave's packs dumped as JSON, as fight-cli and a server log at DEBUG 3 do.
void BM_ServerBattle6v6WithJson(benchmark::State& state) {
  const Fixture& f = Shared();
  std::size_t bytes = 0;
  for (auto _ : state) {
    fight::ServerBattleOutcome outcome = fight::RunServerBattleGuarded(f.tables, f.input, {}, true);
    for (const std::string& packs : outcome.wave_packs) bytes += packs.size();
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["json bytes/battle"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ServerBattle6v6WithJson)->Unit(benchmark::kMicrosecond);

// The battle alone, stepped to its end with the packs kept in memory (no JSON dump).
void BM_Battle6v6Steps(benchmark::State& state) {
  const Fixture& f = Shared();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    fight::BattleController battle(f.tables);
    battle.InitBattle(f.input.our, f.input.peer.front(), f.input.mode, f.input.seed);
    while (battle.Update() == fight::FIGHTRESULT::PASS) {
    }
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(battle.GetFightDatas().data());
  }
  state.counters["allocs/battle"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Battle6v6Steps)->Unit(benchmark::kMicrosecond);

// Draws alone: within a battle's reserved record a draw never allocates.
void BM_Draw(benchmark::State& state) {
  fight::Random random(6334);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(random.random(1000));
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    if (random.Count() >= 4000) {  // within the reserved record
      state.PauseTiming();
      random = fight::Random(6334);
      state.ResumeTiming();
    }
  }
  state.counters["allocs/draw"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Draw);

}  // namespace

BENCHMARK_MAIN();
