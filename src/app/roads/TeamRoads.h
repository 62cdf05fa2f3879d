#pragma once

#include "app/records/DataCenter/Team_Data.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// The road to the lineup editor of the earlier design, which the battle entries of the stage,
// strategy-hub and association screens open before their battles.
namespace team_road {

// Opens the editor on `parent` (the running scene when null); answers the popup as
// std::shared_ptr<engine::Node>.
inline constexpr std::string_view TeamLayer = "TeamLayer";

// The kinds of editing the editor offers (TeamLayerOpening::type): a stage lineup, an arena-like
// lineup, the chapter tower's, and the association mine's, which lists only the named candidates.
inline constexpr int Type_PVE = 1;
inline constexpr int Type_PVP = 2;
inline constexpr int Type_Tower = 3;
inline constexpr int Type_Mine = 4;

struct TeamLayerOpening {
  Team_Data cache;
  // Runs with the lineup at every successful confirmation.
  std::function<void(const Team_Data&)> callback;
  int type = Type_PVE;  // Type_PVE, _PVP, _Tower or _Mine
  // The Mine type lists only these servants (static ids) and masters.
  std::optional<std::vector<std::int64_t>> ext_heroes;
  std::optional<std::vector<int>> ext_masters;
  engine::Node* parent = nullptr;
};

}  // namespace team_road

}  // namespace app
