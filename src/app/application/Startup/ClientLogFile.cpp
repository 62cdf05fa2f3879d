/*
 * Gives a run its own log file in the state folder, thins out the old ones and sends the engine's
 * log lines into the file. The usual path is newRunFile for a name, then open, which installs the
 * sink; the destructor takes the sink out again. Crash files get their names from the same folder
 * and stamp.
 */
#include "app/application/Startup/ClientLogFile.h"

#include "app/application/Startup/CrashReport.h"
#include "engine/base/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {
namespace fs = std::filesystem;

namespace {
constexpr const char* kRunFilePrefix = "petclient-";

// "20261230-183000-4242": the run's time and process, which sort as the runs came.
std::string runStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  return std::string(stamp) + "-" + std::to_string(getpid());
}

// The state folder, made when missing; empty (with the reason) when it cannot be.
std::string madeStateFolder(std::string* error) {
  const std::string folder = ClientLogFile::stateFolder();
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (!failure) return folder;
  if (error) *error = "cannot make " + folder + ": " + failure.message();
  return {};
}
}  // namespace

ClientLogFile::~ClientLogFile() {
  if (file_ == nullptr) return;
  // The sink writes through the raw file pointer, so it has to go before the file is closed.
  engine::setLogSink({});
  std::fclose(file_);
}

std::string ClientLogFile::stateFolder() {
  // A variable that is set but empty counts as missing. The result ends in a slash because callers
  // append the file name directly.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return std::string(state) + "/petclient/";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/petclient/";
  return "petclient-state/";
}

std::string ClientLogFile::newRunFile(int kept, std::string* error) {
  const std::string folder = madeStateFolder(error);
  if (folder.empty()) return {};
  std::error_code failure;
  std::vector<fs::path> older;
  for (const auto& entry : fs::directory_iterator(folder, failure)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kRunFilePrefix, 0) == 0 && entry.path().extension() == ".log") older.push_back(entry.path());
  }
  // The stamp runs from year down to second at fixed width, so sorting by name puts the oldest
  // runs first.
  std::sort(older.begin(), older.end());
  // The new file counts as one of `kept`: with kept = 3 and 5 older files, 2 stay and the first 3
  // are removed. Adding on the left of the loop's comparison avoids an unsigned wrap when there
  // are fewer files than that.
  const auto keepOlder = static_cast<std::size_t>(std::max(kept - 1, 0));
  for (std::size_t i = 0; i + keepOlder < older.size(); ++i) fs::remove(older[i], failure);
  return folder + kRunFilePrefix + runStamp() + ".log";
}

std::string ClientLogFile::crashFile(std::string* error) {
  const std::string folder = madeStateFolder(error);
  // The different prefix keeps crash files out of the clean-up in newRunFile.
  return folder.empty() ? std::string() : folder + "crash-" + runStamp() + ".txt";
}

bool ClientLogFile::open(const std::string& path, bool verbose, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  // On failure the earlier file and sink stay in use.
  if (file == nullptr) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (file_ != nullptr) std::fclose(file_);
  file_ = file;
  path_ = path;
  engine::setLogSink([file, verbose](engine::LogLevel level, std::string_view message) {
    const std::string line = std::string("[") + engine::logLevelName(level) + "] " + std::string(message);
    // Each line is written out at once: the scripts that follow a run read the file as it grows,
    // and a crash loses nothing.
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
    // Without `verbose`, only warnings and above reach stderr; the file and the crash report get
    // the line either way.
    if (verbose || level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
    CrashReport::rememberLine(line);
  });
  return true;
}

}  // namespace app
