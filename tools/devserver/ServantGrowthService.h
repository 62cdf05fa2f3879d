#pragma once

#include "LineupService.h"
#include "PlayerGoods.h"

#include "ServerRules.h"
#include "pro_equip.pb.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

// The rest of a servant's growth in the earlier hero design: wearing, strengthening and
// refining its own treasure, breaking through, switching the form of a special, feeding runes
// with gems and raising skills. Each request is checked as a real server would and answered
// with its result code (the rune reply also with the rune's new level and experience); on
// success the servant changes by one step and the goods and treasures spent are pushed.
class ServantGrowthService {
 public:
  static constexpr int kSkillSlots = 4;  // a servant's skill slots

  ServantGrowthService(PlayerGoods& goods, LineupService& lineup, const std::string& tablesFolder, const ServerRules& rules);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  static constexpr int kBreakStone = 30046;

 private:
  pro_hero::heroProto* servant(std::int64_t staticId);
  const nlohmann::json* heroRow(std::int64_t staticId) const;
  std::int64_t ownTreasure(std::int64_t staticId) const;
  // Idle copies of a treasure (not worn on a lineup slot, never grown).
  std::vector<std::int64_t> spareCopies(std::int64_t treasureId);
  int putOnTreasure(std::int64_t staticId, std::int64_t treasureId, const Send& send);
  int enhanceTreasure(std::int64_t staticId, int priceType, const Send& send);
  int refineTreasure(std::int64_t staticId, const Send& send);
  int breach(std::int64_t staticId, const Send& send);
  int changeSpecial(std::int64_t staticId, int special);
  int updateRune(std::int64_t staticId, int pos, std::int64_t gem, int count, pro_equip::SUpdateRune& reply, const Send& send);
  int updateSkill(std::int64_t staticId, int slot, const Send& send);
  const nlohmann::json* breachRow(int level, int step) const;

  PlayerGoods& goods_;
  LineupService& lineup_;
  nlohmann::json heroes_, treasures_, growup_, refines_, breaches_, chips_, props_, runes_, learns_, consts_;
  int treasureLevel_ = 0;  // st_server_rules: the player level a servant's treasure needs
  std::array<int, kSkillSlots> skillUnlocks_{};  // st_server_rules: the advance that opens each skill slot
  // The tables' tops: the last refine level, the last breach level and the steps of a level.
  int refineTop_ = 0, topBreachLevel_ = 0, stepsPerLevel_ = 0;
};

}  // namespace devserver
