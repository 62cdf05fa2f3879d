// The client: starts the platform, runs the start-up sequence and the frame loop.
//
//   petclient [--resources DIR] [--writable DIR] [--settings FILE] [--headless]
//             [--frames N] [--screenshot PATH] [--autoplay ACCOUNT] [--log FILE] [--verbose]
//             [--help] [--version]
//
// Paths on the command line are taken from the current folder; a folder or file named there that
// cannot be read ends the client before it starts, naming it and why.

#include "app/application/Startup/ClientLogFile.h"
#include "app/application/Startup/ClientRuntime.h"
#include "app/application/Startup/CrashReport.h"
#include "app/base/BuildSettings.h"
#include "datafolders/DataFolders.h"
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: petclient [--resources DIR] [--writable DIR] [--settings FILE] [--headless] [--frames N]\n"
    "                 [--screenshot PATH] [--autoplay ACCOUNT] [--log FILE] [--verbose] [--help] [--version]\n";

constexpr const char* kHelp =
    "The client of the pet-collecting role-playing game.\n"
    "\n"
    "  --resources DIR     the packaged folder (res/ and src/ below it; default: the one installed with\n"
    "                      the client, or the checkout of the build tree it was built in)\n"
    "  --writable DIR      the device data and the downloaded files (default: the per-user folder)\n"
    "  --settings FILE     settings read over the packaged ones (the server's address, ...)\n"
    "  --headless          no window: the frames run in memory\n"
    "  --frames N          end after N frames\n"
    "  --screenshot PATH   write the last frame as a PNG\n"
    "  --autoplay ACCOUNT  play the start-up screens with this account\n"
    "  --log FILE          the log file (default: a new one in $XDG_STATE_HOME/petclient/, the last 5 kept)\n"
    "  --verbose           the terminal shows every line of the log, not only warnings and errors\n"
    "  --help              this text\n"
    "  --version           the client's version and native build\n";

// Why a path cannot be read, or empty when it can.
std::string unreadable(const std::string& path, bool folder) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return error.message();
  if (folder && !std::filesystem::is_directory(status)) return "not a folder";
  if (!folder) {
    if (std::filesystem::is_directory(status)) return "a folder, not a file";
    std::ifstream in(path);
    if (!in) return std::strerror(errno);
  }
  return {};
}

struct LogOptions {
  std::string file;
  bool verbose = false;
};

// 0 to start the client, else the status to end with (-1: 0 at once).
int parse(int argc, char** argv, app::ClientOptions& options, LogOptions& log) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << '\n' << kHelp;
      return -1;
    }
    if (arg == "--version") {
      std::cout << "petclient " << PET_VERSION << " (native build " << app::BuildSettings().info.cpp_version << ")\n";
      return -1;
    }
    if (arg == "--headless" || arg == "--verbose") {
      (arg == "--headless" ? options.headless : log.verbose) = true;
      continue;
    }
    std::string* text = arg == "--resources"    ? &options.resourceRoot
                        : arg == "--writable"   ? &options.writablePath
                        : arg == "--settings"   ? &options.settingsFile
                        : arg == "--autoplay"   ? &options.autoplayAccount
                        : arg == "--screenshot" ? &options.screenshot
                        : arg == "--log"        ? &log.file
                                                : nullptr;
    if (text == nullptr && arg != "--frames") {
      std::cerr << "petclient: unknown option " << arg << '\n' << kUsage;
      return 2;
    }
    if (i + 1 == argc) {
      std::cerr << "petclient: " << arg << " needs a value\n" << kUsage;
      return 2;
    }
    const std::string value = argv[++i];
    if (text != nullptr) {
      *text = value;
      continue;
    }
    char* end = nullptr;
    const long frames = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || frames < 1 || frames > 100000000) {
      std::cerr << "petclient: bad number for --frames: " << value << " (1 to 100000000)\n";
      return 2;
    }
    options.frames = static_cast<int>(frames);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::ClientOptions options;
  LogOptions logOptions;
  if (const int status = parse(argc, argv, options, logOptions); status != 0) return status < 0 ? 0 : status;
  // The folders are made absolute here, so that the files below them are found wherever the
  // client later looks from (the device store and the download root both live in --writable).
  if (options.resourceRoot.empty()) {
    // The package installed with the client, or the checkout of the build tree it lies in.
    const auto folders = datafolders::DataFolders::ofThisProgram();
    if (!folders.found()) {
      std::cerr << "petclient: no packaged files beside the program (looked in " << folders.whereLooked()
                << "); name the folder with --resources\n";
      return 1;
    }
    options.resourceRoot = folders.roots().front().string();
  }
  if (const auto why = unreadable(options.resourceRoot, true); !why.empty()) {
    std::cerr << "petclient: cannot read the resources folder " << options.resourceRoot << ": " << why << '\n';
    return 1;
  }
  options.resourceRoot = std::filesystem::absolute(options.resourceRoot).lexically_normal().string();
  if (!options.settingsFile.empty()) {
    if (const auto why = unreadable(options.settingsFile, false); !why.empty()) {
      std::cerr << "petclient: cannot read the settings file " << options.settingsFile << ": " << why << '\n';
      return 1;
    }
  }
  if (!options.writablePath.empty()) {
    options.writablePath = std::filesystem::absolute(options.writablePath).lexically_normal().string();
  }
  std::string error;
  const std::string logFile = logOptions.file.empty() ? app::ClientLogFile::newRunFile(5, &error) : logOptions.file;
  app::ClientLogFile log;
  if (logFile.empty()) {
    std::cerr << "petclient: no log file: " << error << '\n';
    return 1;
  }
  if (!log.open(logFile, logOptions.verbose, &error)) {
    std::cerr << "petclient: cannot write the log file " << logFile << ": " << error << '\n';
    return 1;
  }
  if (const std::string crashFile = app::ClientLogFile::crashFile(&error); !crashFile.empty()) {
    app::CrashReport::install(crashFile);
  } else {
    engine::logWarning("no crash file: " + error);
  }
  app::ClientRuntime client(options);
  return client.run();
}
