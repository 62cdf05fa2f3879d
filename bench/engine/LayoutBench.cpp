// Building a 300-node designer layout: from text (parse + build) and from the parsed-file
// cache (build only, what every screen after the first pays).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutLoader.h"

namespace {

// A screen-like layout of 300 nodes: a root, a scroll view with 30 cells of 9 nodes (panel, image,
// two texts, button, bar, check box, atlas label, plain node), 28 loose images, and a timeline.
std::string layoutText() {
  // The count must stay at 300, since BM_LayoutFromText compares it with the number of names: 1
  // root + 1 scroll view + 30 * 9 in the cells + 28 loose images. The number in each name keeps
  // the names distinct.
  std::string cells;
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(i);
    // JSON allows no trailing comma, so the separator goes before each cell except the first.
    if (i) cells += ",";
    cells += R"({"name":"Panel_cell_)" + n + R"(","size":[300,80],"position":[10,)" + std::to_string(i * 90) +
             R"(],"backgroundColor":"#203040","backgroundOpacity":200,"layout":{"stretch":"width","margin":{"left":10,"right":10}},"children":[)"
             R"({"name":"Image_icon_)" + n + R"(","image":"ui/icon.png","position":[40,40],"nineSlice":[4,4,4,4],"size":[64,64]},)"
             R"({"name":"Text_name_)" + n + R"(","text":"Item name )" + n + R"(","font":"SIMHEI.TTF","fontSize":20,"position":[90,55],"anchor":[0,0.5],"color":[255,235,34]},)"
             R"({"name":"Text_desc_)" + n + R"(","text":"A longer description that wraps over lines","fontSize":16,"size":[180,0],"position":[90,25],"anchor":[0,0.5]},)"
             R"({"name":"Button_use_)" + n + R"(","normal":"ui/btn.png","pressed":"ui/btn_down.png","title":"Use","fontSize":18,"position":[260,40],"tag":)" + n + R"(},)"
             R"({"name":"LoadingBar_exp_)" + n + R"(","image":"ui/bar.png","percent":40,"size":[120,10],"position":[150,8]},)"
             R"({"name":"CheckBox_pick_)" + n + R"(","background":"ui/box.png","cross":"ui/tick.png","position":[290,70]},)"
             R"({"name":"AtlasLabel_lv_)" + n + R"(","text":"12","charMap":"ui/digits.png","itemSize":[14,18],"startChar":"0","position":[20,10]},)"
             R"({"name":"Node_mark_)" + n + R"(","position":[5,5],"visible":false}]})";
  }
  std::string loose;
  for (int i = 0; i < 28; ++i) {
    // The leading comma is needed even for the first image, because these objects follow the
    // scroll view in the root's list of children.
    loose += R"(,{"name":"Image_deco_)" + std::to_string(i) + R"(","image":"ui/deco.png","position":[)" +
             std::to_string(i * 40) + R"(,600],"rotation":15,"opacity":180})";
  }
  // The "]}" after the cells closes the scroll view, which makes the loose images its siblings.
  // Its inner height of 2700 is 30 cells at a step of 90. The timeline names Image_deco_0 and
  // Image_deco_1, so the loop above must make at least two images.
  return R"({"version":1,"root":{"name":"Node_root","size":[1024,640],"children":[)"
         R"({"name":"ScrollView_list","size":[320,560],"innerSize":[320,2700],"children":[)" + cells + "]}" + loose +
         R"(]},"timeline":{"animations":[{"name":"show","start":0,"end":30}],"tracks":[)"
         R"({"node":"Image_deco_0","property":"opacity","frames":[{"frame":0,"value":0},{"frame":30,"value":255}]},)"
         R"({"node":"Image_deco_1","property":"position","frames":[{"frame":0,"value":[0,0]},{"frame":30,"value":[40,600]}]}]}})";
}

void BM_LayoutFromText(benchmark::State& state) {
  engine::setLogLevel(engine::LogLevel::None);
  const std::string text = layoutText();
  // The text is handed over directly below, so the reader has no file to offer.
  engine::LayoutLoader loader([](const std::string&) { return std::nullopt; });
  for (auto _ : state) {
    auto layout = loader.loadFromText(text, "bench");
    if (!layout.ok() || layout.names.size() != 300) state.SkipWithError("layout did not build");
    benchmark::DoNotOptimize(layout.root);
  }
}
BENCHMARK(BM_LayoutFromText)->Unit(benchmark::kMicrosecond);

void BM_LayoutParseOnly(benchmark::State& state) {
  const std::string text = layoutText();
  for (auto _ : state) benchmark::DoNotOptimize(engine::parseLayoutDocument(text, "bench"));
  // Lets the result also be read as parsing throughput: the length of the text times the number of
  // passes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LayoutParseOnly)->Unit(benchmark::kMicrosecond);

void BM_LayoutFromCache(benchmark::State& state) {
  engine::setLogLevel(engine::LogLevel::None);
  const std::string text = layoutText();
  // The reader holds the text by reference, so the text has to be declared before the loader and
  // outlive it.
  engine::LayoutLoader loader([&text](const std::string&) { return std::optional<std::string>(text); });
  // This untimed first load fills the cache, so the loop does not pay for parsing.
  if (!loader.load("bench").ok()) state.SkipWithError("layout did not build");
  for (auto _ : state) {
    // The layout dies at the end of each pass, still on the clock, so this time covers building
    // and teardown together.
    auto layout = loader.load("bench");
    benchmark::DoNotOptimize(layout.root);
  }
}
BENCHMARK(BM_LayoutFromCache)->Unit(benchmark::kMicrosecond);

// The same, with building and tearing the tree down timed apart: the screen pays for building
// when it opens, for the teardown when it leaves.
void BM_LayoutFromCacheBuildThenTeardown(benchmark::State& state) {
  engine::setLogLevel(engine::LogLevel::None);
  const std::string text = layoutText();
  engine::LayoutLoader loader([&text](const std::string&) { return std::optional<std::string>(text); });
  if (!loader.load("bench").ok()) state.SkipWithError("layout did not build");
  double teardown = 0;
  for (auto _ : state) {
    auto layout = loader.load("bench");
    benchmark::DoNotOptimize(layout.root);
    // From here the benchmark's clock stands still and the teardown is measured by hand, which
    // leaves only the build in the reported time.
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    // Assigning an empty layout releases the tree here, between the two clock readings, instead of
    // at the end of the scope after timing has resumed.
    layout = {};
    teardown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
  }
  // The sum is in seconds, and the counter shows the mean in microseconds: 0.05 s over 1000 passes
  // gives 50.
  state.counters["teardown_us"] =
      benchmark::Counter(teardown * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LayoutFromCacheBuildThenTeardown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
