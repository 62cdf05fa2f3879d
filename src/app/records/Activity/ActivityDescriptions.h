#pragma once

#include "app/records/Activity/ActivityInfo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

// The descriptions of the announced activities: one file "ClientActivity<id>.json" per
// activity id in the device's activity folder, shared by every account, fetched from the
// activity server only when the cached copy is missing, unreadable, without a "header" with a
// numeric `lastChangeTime`, or older than the announcement.
//
// Downloads are data: the file name is made of the whole-number id alone, the body is bounded
// (kMaxBodyBytes) and parsed defensively, and only a status from 200 to 206 counts as success.
// A successful body is written to the cache unchanged; when that write fails the description
// is still delivered from memory. A failed download never delivers the stale cached copy.
class ActivityDescriptions {
 public:
  static constexpr std::uint64_t kMaxBodyBytes = 256 * 1024;

  // How the descriptions reach the files and the network; the client fills it from the engine
  // (files of the download root, the shared HTTP client), tests with fakes.
  struct Io {
    // The whole file, or nothing when it cannot be read.
    std::function<std::optional<std::string>(const std::string& path)> read;
    // Replaces the file (its folder made when missing); false when it could not be written.
    std::function<bool(const std::string& path, const std::string& bytes)> write;
    // One GET; `done` receives the HTTP status (0 without an answer) and the body, later.
    std::function<void(const std::string& url, std::function<void(long status, std::string body)> done)> get;
    // The activity server of the origin info ("" when there is none).
    std::function<std::string()> server;
  };

  ActivityDescriptions(std::string folder, Io io) : folder_(std::move(folder)), io_(std::move(io)) {}

  // The engine's files and HTTP client, over the activity folder of the download root.
  static ActivityDescriptions forEngine(std::string folder, std::function<std::string()> server);

  static std::string getJsonFileName(int activeId);
  std::string getJsonFullName(int activeId) const { return folder_ + "/" + getJsonFileName(activeId); }

  // Whether a cached copy (nothing when there is none) must be fetched again for an
  // announcement of that change time.
  static bool checkDownLoad(const std::optional<std::string>& cached, std::int64_t lastChangeTime);

  // Delivers the description of `info`: the cached copy at once, before returning, when it is
  // current; otherwise after the download, or an empty object when the download fails or its
  // body is not a JSON object.
  void checkAndLoadJson(const ActivityInfo& info, std::function<void(nlohmann::json)> done);

 private:
  std::string folder_;
  Io io_;
};

}  // namespace app
