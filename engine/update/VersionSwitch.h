#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Where an update gathers a new version before it goes live, inside the download folder:
//   <folder>/.update-kept/files/...     the new files, at the places they take in the folder;
//   <folder>/.update-kept/kept.manifest the assets that passed their checks (their version too),
//                                       so that a retry, also after a restart, fetches only the rest;
//   <folder>/.update-kept/switch.record the moves of a switch under way (see VersionSwitch);
//   <folder>/.update-kept/replaced/N    the live files the switch replaced, until it is done.
struct KeptAside {
  explicit KeptAside(const std::filesystem::path& downloadFolder)
      : root(downloadFolder / kFolderName), files(root / "files"), manifest(root / "kept.manifest"),
        record(root / "switch.record"), replaced(root / "replaced") {}

  static constexpr const char* kFolderName = ".update-kept";

  std::filesystem::path root;
  std::filesystem::path files;
  std::filesystem::path manifest;
  std::filesystem::path record;
  std::filesystem::path replaced;
};

// Puts a gathered version live in one switch. The record of its moves (every file, the folders
// it makes and the new manifest's text) is written atomically before the first move; each file
// it replaces is moved beside the record, the new one into its place; the local manifest is
// written last, then the gathered folder and the record are removed. A switch stopped anywhere
// (a kill) is finished by `settle` at the next start from its record, or undone when it cannot
// be finished, so the live files and the manifest are always wholly one version. Every move goes
// through FileUtils.
class VersionSwitch {
 public:
  enum class Outcome { Done, Undone, Stopped };
  struct Result {
    Outcome outcome = Outcome::Done;
    std::string error;  // why a switch was undone
  };
  // Asked before each step, numbered from 0; false stops the switch there, as a kill would
  // (tests stop it after each step in turn).
  using StepGate = std::function<bool(std::size_t step)>;

  static Result run(const std::filesystem::path& downloadFolder, std::string_view manifestText,
                    const std::string& manifestName, const StepGate& gate = {});

  // Finishes (or undoes) a switch whose record is found, and removes a gathered folder that keeps
  // nothing for a retry. Called before anything reads the download folder.
  static void settle(const std::filesystem::path& downloadFolder);
};

}  // namespace engine
