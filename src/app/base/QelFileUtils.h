#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {
class FileUtils;
}

namespace app {

// Splits two dotted version texts and compares them position by position over the longer of
// the two; a missing or non-numeric part counts as 0 (so 1.0 is older than 1.0.1 and equal to
// 1.0.0). True when `packaged` is newer. The download folder and the hot updater both order
// versions with it.
bool packageIsNewer(std::string_view downloaded, std::string_view packaged);

// The client's folders in writable storage (download root, activity folder, cache records) and
// the few whole-file operations the client needs, over the engine's file utilities.
class QelFileUtils {
 public:
  // The bootstrap records are JSON records of named settings.
  static constexpr const char* origin_info_filename = "origin_info.json";
  static constexpr const char* server_list_filename = "server_list.json";
  static constexpr const char* open_config_filename = "OpenConfig.json";
  static constexpr const char* server_info_filename = "server_info.json";

  explicit QelFileUtils(engine::FileUtils& files) : files_(files) {}

  std::string getDownloadPath() const;
  std::string getCachePath() const;
  std::string getActivityPath() const;
  std::string getServerListPath() const;
  static std::string getOriginInfoPath() { return "origin_info"; }

  // Writes `bytes` to folder/fileName, creating the folder; false (with an error line naming
  // the path, and the system's error number in `errorNumber` when given) when the file cannot be
  // written.
  bool writeFile(const std::string& fileName, const std::string& folder, std::string_view bytes,
                 int* errorNumber = nullptr) const;
  std::string readFile(std::string_view nameOrPath) const;  // "" when missing
  bool isExist(std::string_view nameOrPath) const;

  // Cache records: one map per name, stored as a JSON object. A missing or unreadable record
  // reads as an empty map.
  bool writeCache(const nlohmann::json& map, const std::string& recordName) const;
  nlohmann::json readCache(const std::string& recordName) const;

  bool deleteDir(const std::string& path) const;

  // Start-up clean-up: drops the download root when the installed package is newer than what
  // was downloaded, so that old downloads cannot shadow newer packaged files. An unreadable
  // manifest keeps the download root and returns normally.
  void deleteOldFiles() const;

 private:
  engine::FileUtils& files_;
};

}  // namespace app
