// The memory of a long play: the client, logged in against the local server with the sample
// player, goes through every home button and back to a new home screen, twice, drawing every
// frame (so every picture shown is decoded). After each screen it prints the resident memory,
// read after freed memory went back to the system, and the bytes of decoded pictures the
// picture cache keeps while no node shows them. Freed memory goes back one of two ways, each
// measured in a process of its own: `malloc_trim` before each reading ("trim", this process),
// or a fixed mmap threshold set at the start ("threshold", the same program run again by this
// one with PET_MEMORY_RELEASE=threshold).
//
// It fails when the unused pictures after any screen exceed the budget, when the resident
// memory back at home after round 1 exceeds the home's at the start by more than the budget
// plus 32 MiB, or when round 2 ends more than 16 MiB above round 1. In a smoke run
// (PET_BENCH_SMOKE=1) the limits are only printed. Arguments are ignored (the bench smoke run
// passes Google Benchmark's).
#include "support/BenchClient.h"
#include "support/SmokeRun.h"

#include "app/roads/MyApp.h"

#include "engine/render/TextureCache.h"
#include "engine/render_sdl/ImageCache.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kHomeSlackMiB = 32;
constexpr double kRoundSlackMiB = 16;

// The home screen's buttons, as a person taps them in the play-through.
const std::vector<std::string> kHomeButtons = {
    "Button_fuben",    "Button_maoxian",  "Button_huizhang",  "Button_shangcheng", "Button_beibao",
    "Button_zhenxing", "Button_yingling", "Buttonbaoju",      "Button_equip",      "Button_fenjieqi1",
    "Button_rank",     "Button_niudan",   "Button_juexing",   "Button_103",        "Button_message",
    "Button_renwu",    "Button_friend",   "Button_tujian",    "Button_chongzhi",   "Button_vip",
    "Button_shouchong", "Button_sign",    "Button_seven_day", "Button_xianshi",    "Button_lianmeng",
    "Button_huodong_day"};

bool thresholdMode() {
  const char* mode = std::getenv("PET_MEMORY_RELEASE");
  return mode != nullptr && std::string(mode) == "threshold";
}

double residentMiB() {
  if (!thresholdMode()) malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

double unusedMiB() { return static_cast<double>(engine::ImageCache::shared().unusedBytes()) / kMiB; }

struct Reading {
  double resident = 0;
  double unused = 0;
};

Reading read(const std::string& screen, int round) {
  const Reading r{residentMiB(), unusedMiB()};
  const double kept = static_cast<double>(engine::ImageCache::shared().keptBytes()) / kMiB;
  // What malloc hands out, beside what it holds free: resident memory that grows with the first
  // and not the second is held by the program, not lost to the allocator's fragments.
  const struct mallinfo2 heap = mallinfo2();
  const double allocated = static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB;
  const double heapFree = static_cast<double>(heap.fordblks) / kMiB;
  std::printf("round %d  %-36s resident %7.1f MiB  pictures kept %6.1f MiB, unused %6.1f MiB  malloc: allocated %6.1f MiB, free %5.1f MiB\n",
              round, screen.c_str(), r.resident, kept, r.unused, allocated, heapFree);
  std::fflush(stdout);
  return r;
}

void frames(logintest::ClientDriver& driver, int count) {
  driver.runUntil([&count] { return --count < 0; });
}

void backHome(logintest::ClientDriver& driver) {
  driver.client().myApp().enterScene("HomeScene");
  driver.runUntil([&driver] { return driver.sceneName() == "HomeScene"; }, 600);
  driver.settle();
  frames(driver, 10);
}

int runTour() {
  if (thresholdMode()) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::printf("memory release: %s\n", thresholdMode() ? "fixed mmap threshold (128 KiB)" : "malloc_trim before each reading");
  logintest::ClientDriver& driver = benchclient::loggedIn();
  // Without a window the client draws only screenshots; the tour draws as a window would.
  driver.client().drawEveryFrame(true);
  frames(driver, 30);
  const double budget = static_cast<double>(engine::TextureCache::shared().unusedBudget()) / kMiB;
  const Reading start = read("home at start", 0);
  double worstUnused = start.unused;
  std::vector<Reading> roundEnds;
  for (int round = 1; round <= 2; ++round) {
    for (const std::string& button : kHomeButtons) {
      if (!driver.tap(button)) {
        std::printf("round %d  %-36s not shown\n", round, button.c_str());
        continue;
      }
      frames(driver, 30);
      driver.settle();
      const Reading shown = read(button + " " + driver.sceneName(), round);
      backHome(driver);
      const Reading home = read("home", round);
      worstUnused = std::max({worstUnused, shown.unused, home.unused});
    }
    roundEnds.push_back(read("end of round", round));
  }
  const double homeLimit = start.resident + budget + kHomeSlackMiB;
  const double roundLimit = roundEnds[0].resident + kRoundSlackMiB;
  const bool unusedOk = worstUnused <= budget;
  const bool homeOk = roundEnds[0].resident <= homeLimit;
  const bool roundOk = roundEnds[1].resident <= roundLimit;
  std::printf("unused pictures at most %.1f MiB (limit: the budget, %.1f MiB): %s\n", worstUnused, budget,
              unusedOk ? "ok" : "over");
  std::printf("home after round 1 %.1f MiB (limit %.1f MiB, start %.1f + budget + %.0f): %s\n", roundEnds[0].resident,
              homeLimit, start.resident, kHomeSlackMiB, homeOk ? "ok" : "over");
  std::printf("end of round 2 %.1f MiB (limit %.1f MiB, round 1 + %.0f): %s\n", roundEnds[1].resident, roundLimit,
              kRoundSlackMiB, roundOk ? "ok" : "over");
  if (benchsmoke::active()) {
    std::printf("smoke run: the limits are only printed\n");
    return 0;
  }
  return unusedOk && homeOk && roundOk ? 0 : 1;
}

}  // namespace

int main() {
  if (thresholdMode()) return runTour();
  // The second way, from the start of a process of its own: the threshold must be set before
  // anything is allocated to tell.
  const int trimmed = runTour();
  std::fflush(stdout);
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  const std::string command = "PET_MEMORY_RELEASE=threshold '" + std::string(self, static_cast<std::size_t>(length)) + "'";
  const int threshold = std::system(command.c_str());
  return trimmed == 0 && threshold == 0 ? 0 : 1;
}
