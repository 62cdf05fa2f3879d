/*
 * Resolves relative names against an ordered list of search folders, remembers hits and misses
 * alike, and wraps whole-file operations. A lookup enters through fullPath, which takes the cache
 * lock, drops the entries touched by file changes noted since the previous lookup, and only then
 * asks the cache or the disk. Writes, renames and removals note what they changed, here or in the
 * helpers they call, and that keeps remembered answers current. Changing the search list or the
 * resource root clears the cache instead; the list and root themselves are changed outside the
 * lock, so set them before other threads look names up.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DirectoryRemoval.h"
#include "engine/platform/FileChanges.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string withTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A variable that is set but empty counts as unset. With neither variable usable the folder is
// relative to the working folder.
std::string defaultWritablePath() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/petclient/";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/petclient/";
  return "writable/";
}

bool entryExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace

FileUtils::FileUtils() : searchPaths_{""}, writablePath_(defaultWritablePath()) {}

FileUtils& FileUtils::shared() {
  static FileUtils instance;
  return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
  searchPaths_ = std::move(folders);
  forgetFoundNames();
}
void FileUtils::addSearchPath(const std::string& folder) {
  searchPaths_.push_back(folder);
  forgetFoundNames();
}
void FileUtils::insertSearchPathAtHead(const std::string& folder) {
  searchPaths_.insert(searchPaths_.begin(), folder);
  forgetFoundNames();
}
void FileUtils::setResourceRoot(const std::string& folder) {
  resourceRoot_ = folder;
  forgetFoundNames();
}
void FileUtils::forgetFoundNames() const { found_.forget(); }
// Lookups never consult the writable folder, so the remembered names stay valid.
void FileUtils::setWritablePath(const std::string& folder) { writablePath_ = withTrailingSlash(folder); }

std::string FileUtils::searchFolderPath(const std::string& folder) const {
  if (fs::path(folder).is_absolute()) return folder;
  return (fs::path(resourceRoot_) / folder).string();
}

// Runs with found_.lock held by fullPath, since it fills found_.folders.
std::string FileUtils::searchFor(const std::string& name) const {
  for (const std::string& folder : searchPaths_) {
    const std::string place = searchFolderPath(folder);
    // try_emplace adds an entry only for a folder not yet known, so the disk is asked about each
    // folder once until its entry is forgotten.
    auto [known, added] = found_.folders.try_emplace(place, false);
    if (added) {
      std::error_code ec;
      // An empty search entry under an empty resource root gives an empty place, which
      // is_directory would reject; "." stands for the working folder.
      known->second = fs::is_directory(place.empty() ? fs::path(".") : fs::path(place), ec);
    }
    if (!known->second) continue;
    fs::path candidate = fs::path(place) / name;
    if (entryExists(candidate)) return candidate.string();
  }
  return {};
}

// A change can alter only the lookups of the names at or below the changed path in a search
// folder, and whether a search folder is there when it is at or below the changed path (a write
// elsewhere, the device store's for instance, alters none).
void FileUtils::forgetNamesChangedSince(std::uint64_t seen) const {
  std::vector<std::pair<std::string, std::string>> places;  // (absolute, as the folder cache names it)
  for (const std::string& folder : searchPaths_) {
    const std::string named = searchFolderPath(folder);
    std::error_code ec;
    std::string text = fs::absolute(named.empty() ? fs::path(".") : fs::path(named), ec).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    places.emplace_back(std::move(text), named);
  }
  // The character after the prefix must be a slash: "/a/b/c" lies within "/a/b", "/a/bc" does not.
  // A folder that itself ends in a slash, such as "/", needs no further one.
  const auto within = [](const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              (folder.back() == '/' || path[folder.size()] == '/'));
  };
  bool everything = false;
  std::vector<std::string> names;  // relative to a search folder, at or below a change
  const bool known = forEachFileChangeSince(seen, [&](const std::string& changed) {
    for (const auto& [place, named] : places) {
      // The change is the search folder or a parent of it: removing "/d" takes "/d/patch" along,
      // so every remembered name is in doubt.
      if (within(place, changed)) {
        everything = true;
      } else if (within(changed, place)) {
        names.push_back(fs::path(changed).lexically_relative(place).string());
        found_.folders.erase(named);  // made on the way, perhaps
      }
    }
  });
  // The maps are cleared here rather than through forget(), which would lock the mutex fullPath
  // already holds and deadlock.
  if (!known || everything) {
    found_.paths.clear();
    found_.folders.clear();
    return;
  }
  // A change at "img" drops the remembered "img" and "img/a.png" but keeps "image.png". Keys are
  // normalised first, so "./img/a.png" is dropped too.
  for (auto it = found_.paths.begin(); it != found_.paths.end();) {
    const std::string name = fs::path(it->first).lexically_normal().string();
    const bool changed = std::any_of(names.begin(), names.end(), [&](const std::string& at) { return within(name, at); });
    it = changed ? found_.paths.erase(it) : std::next(it);
  }
}

std::string FileUtils::fullPath(std::string_view name) const {
  if (name.empty()) return {};
  fs::path named(name);
  if (named.is_absolute()) return entryExists(named) ? named.string() : std::string();
  // Several loaders look names up at once (the tables are read on workers).
  std::lock_guard<std::mutex> hold(found_.lock);
  // The count is read before the search, so a change noted while the search runs leaves the stored
  // count behind and is dealt with by the next lookup.
  if (const std::uint64_t changes = fileChangeCount(); changes != found_.changes) {
    forgetNamesChangedSince(found_.changes);
    found_.changes = changes;
  }
  std::string key(name);
  if (auto known = found_.paths.find(key); known != found_.paths.end()) return known->second;
  std::string path = searchFor(key);
  found_.paths.emplace(std::move(key), path);
  return path;
}

std::optional<std::string> FileUtils::readFile(std::string_view name) const {
  std::string path = fullPath(name);
  if (path.empty() || isDirectory(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // For an empty file this sets failbit on content, not on in, so the result is an empty string
  // rather than nothing.
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

bool FileUtils::writeFile(const std::string& path, std::string_view bytes, int* errorNumber) const {
  std::string error;
  if (writeFileAtomically(path, bytes, &error, errorNumber)) return true;
  logError(error);
  return false;
}

bool FileUtils::isDirectory(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileUtils::createDirectories(const std::string& path) const {
  std::error_code ec;
  const bool made = fs::create_directories(path, ec);
  if (made) noteFileChange(path);
  // create_directories returns false for a folder that already exists, so success is judged by the
  // error code and the folder's presence.
  return !ec && isDirectory(path);
}

std::vector<std::string> FileUtils::listDirectory(const std::string& path) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // Directory iteration has no defined order; sorting gives callers a stable one.
  std::sort(names.begin(), names.end());
  return names;
}

bool FileUtils::removeFile(const std::string& path) const {
  // A folder is left to removeDirectory; a link to one is removed as a link.
  std::error_code ec;
  // fs::remove would also delete an empty folder, hence the check beforehand.
  if (fs::is_directory(fs::symlink_status(path, ec))) return false;
  const bool removed = fs::remove(path, ec);
  if (removed) noteFileChange(path);
  return removed;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  std::error_code ec;
  fs::rename(from, to, ec);
  // Both names are noted, even after a failure: the old one may be remembered as found and the new
  // one as missing. A needless note costs only fresh lookups.
  noteFileChange(from);
  noteFileChange(to);
  if (ec) logError("cannot rename " + from + " to " + to + ": " + ec.message());
  return !ec;
}

bool FileUtils::removeDirectory(const std::string& path) const { return removeDirectoryTree(path); }

}  // namespace engine
