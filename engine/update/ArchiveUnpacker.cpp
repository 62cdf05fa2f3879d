#include "engine/update/ArchiveUnpacker.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfinedPath.h"
#include "engine/platform/DirectoryRemoval.h"

#include <minizip/unzip.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr unsigned kMadeOnUnix = 3;
constexpr unsigned long kEncryptedFlag = 1;

struct Entry {
  fs::path target;
  bool folder = false;
  std::uint64_t bytes = 0;
};

using ZipHandle = std::unique_ptr<void, decltype(&unzClose)>;

UnpackResult failed(std::string why) { return {false, std::move(why)}; }

bool isSymbolicLink(const unz_file_info64& info) {
  return (info.version >> 8) == kMadeOnUnix && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

std::optional<std::string> currentName(unzFile zip, unz_file_info64& info) {
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
  std::string name(info.size_filename, '\0');
  if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return std::nullopt;
  return name;
}

// Checks one entry and says where it goes; an error text when it must not be unpacked.
std::string planEntry(unzFile zip, const fs::path& root, const std::string& folder, Entry& entry) {
  unz_file_info64 info{};
  auto name = currentName(zip, info);
  if (!name) return "unreadable entry";
  const std::string shown = "entry \"" + *name + "\"";
  if (info.flag & kEncryptedFlag) return shown + " is encrypted";
  if (isSymbolicLink(info)) return shown + " is a symbolic link";
  if (name->find('\\') != std::string::npos) return shown + " has a backslash";
  entry.folder = !name->empty() && name->back() == '/';
  std::string relative = folder.empty() ? *name : folder + "/" + *name;
  if (!name->empty() && name->front() == '/') relative = *name;  // keeps an absolute name absolute
  auto target = confinePath(root, relative);
  if (!target) return shown + " leaves the download folder";
  entry.target = *target;
  entry.bytes = info.uncompressed_size;
  return {};
}

std::string readCurrent(unzFile zip, const Entry& entry, std::string& bytes) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return "cannot open " + entry.target.string();
  bytes.clear();
  char buffer[64 * 1024];
  int count = 0;
  // An entry that unpacks to more than it declared would get past the size limit.
  while ((count = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0 && bytes.size() <= entry.bytes)
    bytes.append(buffer, static_cast<std::size_t>(count));
  int closed = unzCloseCurrentFile(zip);
  if (count < 0 || bytes.size() != entry.bytes) return "damaged entry " + entry.target.string();
  if (closed == UNZ_CRCERROR) return "CRC error in " + entry.target.string();
  return {};
}

// Where an entry waits until every entry has checked out: its place in the archive, so that no
// name from outside is needed inside the staging folder.
fs::path stagedFile(const fs::path& staging, std::size_t index) { return staging / std::to_string(index); }

std::string stageEntry(unzFile zip, const Entry& entry, const fs::path& staged) {
  if (entry.folder) return {};
  std::string bytes;
  if (std::string error = readCurrent(zip, entry, bytes); !error.empty()) return error;
  std::string error;
  return writeFileAtomically(staged, bytes, &error) ? std::string() : error;
}

// A folder standing where a file goes (or the reverse) would stop the moves halfway.
std::string checkPlaces(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(entry.target, ec);
    if (!fs::exists(status)) continue;
    if (entry.folder != fs::is_directory(status)) return "cannot replace " + entry.target.string();
  }
  return {};
}

std::string moveIntoPlace(const std::vector<Entry>& entries, const fs::path& staging) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    std::error_code ec;
    fs::create_directories(entry.folder ? entry.target : entry.target.parent_path(), ec);
    if (!ec && !entry.folder) fs::rename(stagedFile(staging, i), entry.target, ec);
    if (ec) return "cannot put " + entry.target.string() + " in place: " + ec.message();
  }
  return {};
}

// A hidden folder inside the root, so that the moves into place are renames on one file system.
std::optional<fs::path> makeStaging(const fs::path& root) {
  std::error_code ec;
  fs::create_directories(root, ec);
  std::string pattern = (root / (std::string(kStagingPrefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

}  // namespace

UnpackResult unpackArchive(const fs::path& archive, const fs::path& root, const std::string& folder,
                           std::uint64_t maxBytes, const UnpackProgress& progress) {
  ZipHandle zip(unzOpen64(archive.c_str()), &unzClose);
  if (!zip) return failed("not a zip archive: " + archive.string());

  std::vector<Entry> entries;
  std::uint64_t unpacked = 0;
  for (int step = unzGoToFirstFile(zip.get()); step != UNZ_END_OF_LIST_OF_FILE; step = unzGoToNextFile(zip.get())) {
    if (step != UNZ_OK) return failed("damaged archive " + archive.string());
    Entry entry;
    if (std::string error = planEntry(zip.get(), root, folder, entry); !error.empty()) return failed(error);
    unpacked += entry.bytes;
    if (unpacked > maxBytes) return failed("archive unpacks to more than the limit");
    entries.push_back(std::move(entry));
  }

  auto staging = makeStaging(root);
  if (!staging) return failed("cannot make a staging folder in " + root.string());
  auto unstage = [&](std::string why) {
    removeDirectoryTree(staging->string());
    return failed(std::move(why));
  };
  std::size_t done = 0;
  for (int step = unzGoToFirstFile(zip.get()); step == UNZ_OK && done < entries.size();
       step = unzGoToNextFile(zip.get())) {
    if (std::string error = stageEntry(zip.get(), entries[done], stagedFile(*staging, done)); !error.empty())
      return unstage(error);
    ++done;
    if (progress && !progress(done, entries.size())) return unstage("unpacking stopped");
  }
  if (done != entries.size()) return unstage("damaged archive " + archive.string());
  if (std::string error = checkPlaces(entries); !error.empty()) return unstage(error);
  std::string error = moveIntoPlace(entries, *staging);
  removeDirectoryTree(staging->string());
  if (!error.empty()) return failed(error);
  return {true, {}};
}

void removeStaleStaging(const fs::path& root) {
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (name.starts_with(kStagingPrefix) && it->is_directory(ignored) && !it->is_symlink(ignored))
      removeDirectoryTree(it->path().string());
  }
}

}  // namespace engine
