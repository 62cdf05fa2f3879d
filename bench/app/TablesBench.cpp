// Loading and indexing every static table of a large generated data set, against simdjson's bare
// parse of the same bytes. The data set repeats the sample rows of res/data (with fresh keys)
// until it holds at least 50 MB of JSON in the sample format; in the second half of each file,
// columns the earlier rows lack join one after another and stay (8 of them). It is written once into a
// temp folder; the timed loops work on texts read before them.

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/TableReader.h"
#include "support/SmokeRun.h"
#include "support/TestFolders.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kTargetBytes = 52u << 20;
constexpr int kLateColumns = 8;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The key columns of each data file: the ones whose values make a row unique in an index.
std::map<std::string, std::set<std::string>> keyColumns() {
  std::map<std::string, std::set<std::string>> keys;
  for (const auto& plan : app::ConfigData::indexPlan()) {
    keys[std::string(plan.file)].insert(std::string(plan.column));  // first column only: a second
  }                                                                  // column stays below 1000
  return keys;
}

struct DataSet {
  fs::path folder;
  std::vector<std::string> files;
  std::size_t bytes = 0;

  DataSet() {
    char pattern[] = "/tmp/bench-app-tables-XXXXXX";
    folder = mkdtemp(pattern);
    auto keys = keyColumns();
    const fs::path sample = fs::path(testsupport::sourceDir()) / "res/data";
    const fs::path battle = fs::path(testsupport::sourceDir()) / "tests/app/data";
    std::size_t perFile = kTargetBytes / keys.size() + 1;
    for (const auto& [file, columns] : keys) {
      fs::path source = sample / (file + ".json");
      if (!fs::exists(source)) source = battle / (file + ".json");
      nlohmann::json rows = nlohmann::json::parse(readFile(source));
      std::string out = "[\n";
      bool first = true;
      for (long copy = 0; out.size() < perFile; ++copy) {
        for (nlohmann::json row : rows) {
          for (int late = 0; late < kLateColumns; ++late) {
            if (out.size() < perFile / 2 + late * (perFile / 2 / kLateColumns)) break;
            row["late_" + std::to_string(late)] = copy;
          }
          for (const auto& column : columns) {
            if (!row.contains(column)) continue;
            auto& v = row[column];
            if (v.is_number_integer()) v = v.get<long long>() + copy * 1000000;
            else if (v.is_string()) v = v.get<std::string>() + "_" + std::to_string(copy);
          }
          if (!first) out += ",\n";
          first = false;
          out += "  " + row.dump();
        }
      }
      out += "\n]\n";
      std::ofstream(folder / (file + ".json"), std::ios::binary) << out;
      files.push_back(file + ".json");
      bytes += out.size();
    }
  }
  ~DataSet() { fs::remove_all(folder); }
};

const DataSet& dataSet() {
  static DataSet set;
  return set;
}

// The data set's texts, read once.
struct Texts {
  std::map<std::string, std::string> byPath;
  std::vector<simdjson::padded_string> padded;

  explicit Texts(const DataSet& set) {
    for (const auto& file : set.files) {
      byPath[file] = readFile(set.folder / file);
      padded.emplace_back(byPath[file]);
    }
  }
  // A fresh copy of every text, made ahead of the timed part as a file reader would hand them
  // over (with room for the parser's padding); `source` gives them away without copying.
  std::map<std::string, std::string> copies() const {
    std::map<std::string, std::string> out;
    for (const auto& [file, text] : byPath) {
      std::string copy;
      copy.reserve(text.size() + app::TableReader::padding());
      copy = text;
      out.emplace(file, std::move(copy));
    }
    return out;
  }
  static app::TableSource source(std::map<std::string, std::string>& copies) {
    return [&copies](const std::string& path) -> std::optional<std::string> {
      auto it = copies.find(path);
      if (it == copies.end()) return std::nullopt;
      return std::move(it->second);
    };
  }
};

const Texts& texts() {
  static Texts t(dataSet());
  return t;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}


double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double heapInUseMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

void BM_LoadAndIndexAllTables(benchmark::State& state) {
  const DataSet& set = dataSet();
  double held = 0;
  {
    // What the loaded tables keep on the heap once loading is over.
    double before = heapInUseMegabytes();
    app::ConfigData config;
    config.init(app::folderSource(set.folder));
    held = heapInUseMegabytes() - before;
  }
  const Texts& t = texts();
  for (auto _ : state) {
    state.PauseTiming();
    auto copies = t.copies();
    state.ResumeTiming();
    app::ConfigData config;
    app::LoadResult result = config.init(Texts::source(copies));
    if (!result.ok) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(config.row("st_hero", 60));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
  state.counters["data_MB"] = static_cast<double>(set.bytes) / (1 << 20);
  state.counters["tables_held_MB"] = held;
  state.counters["peak_rss_MB"] = peakMegabytes();
}

// Loading and indexing against simdjson's bare DOM parse of the same texts (one thread, a warm
// parser, and on the loader's worker count), all in every iteration so that the ratios compare like with like on a busy machine:
// the loader as the client runs it (parsing on its default worker count) and the loader kept to
// the calling thread. The two loads take turns going first. The iteration time is the client's
// loading; the counters give every side and the ratios.
double timedLoad(const Texts& t, unsigned workers, benchmark::State& state) {
  auto copies = t.copies();
  const auto start = std::chrono::steady_clock::now();
  {
    app::ConfigData config;
    config.setLoadWorkers(workers);
    app::LoadResult result = config.init(Texts::source(copies));
    if (!result.ok) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(config.row("st_hero", 60));
  }
  return millisecondsSince(start);
}

// simdjson's bare parse of every text on as many threads as the loader's default (one warm
// parser each, the files handed out one at a time), so that the loader on its workers meets a
// parse on as many.
double timedParallelParse(const Texts& t, std::vector<simdjson::dom::parser>& parsers, benchmark::State& state) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    for (auto& own : parsers) {
      threads.emplace_back([&t, &next, &failed, &own] {
        for (std::size_t i = next++; i < t.padded.size(); i = next++) {
          simdjson::dom::element root;
          if (own.parse(t.padded[i]).get(root)) failed = true;
          benchmark::DoNotOptimize(root);
        }
      });
    }
  }
  const double spent = millisecondsSince(start);
  if (failed) state.SkipWithError("bare parse failed");
  return spent;
}

void BM_LoadAgainstBareParse(benchmark::State& state) {
  const DataSet& set = dataSet();
  const Texts& t = texts();
  simdjson::dom::parser parser;
  std::vector<simdjson::dom::parser> parsers(app::defaultTableWorkers());
  double loadMs = 0, oneThreadMs = 0, parseMs = 0, parallelParseMs = 0;
  bool parallelFirst = true;
  for (auto _ : state) {
    double load = 0, oneThread = 0;
    if (parallelFirst) {
      load = timedLoad(t, 0, state);
      oneThread = timedLoad(t, 1, state);
    } else {
      oneThread = timedLoad(t, 1, state);
      load = timedLoad(t, 0, state);
    }
    parallelFirst = !parallelFirst;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& text : t.padded) {
      simdjson::dom::element root;
      if (parser.parse(text).get(root)) state.SkipWithError("bare parse failed");
      benchmark::DoNotOptimize(root);
    }
    parseMs += millisecondsSince(start);
    parallelParseMs += timedParallelParse(t, parsers, state);
    loadMs += load;
    oneThreadMs += oneThread;
    state.SetIterationTime(load / 1000);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
  const double n = static_cast<double>(state.iterations());
  state.counters["workers"] = app::defaultTableWorkers();
  state.counters["load_ms"] = loadMs / n;
  state.counters["load_1thread_ms"] = oneThreadMs / n;
  state.counters["bare_parse_ms"] = parseMs / n;
  state.counters["bare_parse_workers_ms"] = parallelParseMs / n;
  state.counters["load/bare_parse"] = loadMs / parseMs;
  state.counters["load/bare_parse_workers"] = loadMs / parallelParseMs;
  state.counters["load_1thread/bare_parse"] = oneThreadMs / parseMs;
  state.counters["data_MB"] = static_cast<double>(set.bytes) / (1 << 20);
}

// The load against the number of worker threads, to show where more threads stop paying.
void BM_LoadByWorkerCount(benchmark::State& state) {
  const Texts& t = texts();
  for (auto _ : state) state.SetIterationTime(timedLoad(t, static_cast<unsigned>(state.range(0)), state) / 1000);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dataSet().bytes));
}

void BM_ParseOnly(benchmark::State& state) {
  const DataSet& set = dataSet();
  const Texts& t = texts();
  for (auto _ : state) {
    for (const auto& [file, text] : t.byPath) app::TableReader::validate(file, text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
  state.counters["peak_rss_MB"] = peakMegabytes();
}

// For reference: the general JSON library building a document of each file.
void BM_ParseOnlyAsDocument(benchmark::State& state) {
  const DataSet& set = dataSet();
  const Texts& t = texts();
  for (auto _ : state) {
    for (const auto& [file, text] : t.byPath) {
      nlohmann::json document = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(document.size());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
  state.counters["peak_rss_MB"] = peakMegabytes();
}

// The least any loader that files cells from simdjson's parsed document can cost beyond the
// parse: one walk over the document reading every key and every value, storing nothing.
std::uint64_t touch(simdjson::dom::element value) {
  using T = simdjson::dom::element_type;
  switch (value.type()) {
    case T::INT64: return static_cast<std::uint64_t>(std::int64_t(value));
    case T::STRING: return std::string_view(value).size();
    case T::ARRAY: {
      std::uint64_t sum = 0;
      for (simdjson::dom::element item : simdjson::dom::array(value)) sum += touch(item);
      return sum;
    }
    default: return 1;
  }
}

void BM_BareParseAndWalk(benchmark::State& state) {
  const Texts& t = texts();
  simdjson::dom::parser parser;
  double walkMs = 0, parseMs = 0;
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const auto& text : t.padded) {
      auto start = std::chrono::steady_clock::now();
      simdjson::dom::element root;
      if (parser.parse(text).get(root)) state.SkipWithError("bare parse failed");
      parseMs += millisecondsSince(start);
      start = std::chrono::steady_clock::now();
      for (simdjson::dom::element row : simdjson::dom::array(root)) {
        for (simdjson::dom::key_value_pair member : simdjson::dom::object(row)) sum += member.key.size() + touch(member.value);
      }
      walkMs += millisecondsSince(start);
    }
    benchmark::DoNotOptimize(sum);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_parse_ms"] = parseMs / n;
  state.counters["walk_ms"] = walkMs / n;
  state.counters["walk/bare_parse"] = walkMs / parseMs;
}

BENCHMARK(BM_LoadAndIndexAllTables)->Unit(benchmark::kMillisecond)->MinTime(benchsmoke::minTime(2));
BENCHMARK(BM_LoadAgainstBareParse)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(benchsmoke::minTime(3));
BENCHMARK(BM_LoadByWorkerCount)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(benchsmoke::minTime(1))->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(8)->Arg(12);
BENCHMARK(BM_BareParseAndWalk)->Unit(benchmark::kMillisecond)->MinTime(benchsmoke::minTime(2));
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->MinTime(benchsmoke::minTime(2));
BENCHMARK(BM_ParseOnlyAsDocument)->Unit(benchmark::kMillisecond)->MinTime(benchsmoke::minTime(2));

}  // namespace

BENCHMARK_MAIN();
