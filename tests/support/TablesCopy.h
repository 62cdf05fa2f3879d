#pragma once

#include "GameServer.h"
#include "support/TestFolders.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testsupport {

// A copy of the game's data folder in a folder of its own (named after `label` and the process),
// whose tables a test may rewrite; removed with the copy.
class TablesCopy {
 public:
  explicit TablesCopy(const std::string& label)
      : path_(std::filesystem::temp_directory_path() / ("pet-" + label + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    for (const auto& file : std::filesystem::directory_iterator(testsupport::sourceDir() + "/res/data"))
      if (file.is_regular_file()) std::filesystem::copy_file(file.path(), path_ / file.path().filename());
  }
  ~TablesCopy() { std::filesystem::remove_all(path_); }
  TablesCopy(const TablesCopy&) = delete;
  TablesCopy& operator=(const TablesCopy&) = delete;

  std::string path() const { return path_.string(); }
  nlohmann::json read(const std::string& table) const { return nlohmann::json::parse(std::ifstream(file(table))); }
  void write(const std::string& table, const nlohmann::json& rows) const { std::ofstream(file(table)) << rows.dump(); }

 private:
  std::filesystem::path file(const std::string& table) const { return path_ / (table + ".json"); }
  std::filesystem::path path_;
};

// Why a local server on `tablesFolder` refuses to start; empty when it starts.
inline std::string serverStartRefusal(const std::string& tablesFolder) {
  devserver::GameServer::Options options;
  options.tablesFolder = tablesFolder;
  options.port = 0;
  devserver::GameServer server(options);
  std::string error;
  return server.start(&error) ? std::string() : error;
}

}  // namespace testsupport
