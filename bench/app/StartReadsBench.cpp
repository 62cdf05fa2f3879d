// The client's start as a person's run makes it (scripts/run.sh): the local server in a process of
// its own, the client in another, unattended with the sample player from a new device to "logged
// in with all initial data". Five runs under a system-call trace count the opens and the bytes
// read from the client's own files (the package and the build's generated files, the writable
// folder with the download root, the settings files, the font; mapped bytes count as read); five
// runs without it give the processor time to the home screen and to all initial data, read from
// /proc when the client's log shows each. Each figure is the median of its five runs.
//
// Beside them, in this process, the floor: reading each of the files the client read once into
// memory, loading the tables on the loader's default workers, registering every protocol file,
// opening the font once and drawing once a home screen already built (from the replies of a local
// server in this process; the building is not timed).
//
// It fails when the bytes exceed 1.1 times the bytes read through the first open of each file,
// when a file is read again with nothing written to it between, or when the processor time to all
// initial data exceeds 3 times the floor. In a smoke run (PET_BENCH_SMOKE=1: one run each) the
// limits are only printed. Arguments are ignored (the bench smoke run passes Google Benchmark's).
#include "app/FileReadLedger.h"
#include "support/BenchClient.h"
#include "support/SmokeRun.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/TableReader.h"
#include "packages/proto/ProtoRegistry.h"

#include "engine/director/Director.h"
#include "engine/render_sdl/SharedFontFile.h"
#include "engine/render_sdl/SystemFont.h"
#include "support/TestFolders.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kBytesLimit = 1.1;
constexpr double kTimeLimit = 3;
constexpr auto kRunBound = std::chrono::seconds(120);
const std::string kHomeLine = "scene entered: HomeScene";
const std::string kAllDataLine = "with all initial data";

const fs::path kSource = testsupport::sourceDir();
const fs::path kBinary = testsupport::binaryDir();

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string text(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// A program started with its output to `log`, in `cwd`.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& log, const fs::path& cwd) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, 1);
  dup2(out, 2);
  if (chdir(cwd.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Processor seconds of a process (every thread, those ended too), while it is not yet reaped.
double processorSeconds(pid_t pid) {
  // A file of /proc tells no size: it is read to its end.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat(std::istreambuf_iterator<char>(in), {});
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stoll(field);
    if (index == 15) {
      system = std::stoll(field);
      break;
    }
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double processorNow() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The local server, as run.sh starts it, for the sample player.
class LocalServer {
 public:
  explicit LocalServer(const fs::path& folder) {
    const fs::path log = folder / "devserver.log";
    // An earlier run's log would give its port until the new process truncates it.
    fs::remove(log);
    pid_ = spawn({(kBinary / "bin/devserver").string(), "--settings", (kSource / "res/settings.json").string(),
                  "--http-port", "0"},
                 log, kSource);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::string marker = "bootstrap files on http://127.0.0.1:";
    while (port_.empty() && std::chrono::steady_clock::now() < deadline && waitpid(pid_, nullptr, WNOHANG) == 0) {
      const std::string text = readFile(log);
      if (const std::size_t at = text.find(marker); at != std::string::npos && text.find('/', at + marker.size()) != std::string::npos)
        port_ = text.substr(at + marker.size(), text.find('/', at + marker.size()) - at - marker.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~LocalServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  const std::string& port() const { return port_; }

 private:
  pid_t pid_ = -1;
  std::string port_;
};

struct Run {
  fs::path folder;
  fs::path settings;
  double toHome = -1;
  double toAllData = -1;
  bool ok = false;
};

// One start of the client from a new device, traced or timed.
Run startClient(const fs::path& folder, const std::string& port, bool traced) {
  Run run{folder, folder / "settings.json"};
  fs::remove_all(folder);
  fs::create_directories(folder / "client");
  std::ofstream(run.settings) << R"({"info": {"platform": 0, "server_info": "http://127.0.0.1:)" << port
                              << R"(/server_info.json", "origin_url": "http://127.0.0.1:)" << port
                              << R"(/origin_info.json"}, "config": {"developer": true, "REMOTE_LOG": 0}})";
  const fs::path log = folder / "client.log";
  std::vector<std::string> argv;
  if (traced)
    argv = {"strace", "-f", "-y", "-qq", "-s", "0", "-o", (folder / "trace.txt").string(), "-e",
            "trace=openat,open,read,pread64,readv,preadv,mmap,write,pwrite64,writev,rename,renameat,renameat2,unlink,unlinkat,connect"};
  for (const std::string& arg : {(kBinary / "bin/petclient").string(), std::string("--resources"), kSource.string(),
                                 std::string("--writable"), (folder / "client").string() + "/", std::string("--settings"),
                                 run.settings.string(), std::string("--log"), log.string(), std::string("--headless"),
                                 std::string("--autoplay"), std::string("player1"), std::string("--frames"), std::string("20000")})
    argv.push_back(arg);
  const pid_t pid = spawn(argv, folder / "output.txt", kSource);
  const auto deadline = std::chrono::steady_clock::now() + kRunBound;
  int status = 0;
  for (;;) {
    // The log is read before the process is reaped, so that /proc still has its times.
    if (!traced) {
      const std::string text = readFile(log);
      if (run.toHome < 0 && text.find(kHomeLine) != std::string::npos) run.toHome = processorSeconds(pid);
      if (run.toAllData < 0 && text.find(kAllDataLine) != std::string::npos) run.toAllData = processorSeconds(pid);
    }
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const std::string text = readFile(log);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && text.find(kAllDataLine) != std::string::npos;
  if (!run.ok) std::printf("client run in %s did not reach all initial data (status %d)\n", folder.c_str(), status);
  return run;
}

FileReadLedger ledgerOf(const Run& run) {
  const std::string fontFile = engine::findSystemFont("zh-tw").file;
  const std::string source = kSource.string() + "/";
  FileReadLedger ledger(
      [&](const std::string& path) {
        return path.starts_with(source) || path == fontFile || path.ends_with(".ttf") || path.ends_with(".ttc") ||
               path.ends_with(".otf");
      },
      kSource.string());
  std::ifstream trace(run.folder / "trace.txt");
  ledger.readTrace(trace);
  return ledger;
}

// The floor's parts, each in processor seconds of this process.
struct Floor {
  double files = 0, tables = 0, protocols = 0, font = 0, homeDraw = 0;
  double total() const { return files + tables + protocols + font + homeDraw; }
};

double timed(const std::function<void()>& work) {
  const double start = processorNow();
  work();
  return processorNow() - start;
}

Floor measureFloor(const std::vector<std::string>& files, const fs::path& folder) {
  Floor floor;
  const engine::FontFace face = engine::findSystemFont("zh-tw");
  // The font is read where its faces look, as the font's part below opens it, not whole.
  std::size_t bytes = 0;
  floor.files = timed([&] {
    for (const auto& file : files)
      if (file != face.file) bytes += readFile(file).size();
  });

  // The tables as the client's loader meets them: texts in memory, loaded on its default workers.
  std::map<std::string, std::string> texts;
  {
    const app::TableSource disk = app::folderSource((kSource / "res/data").string());
    app::ConfigData config;
    config.init([&](const std::string& path) {
      auto text = disk(path);
      if (text) texts[path] = *text;
      return text;
    });
  }
  std::size_t tableBytes = 0;
  for (const auto& [path, text] : texts) tableBytes += text.size();
  floor.tables = timed([&] {
    app::ConfigData config;
    const app::LoadResult result = config.init([&](const std::string& path) -> std::optional<std::string> {
      auto it = texts.find(path);
      if (it == texts.end()) return std::nullopt;
      return std::move(it->second);
    });
    if (!result.ok) std::printf("floor: tables: %s\n", result.error.c_str());
  });

  fs::create_directories(folder / "floor-writable");
  floor.protocols = timed([&] {
    packages::proto::ProtoRegistry registry;
    const auto errors = registry.load({(folder / "floor-writable").string(), {(kBinary / "res").string()}});
    for (const auto& error : errors) std::printf("floor: protocol: %s\n", error.c_str());
  });

  TTF_Init();
  floor.font = timed([&] {
    auto file = engine::SharedFontFile::open(face.file);
    TTF_Font* font = file ? TTF_OpenFontIndexRW(file->stream(), 1, 12, face.index) : nullptr;
    if (font == nullptr) std::printf("floor: the font %s did not open\n", face.file.c_str());
    else TTF_CloseFont(font);
  });
  TTF_Quit();

  logintest::ClientDriver& driver = benchclient::loggedIn();
  if (driver.sceneName() != "HomeScene") std::printf("floor: the home screen is not up (%s)\n", driver.sceneName().c_str());
  floor.homeDraw = timed([] { engine::Director::instance().drawFrame(); });
  std::printf("floor: %zu files of %zu bytes read, %zu tables of %zu bytes loaded, the font %s (face %d)\n",
              files.size(), bytes, texts.size(), tableBytes, face.file.c_str(), face.index);
  return floor;
}

}  // namespace

int main() {
  const int runs = benchsmoke::repetitions(5);
  const fs::path folder = kBinary / "bench-start";
  fs::create_directories(folder);
  std::vector<double> bytes, firstOpenBytes, opens, toHome, toAllData;
  std::map<std::string, int> readAgain;
  std::vector<std::string> files;
  {
    LocalServer server(folder);
    if (server.port().empty()) {
      std::printf("the local server did not start: see %s\n", (folder / "devserver.log").c_str());
      return 1;
    }
    for (int i = 0; i < runs; ++i) {
      const Run traced = startClient(folder / ("traced-" + std::to_string(i)), server.port(), true);
      const Run timedRun = startClient(folder / ("timed-" + std::to_string(i)), server.port(), false);
      if (!traced.ok || !timedRun.ok) return 1;
      const FileReadLedger ledger = ledgerOf(traced);
      bytes.push_back(static_cast<double>(ledger.bytes()));
      firstOpenBytes.push_back(static_cast<double>(ledger.firstOpenBytes()));
      opens.push_back(ledger.opens());
      for (const auto& [file, extra] : ledger.readAgain()) readAgain[file] = std::max(readAgain[file], extra);
      if (i == 0) {
        std::vector<std::pair<long long, std::string>> largest;
        for (const auto& [file, count] : ledger.bytesByFile()) {
          files.push_back(file);
          largest.emplace_back(count, file);
        }
        std::sort(largest.rbegin(), largest.rend());
        std::printf("own files read: %zu; the largest reads:\n", files.size());
        for (std::size_t k = 0; k < std::min<std::size_t>(8, largest.size()); ++k)
          std::printf("  %10lld bytes  %s\n", largest[k].first, largest[k].second.c_str());
      }
      toHome.push_back(timedRun.toHome);
      toAllData.push_back(timedRun.toAllData);
      const auto connects = ledger.connectsByPort().find(std::atoi(server.port().c_str()));
      std::printf("run %d: %lld bytes read in %d opens (first opens %lld), %d connections to the bootstrap files' port; processor time to the home %.3f s, to all initial data %.3f s\n",
                  i + 1, ledger.bytes(), ledger.opens(), ledger.firstOpenBytes(),
                  connects == ledger.connectsByPort().end() ? 0 : connects->second, timedRun.toHome, timedRun.toAllData);
      std::fflush(stdout);
    }
  }
  const Floor floor = measureFloor(files, folder);
  std::printf("floor: %.4f s (files %.4f, tables %.4f, protocols %.4f, font %.4f, home draw %.4f)\n", floor.total(),
              floor.files, floor.tables, floor.protocols, floor.font, floor.homeDraw);

  // No byte read at all is a trace the ledger could not read, not a start that read nothing.
  const double byteRatio = median(firstOpenBytes) > 0 ? median(bytes) / median(firstOpenBytes) : 0;
  const double timeRatio = median(toAllData) / floor.total();
  const bool bytesOk = byteRatio > 0 && byteRatio <= kBytesLimit;
  const bool onceOk = readAgain.empty();
  const bool timeOk = timeRatio > 0 && timeRatio <= kTimeLimit;
  std::printf("bytes read %.0f in %.0f opens, through first opens %.0f: %.2f times (limit %.1f): %s\n", median(bytes),
              median(opens), median(firstOpenBytes), byteRatio, kBytesLimit, bytesOk ? "ok" : "over");
  for (const auto& [file, extra] : readAgain) std::printf("read again with no write between: %s (%d more opens)\n", file.c_str(), extra);
  std::printf("files read again: %zu: %s\n", readAgain.size(), onceOk ? "ok" : "over");
  std::printf("processor time to the home %.3f s, to all initial data %.3f s: %.2f times the floor (limit %.0f): %s\n",
              median(toHome), median(toAllData), timeRatio, kTimeLimit, timeOk ? "ok" : "over");
  if (benchsmoke::active()) {
    std::printf("smoke run: the limits are only printed\n");
    return 0;
  }
  return bytesOk && onceOk && timeOk ? 0 : 1;
}
