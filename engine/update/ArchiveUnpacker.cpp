#include "engine/update/ArchiveUnpacker.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfinedPath.h"
#include "engine/platform/DirectoryRemoval.h"
#include "engine/platform/FileChanges.h"

#include <minizip/unzip.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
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
std::string planEntry(unzFile zip, const fs::path& root, const std::string& folder,
                      const std::vector<std::string>& refusedFileNames, const fs::path& liveRoot, Entry& entry) {
  unz_file_info64 info{};
  auto name = currentName(zip, info);
  if (!name) return "unreadable entry";
  const std::string shown = "entry \"" + *name + "\"";
  if (info.flag & kEncryptedFlag) return shown + " is encrypted";
  if (isSymbolicLink(info)) return shown + " is a symbolic link";
  if (name->find('\\') != std::string::npos) return shown + " has a backslash";
  entry.folder = !name->empty() && name->back() == '/';
  if (!entry.folder && std::find(refusedFileNames.begin(), refusedFileNames.end(), fs::path(*name).filename().string()) !=
                           refusedFileNames.end())
    return shown + " may not be carried by an update";
  std::string relative = folder.empty() ? *name : folder + "/" + *name;
  if (!name->empty() && name->front() == '/') relative = *name;  // keeps an absolute name absolute
  auto target = confinePath(root, relative);
  if (!target || (!liveRoot.empty() && !confinePath(liveRoot, relative))) return shown + " leaves the download folder";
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

std::string stageEntry(unzFile zip, const Entry& entry, const fs::path& staged, bool& outOfRoom) {
  if (entry.folder) return {};
  std::string bytes;
  if (std::string error = readCurrent(zip, entry, bytes); !error.empty()) return error;
  std::string error;
  int number = 0;
  if (writeFileAtomically(staged, bytes, &error, &number)) return {};
  outOfRoom = isOutOfRoom(number);
  return error;
}

// The place an entry names, without the trailing separator of a folder entry.
fs::path placeOf(const Entry& entry) { return entry.target.has_filename() ? entry.target : entry.target.parent_path(); }

// Checks the places of the whole archive before anything moves, so that no move can stop
// halfway on a clash: a place is a file or a folder (named by an entry, or needed above one),
// never both, and what stands there already must be of the same kind (a folder where a file goes,
// or a file where a folder goes, cannot be replaced). The same file named twice is no clash: the
// later entry wins, as when the files are moved one after another.
std::string checkPlaces(const std::vector<Entry>& entries, const fs::path& root, const fs::path& liveRoot) {
  fs::path top = root.lexically_normal();
  if (!top.has_filename()) top = top.parent_path();
  std::map<fs::path, bool> folderAt;
  auto plan = [&](const fs::path& place, bool folder) {
    auto [it, added] = folderAt.emplace(place, folder);
    return added || it->second == folder;
  };
  for (const Entry& entry : entries) {
    const fs::path place = placeOf(entry);
    if (!plan(place, entry.folder)) return "entries of the archive clash at " + place.string();
    for (fs::path up = place.parent_path(); up != top && up != up.parent_path(); up = up.parent_path())
      if (!plan(up, true)) return "entries of the archive clash at " + up.string();
  }
  // A folder may be reached through a link inside the root (the entry names were confined
  // through it); a link where a file goes is replaced as a file.
  const auto clashes = [](const fs::path& place, bool folder) {
    std::error_code ec;
    const fs::file_status status = folder ? fs::status(place, ec) : fs::symlink_status(place, ec);
    return fs::exists(status) && folder != fs::is_directory(status);
  };
  for (const auto& [place, folder] : folderAt) {
    if (clashes(place, folder)) return "cannot replace " + place.string();
    if (liveRoot.empty()) continue;
    const fs::path live = liveRoot / place.lexically_normal().lexically_relative(top);
    if (clashes(live, folder)) return "cannot replace " + live.string();
  }
  return {};
}

// One step of the moves into place, and how to take it back.
struct MoveStep {
  fs::path place;
  bool madeFolder = false;
  std::optional<fs::path> saved;  // where the file it replaced waits
};

// Takes back the moves done so far, the last first: the new files go, the files they replaced
// return and the folders made for them are removed.
void undoMoves(const std::vector<MoveStep>& steps) {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    std::error_code ec;
    fs::remove(step->place, ec);
    if (step->saved) fs::rename(*step->saved, step->place, ec);
    noteFileChange(step->place);
  }
}

// Makes the missing folders of `folder`, the top first, noting each for the undo.
void makeFolders(const fs::path& folder, std::vector<MoveStep>& steps, std::error_code& ec) {
  std::vector<fs::path> missing;
  for (fs::path up = folder; up != up.parent_path(); up = up.parent_path()) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(up, ignored))) break;
    missing.push_back(up);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    fs::create_directory(*it, ec);
    if (ec) return;
    steps.push_back({*it, true, std::nullopt});
  }
}

// Moves every staged entry into place. A failure on the way undoes the moves before it, so that
// a refused archive leaves the old version whole; the replaced files wait in the staging folder
// until all is done.
std::string moveIntoPlace(const std::vector<Entry>& entries, const fs::path& staging) {
  struct NotedAtEnd {
    const std::vector<Entry>& entries;
    ~NotedAtEnd() {
      for (const Entry& entry : entries) noteFileChange(placeOf(entry));
    }
  } noted{entries};
  std::vector<MoveStep> steps;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    std::error_code ec;
    makeFolders(entry.folder ? placeOf(entry) : entry.target.parent_path(), steps, ec);
    if (!ec && !entry.folder) {
      MoveStep step{entry.target, false, std::nullopt};
      std::error_code ignored;
      if (fs::exists(fs::symlink_status(entry.target, ignored))) {
        step.saved = staging / ("replaced-" + std::to_string(i));
        fs::rename(entry.target, *step.saved, ec);
        if (ec) step.saved.reset();
      }
      if (!ec) fs::rename(stagedFile(staging, i), entry.target, ec);
      if (ec && step.saved) fs::rename(*step.saved, entry.target, ignored);
      if (!ec) steps.push_back(std::move(step));
    }
    if (ec) {
      undoMoves(steps);
      return "cannot put " + entry.target.string() + " in place: " + ec.message();
    }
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

// An archive held in memory, read by the zip library through these callbacks instead of a file.
struct MemoryArchive {
  std::string_view bytes;
  std::uint64_t at = 0;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int) { return opaque; }
uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  const std::uint64_t left = archive.at < archive.bytes.size() ? archive.bytes.size() - archive.at : 0;
  const uLong count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
  std::memcpy(buffer, archive.bytes.data() + archive.at, count);
  archive.at += count;
  return count;
}
uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->at; }
long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? archive.at : archive.bytes.size();
  if (offset > archive.bytes.size() || base > archive.bytes.size() - offset) return -1;
  archive.at = base + offset;
  return 0;
}
int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK errorMemory(voidpf, voidpf) { return 0; }

// The checks and the unpacking of an opened archive; `archive` names it in the errors.
UnpackResult unpackOpened(unzFile opened, const std::string& archive, const fs::path& root, const std::string& folder,
                          std::uint64_t maxBytes, const UnpackProgress& progress,
                          const std::vector<std::string>& refusedFileNames, const fs::path& liveRoot);

}  // namespace

UnpackResult unpackArchive(const fs::path& archive, const fs::path& root, const std::string& folder,
                           std::uint64_t maxBytes, const UnpackProgress& progress,
                           const std::vector<std::string>& refusedFileNames, const fs::path& liveRoot) {
  return unpackOpened(unzOpen64(archive.c_str()), archive.string(), root, folder, maxBytes, progress, refusedFileNames,
                      liveRoot);
}

UnpackResult unpackArchiveBytes(std::string_view bytes, const fs::path& root, const std::string& folder,
                                std::uint64_t maxBytes, const UnpackProgress& progress,
                                const std::vector<std::string>& refusedFileNames) {
  MemoryArchive archive{bytes, 0};
  zlib_filefunc64_def calls{openMemory, readMemory, writeMemory, tellMemory, seekMemory, closeMemory, errorMemory, &archive};
  return unpackOpened(unzOpen2_64("memory", &calls), "in memory", root, folder, maxBytes, progress, refusedFileNames,
                      {});
}

namespace {

UnpackResult unpackOpened(unzFile opened, const std::string& archive, const fs::path& root, const std::string& folder,
                          std::uint64_t maxBytes, const UnpackProgress& progress,
                          const std::vector<std::string>& refusedFileNames, const fs::path& liveRoot) {
  ZipHandle zip(opened, &unzClose);
  if (!zip) return failed("not a zip archive: " + archive);

  std::vector<Entry> entries;
  std::uint64_t unpacked = 0;
  for (int step = unzGoToFirstFile(zip.get()); step != UNZ_END_OF_LIST_OF_FILE; step = unzGoToNextFile(zip.get())) {
    if (step != UNZ_OK) return failed("damaged archive " + archive);
    Entry entry;
    if (std::string error = planEntry(zip.get(), root, folder, refusedFileNames, liveRoot, entry); !error.empty()) return failed(error);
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
    bool outOfRoom = false;
    if (std::string error = stageEntry(zip.get(), entries[done], stagedFile(*staging, done), outOfRoom);
        !error.empty()) {
      UnpackResult result = unstage(error);
      result.outOfRoom = outOfRoom;
      return result;
    }
    ++done;
    if (progress && !progress(done, entries.size())) return unstage("unpacking stopped");
  }
  if (done != entries.size()) return unstage("damaged archive " + archive);
  if (std::string error = checkPlaces(entries, root, liveRoot); !error.empty()) return unstage(error);
  std::string error = moveIntoPlace(entries, *staging);
  removeDirectoryTree(staging->string());
  if (!error.empty()) return failed(error);
  return {true, {}};
}

}  // namespace

void removeStaleStaging(const fs::path& root) {
  // A download's hidden ".<name>.part" beside its target, as the asset installer writes it.
  const auto isPartialDownload = [](const std::string& name) {
    return name.size() > 6 && name.front() == '.' && name.ends_with(".part");
  };
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    const std::string name = path.filename().string();
    std::error_code ignored;
    if (it->is_symlink(ignored)) continue;  // never followed, never removed
    if (it->is_directory(ignored)) {
      if (!name.starts_with(kStagingPrefix)) continue;
      it.disable_recursion_pending();
      removeDirectoryTree(path.string());
    } else if (isPartialDownload(name) || isAtomicTemporaryName(name)) {
      fs::remove(path, ignored);
    }
  }
}

}  // namespace engine
