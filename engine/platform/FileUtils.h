#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// File services of the platform: an ordered list of folders that relative names are looked up
// in (the first folder that holds a name wins, so a folder put at the head shadows the ones
// behind it), the application's writable folder, and whole-file operations.
//
// Relative search folders are taken relative to the resource root (by default the current
// working folder). Operations that take a `path` use it as given (absolute, or relative to the
// working folder); operations that take a `name` look it up through the search list unless it is
// absolute.
//
// A name looked up is remembered, found or missing, until the search list or the resource root
// is set or changed, or the process changes a file or folder (see FileChanges.h: this class's
// writes, renames and removals note theirs), so that a name asked for again costs no look at the
// folders.
class FileUtils {
 public:
  FileUtils();

  // The instance the application and the engine share.
  static FileUtils& shared();

  // Search list. A new instance holds one empty entry, which stands for the resource root.
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  void setSearchPaths(std::vector<std::string> folders);
  void addSearchPath(const std::string& folder);
  void insertSearchPathAtHead(const std::string& folder);

  const std::string& resourceRoot() const { return resourceRoot_; }
  // Relative search folders (and the empty entry) are taken relative to this folder.
  void setResourceRoot(const std::string& folder);

  // The per-application writable folder, always ending with '/'. Tests point it at a
  // temporary folder.
  const std::string& writablePath() const { return writablePath_; }
  void setWritablePath(const std::string& folder);

  // Full path of the first match of `name` (a file or a folder) through the search list; an
  // absolute name stands for itself. Empty when nothing matches.
  std::string fullPath(std::string_view name) const;
  bool exists(std::string_view name) const { return !fullPath(name).empty(); }
  // Forgets the names looked up so far (the caches' purge).
  void forgetFoundNames() const;

  // Whole content of the file found for `name`; nothing when it is missing or unreadable.
  std::optional<std::string> readFile(std::string_view name) const;

  // Replaces the file at `path` atomically, creating missing parent folders. False (with an
  // error line in the log, and the system's error number in `errorNumber` when given) when it
  // cannot be written; the old file then stays as it was.
  bool writeFile(const std::string& path, std::string_view bytes, int* errorNumber = nullptr) const;

  bool isDirectory(const std::string& path) const;
  bool createDirectories(const std::string& path) const;
  // Entry names of a folder in name order, without "." and ".."; empty for a missing folder.
  std::vector<std::string> listDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& from, const std::string& to) const;
  // Deletes a folder with everything in it; see DirectoryRemoval.h.
  bool removeDirectory(const std::string& path) const;

 private:
  std::string searchFolderPath(const std::string& folder) const;
  std::string searchFor(const std::string& name) const;
  void forgetNamesChangedSince(std::uint64_t seen) const;

  // Names looked up through the search list: the path found, or empty for a name none of the
  // folders holds, and whether each search folder is there (one that is not, such as a download
  // folder no update has made yet, holds no name); checked against the changes noted since the
  // count `changes`. A copy of a FileUtils starts with none.
  struct FoundNames {
    std::mutex lock;
    std::unordered_map<std::string, std::string> paths;
    std::unordered_map<std::string, bool> folders;
    std::uint64_t changes = 0;
    FoundNames() = default;
    FoundNames(const FoundNames&) {}
    FoundNames& operator=(const FoundNames&) {
      forget();
      return *this;
    }
    void forget() {
      std::lock_guard<std::mutex> hold(lock);
      paths.clear();
      folders.clear();
    }
  };

  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  mutable FoundNames found_;
};

}  // namespace engine
