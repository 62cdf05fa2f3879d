#pragma once

#include "app/records/DataCenter/ConfigData.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace servants_test {

// The packaged tables with the rows of one data file ("st_prop.json") edited, for the cases the
// packaged rows never show (fewer rune gems, a master without chips, an icon id that is no pet's).
inline std::unique_ptr<app::ConfigData> packagedTablesWith(const std::string& file,
                                                            const std::function<void(nlohmann::json& rows)>& edit) {
  std::ifstream in(testsupport::sourceDir() + "/res/data/" + file);
  nlohmann::json rows = nlohmann::json::parse(in);
  edit(rows);
  const std::string edited = rows.dump();
  auto config = std::make_unique<app::ConfigData>();
  const app::LoadResult result = config->init(app::layeredSource(
      {[file, edited](const std::string& path) -> std::optional<std::string> {
         if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0) return edited;
         return std::nullopt;
       },
       app::folderSource(testsupport::sourceDir() + "/tests/app/data"), app::folderSource(testsupport::sourceDir() + "/res/data")}));
  EXPECT_TRUE(result.ok) << result.error;
  return config;
}

}  // namespace servants_test
