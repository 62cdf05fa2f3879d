#include "engine/update/VersionSwitch.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileChanges.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Record {
  std::string manifestName;
  std::string manifest;
  std::vector<std::string> files;    // relative to the download folder and to KeptAside::files
  std::vector<std::string> folders;  // made by the switch, the top first
};

bool present(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

std::optional<Record> readRecord(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) return std::nullopt;
  try {
    return Record{json.at("manifestName").get<std::string>(), json.at("manifest").get<std::string>(),
                  json.at("files").get<std::vector<std::string>>(), json.at("folders").get<std::vector<std::string>>()};
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// The files and the folders the gathered version brings, in name order.
Record planOf(const fs::path& downloadFolder, const KeptAside& kept) {
  Record record;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(kept.files, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(kept.files).generic_string();
    std::error_code ignored;
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      if (!present(downloadFolder / relative)) record.folders.push_back(relative);
    } else if (it->is_regular_file(ignored)) {
      record.files.push_back(relative);
    }
  }
  std::sort(record.files.begin(), record.files.end());
  std::sort(record.folders.begin(), record.folders.end());  // a folder before those inside it
  return record;
}

class Steps {
 public:
  explicit Steps(VersionSwitch::StepGate gate) : gate_(std::move(gate)) {}
  bool next() { return !gate_ || gate_(count_++); }

 private:
  VersionSwitch::StepGate gate_;
  std::size_t count_ = 0;
};

enum class Progress { Done, Failed, Stopped };

bool move(const fs::path& from, const fs::path& to) {
  const FileUtils& files = FileUtils::shared();
  return files.createDirectories(to.parent_path().string()) && files.renameFile(from.string(), to.string());
}

// The moves of the record that are not done yet, then the manifest. Each move is found done or
// not from what is on disk, so a switch stopped anywhere goes on from there.
Progress goForward(const fs::path& downloadFolder, const KeptAside& kept, const Record& record, Steps& steps,
                   std::string& error) {
  for (std::size_t i = 0; i < record.files.size(); ++i) {
    const fs::path gathered = kept.files / record.files[i];
    if (!present(gathered)) continue;  // already live
    const fs::path live = downloadFolder / record.files[i];
    const fs::path saved = kept.replaced / std::to_string(i);
    if (present(live) && !present(saved)) {
      if (!steps.next()) return Progress::Stopped;
      if (!move(live, saved)) return error = "cannot set " + live.string() + " aside", Progress::Failed;
    }
    if (!steps.next()) return Progress::Stopped;
    if (!move(gathered, live)) return error = "cannot put " + live.string() + " in place", Progress::Failed;
  }
  // Folders of the version that hold no file of it (an archive's empty folder entries).
  for (const std::string& folder : record.folders) {
    if (!FileUtils::shared().createDirectories((downloadFolder / folder).string()))
      return error = "cannot make the folder " + folder, Progress::Failed;
  }
  if (!steps.next()) return Progress::Stopped;
  if (!writeFileAtomically(downloadFolder / record.manifestName, record.manifest, &error)) return Progress::Failed;
  return Progress::Done;
}

// Takes the moves back, the last first: each new file returns to the gathered folder, the file
// it replaced to its place, and the folders the switch made go.
void undo(const fs::path& downloadFolder, const KeptAside& kept, const Record& record) {
  for (std::size_t i = record.files.size(); i-- > 0;) {
    const fs::path gathered = kept.files / record.files[i];
    const fs::path live = downloadFolder / record.files[i];
    const fs::path saved = kept.replaced / std::to_string(i);
    if (!present(gathered) && present(live)) move(live, gathered);
    if (present(saved)) move(saved, live);
  }
  for (auto folder = record.folders.rbegin(); folder != record.folders.rend(); ++folder) {
    std::error_code ignored;
    fs::remove(downloadFolder / *folder, ignored);  // only when empty
  }
  noteFileChange(downloadFolder);
  const FileUtils& files = FileUtils::shared();
  files.removeDirectory(kept.replaced.string());
  files.removeFile(kept.record.string());
}

// What is left of a finished switch goes, the record last but the folder holding it.
bool clearUp(const KeptAside& kept, Steps& steps) {
  const FileUtils& files = FileUtils::shared();
  if (!steps.next()) return false;
  files.removeDirectory(kept.files.string());
  files.removeDirectory(kept.replaced.string());
  std::error_code ignored;
  fs::remove(kept.manifest, ignored);
  noteFileChange(kept.manifest);
  if (!steps.next()) return false;
  files.removeFile(kept.record.string());
  if (!steps.next()) return false;
  files.removeDirectory(kept.root.string());
  return true;
}

VersionSwitch::Result carryOut(const fs::path& downloadFolder, const KeptAside& kept, const Record& record,
                               Steps& steps) {
  std::string error;
  switch (goForward(downloadFolder, kept, record, steps, error)) {
    case Progress::Stopped:
      return {VersionSwitch::Outcome::Stopped, {}};
    case Progress::Failed:
      logWarning("update: the switch to the new version is undone: " + error);
      undo(downloadFolder, kept, record);
      return {VersionSwitch::Outcome::Undone, error};
    case Progress::Done:
      break;
  }
  if (!clearUp(kept, steps)) return {VersionSwitch::Outcome::Stopped, {}};
  return {};
}

}  // namespace

VersionSwitch::Result VersionSwitch::run(const fs::path& downloadFolder, std::string_view manifestText,
                                         const std::string& manifestName, const StepGate& gate) {
  const KeptAside kept(downloadFolder);
  Steps steps(gate);
  Record record = planOf(downloadFolder, kept);
  record.manifestName = manifestName;
  record.manifest = std::string(manifestText);
  if (!steps.next()) return {Outcome::Stopped, {}};
  const nlohmann::json json = {{"manifestName", record.manifestName},
                               {"manifest", record.manifest},
                               {"files", record.files},
                               {"folders", record.folders}};
  std::string error;
  if (!writeFileAtomically(kept.record, json.dump(), &error)) {
    undo(downloadFolder, kept, record);
    return {Outcome::Undone, error};
  }
  return carryOut(downloadFolder, kept, record, steps);
}

void VersionSwitch::settle(const fs::path& downloadFolder) {
  const KeptAside kept(downloadFolder);
  if (!present(kept.root)) return;
  if (present(kept.record)) {
    Steps steps({});
    if (auto record = readRecord(kept.record)) {
      logInfo("update: finishing the switch to the new version a stop interrupted");
      carryOut(downloadFolder, kept, *record, steps);
    } else {
      // A record is written whole before the first move: one that cannot be read moved nothing.
      logWarning("update: an unreadable switch record is dropped");
      FileUtils::shared().removeFile(kept.record.string());
    }
  }
  if (present(kept.root) && !present(kept.manifest)) FileUtils::shared().removeDirectory(kept.root.string());
}

}  // namespace engine
