#pragma once
// The reads of one process's own files, told from its system-call trace (strace -f -y -s 0 of
// openat, read, pread64, readv, preadv, mmap and the calls that write, rename or remove). A file
// is named by the path the trace gives its descriptor; mapped bytes count as read. A file read
// through a second open while nothing wrote, renamed or removed it since the first is read
// twice; once written it counts as a new file.
#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

class FileReadLedger {
 public:
  // `own` tells the process's own files from the rest (libraries, system configuration); `cwd`
  // resolves the relative paths of renames and removals.
  FileReadLedger(std::function<bool(const std::string&)> own, std::string cwd);

  void readTrace(std::istream& trace);

  long long bytes() const { return bytes_; }
  // The bytes read through the first open that read each file (each version of a file written).
  long long firstOpenBytes() const { return firstOpenBytes_; }
  int opens() const { return opens_; }
  // The connections begun to each port (connect calls that succeeded or went on in the background).
  const std::map<int, int>& connectsByPort() const { return connectsByPort_; }
  // Each file read again with no write between, with the count of extra opens that read it.
  const std::map<std::string, int>& readAgain() const { return readAgain_; }
  // Every own file read, with the bytes read from it.
  const std::map<std::string, long long>& bytesByFile() const { return bytesByFile_; }

 private:
  struct Open {
    std::string path;
    int id = 0;
  };
  struct FileState {
    std::set<int> readers;  // the opens that read this version
  };

  void call(const std::string& name, const std::string& args, const std::string& result);
  void opened(const std::string& args, const std::string& result);
  void read(int fd, const std::string& fdPath, long long count);
  void changed(const std::string& path);
  std::string resolved(const std::string& path) const;

  std::function<bool(const std::string&)> own_;
  std::string cwd_;
  std::map<std::string, std::string> pending_;  // calls a thread began before another's line
  std::map<int, Open> fds_;
  std::map<std::string, FileState> files_;
  int nextOpen_ = 1;
  int opens_ = 0;
  long long bytes_ = 0;
  long long firstOpenBytes_ = 0;
  std::map<std::string, int> readAgain_;
  std::map<std::string, long long> bytesByFile_;
  std::map<int, int> connectsByPort_;
};
