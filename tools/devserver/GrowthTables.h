#pragma once

#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver {

// The rows of the static tables the growth requests are priced and capped by, read from the
// client's own table files so that server and client agree on every figure.
class GrowthTables {
 public:
  // Nothing (and the reason) when a table is missing or malformed, or a cap of st_const_data
  // (player_max_level, hero_max_advance, m5_max) is missing or out of its range. `rules` are the
  // server's rules, read once by whoever reads the folder.
  static std::optional<GrowthTables> load(const std::string& folder, const ServerRules& rules, std::string* error);

  // Rows by key; null when the table has no such row.
  const nlohmann::json* hero(std::int64_t configId) const { return find(heroes_, configId); }
  const nlohmann::json* breakup(int level, int aptitude) const { return find(breakups_, level * 1000LL + aptitude); }
  const nlohmann::json* treasure(std::int64_t configId) const { return find(treasures_, configId); }
  // Experience from level `level` to the next: the main pet's from the player's table.
  std::int64_t levelExp(int level, int aptitude, bool mainPet) const;
  std::int64_t enhanceCost(int level) const;
  // The rank-up row reaching `grade` and the awakening row reaching `level` of an equipment kind.
  const nlohmann::json* rankUp(int equipType, int grade) const { return find(rankUps_, equipType * 1000LL + grade); }
  const nlohmann::json* awaken(int equipType, int level) const { return find(awakens_, equipType * 1000LL + level); }
  // The bloodline row of `level`.
  const nlohmann::json* bloodline(int level) const { return find(bloodlines_, level); }
  // Ball rows: the ball, the exp of ball level `level` at an aptitude, the awakening row reaching `level`.
  const nlohmann::json* ball(std::int64_t configId) const { return find(balls_, configId); }
  std::int64_t ballLevelExp(int level, int aptitude) const;
  const nlohmann::json* ballWakeup(int level) const { return find(ballWakeups_, level); }
  // The exp one unit of a prop gives a ball (0 for a prop that gives none).
  std::int64_t propBallExp(std::int64_t propId) const;
  // Treasure rows: the exp of treasure level `level` at a quality, the refine row reaching `level`.
  std::int64_t treasureLevelExp(int level, int quality) const;
  const nlohmann::json* treasureRefine(int level) const { return find(treasureRefines_, level); }
  int slotOpenLevel(int slot) const;
  // The piece a lineup slot wears for an equipment kind: the first st_equip row of that kind.
  const nlohmann::json* equipOfType(int equipType) const;
  // The ball row of a pet kind (its `hero_id`); null for a kind without a ball.
  const nlohmann::json* ballOfHero(std::int64_t heroKind) const;
  // A number of st_const_data by key; `otherwise` when the key is missing.
  std::int64_t constant(const std::string& key, std::int64_t otherwise) const;
  int playerMaxLevel() const { return playerMaxLevel_; }
  // The most breakthrough steps of a pet (st_const_data's hero_max_advance).
  int maxBreakup() const { return maxBreakup_; }
  // The highest ball level (st_const_data's m5_max, the ball screen's cap).
  int maxBallLevel() const { return maxBallLevel_; }
  // The server's own rules of the folder (st_server_rules).
  const ServerRules& rules() const { return rules_; }

  static std::int64_t integer(const nlohmann::json& row, const char* column);
  static double number(const nlohmann::json& row, const char* column);

 private:
  using Rows = std::map<std::int64_t, nlohmann::json>;
  static const nlohmann::json* find(const Rows& rows, std::int64_t key);

  Rows heroes_, breakups_, treasures_, heroLevels_, playerLevels_, enhances_, slots_, rankUps_, awakens_, bloodlines_;
  Rows equips_, balls_, ballLevels_, ballWakeups_, props_, treasureLevels_, treasureRefines_;
  std::map<std::string, std::int64_t> constants_;
  int playerMaxLevel_ = 0;
  int maxBreakup_ = 0;
  int maxBallLevel_ = 0;
  ServerRules rules_;
};

}  // namespace devserver
