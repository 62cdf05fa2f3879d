#pragma once

#include "fight/FightPack.h"
#include "fight/FightPackJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace battletest {

// Pack lists, one per wave, as the engine's JSON.
inline nlohmann::json wavesJson(const std::vector<std::vector<fight::FightPack>>& waves) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& wave : waves) out.push_back(nlohmann::json::parse(fight::PacksToJson(wave)));
  return out;
}

// Where two wave lists part: "wave w, pack i: got ... expected ...", or "" when equal.
inline std::string firstDifference(const nlohmann::json& got, const nlohmann::json& expected) {
  for (std::size_t w = 0; w < std::max(got.size(), expected.size()); ++w) {
    if (w >= got.size() || w >= expected.size()) return "wave " + std::to_string(w + 1) + " missing on one side";
    for (std::size_t i = 0; i < std::max(got[w].size(), expected[w].size()); ++i) {
      const nlohmann::json a = i < got[w].size() ? got[w][i] : nlohmann::json();
      const nlohmann::json b = i < expected[w].size() ? expected[w][i] : nlohmann::json();
      if (a != b) return "wave " + std::to_string(w + 1) + ", pack " + std::to_string(i) + ": got " + a.dump() + " expected " + b.dump();
    }
  }
  return "";
}

}  // namespace battletest
