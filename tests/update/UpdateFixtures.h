/*
 * Helpers shared by the update tests: one reads a file whole, the other builds a manifest whose
 * digests and sizes match the given contents.
 */
#pragma once

#include "engine/update/Md5.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace updatetest {

// Binary mode keeps bytes unchanged. A missing file reads as an empty string, the same as an empty
// file.
inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Manifest text for assets given as name -> content; `archives` names the zip assets.
inline std::string manifestOf(const std::string& version, const std::map<std::string, std::string>& assets,
                              const std::set<std::string>& archives = {}) {
  // Starts as an object so that no assets gives {} and not null.
  nlohmann::json list = nlohmann::json::object();
  for (const auto& [name, content] : assets) {
    list[name] = {{"md5", engine::md5Hex(content)}, {"bytes", content.size()}};
    if (archives.count(name)) list[name]["compressed"] = true;
  }
  return nlohmann::json{{"version", version}, {"assets", list}}.dump();
}

}  // namespace updatetest
