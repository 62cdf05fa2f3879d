#pragma once

#include <cstdio>
#include <string>

namespace app {

// The client's log: every line at info level and above goes into a file, the terminal shows only
// warnings and errors (every line when verbose). Opened by the program's main, not by
// ClientRuntime, so that a client run inside a test writes no file. Its last lines go into the
// crash file too (CrashReport).
class ClientLogFile {
 public:
  ClientLogFile() = default;
  ~ClientLogFile();
  ClientLogFile(const ClientLogFile&) = delete;
  ClientLogFile& operator=(const ClientLogFile&) = delete;

  // The folder of the default files: $XDG_STATE_HOME/petclient/ (~/.local/state/petclient/).
  static std::string stateFolder();
  // A new file in the state folder for this run; the files of older runs beyond the last `kept`
  // (this one counted) are removed. Empty when the folder cannot be made.
  static std::string newRunFile(int kept, std::string* error);
  // The crash file this run would write (CrashReport), in the state folder.
  static std::string crashFile(std::string* error);

  // Sends the engine's log lines to `path` (created or emptied) and the terminal. False, with the
  // reason, when the file cannot be written.
  bool open(const std::string& path, bool verbose, std::string* error);
  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace app
