#pragma once

#include "PlayerGoods.h"

#include "fight/HeroRecord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pro_battle_record {
class BattleReplay;
}
namespace pro_common {
class ReplayRef;
}

namespace devserver {

// The first clear of each stage, kept as the server decided it: who cleared it and when, and the
// battle itself (seed and both sides), so that any player can watch it again. Only the first
// clear of a stage is kept; the records are answered by their id.
class FirstKillRecords {
 public:
  struct Killer {
    std::string name;
    std::int64_t power = 0;
    int headHeroId = 0;  // the st_hero id shown as the killer's head
  };
  struct Battle {
    std::int64_t seed = 0;
    int stars = 0;
    std::vector<fight::HeroRecord> our;
    std::vector<std::vector<fight::HeroRecord>> waves;
    double defenderPower = 0;
    std::string defenderName;
  };
  struct Record {
    std::int64_t id = 0;
    std::int64_t timestamp = 0;
    Killer killer;
    Battle battle;
  };

  // `clock` gives the server's time in epoch seconds.
  explicit FirstKillRecords(std::function<std::int64_t()> clock);

  // Keeps the battle as the stage's first kill unless the stage has one; true when it was kept.
  bool keepFirst(int stage, Killer killer, Battle battle);
  const Record* ofStage(int stage) const;
  // The reference the stage data and the battle start carry.
  void describe(int stage, pro_common::ReplayRef& ref) const;

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

 private:
  const Record* byId(std::int64_t id) const;
  void fillReplay(const Record& record, pro_battle_record::BattleReplay& replay) const;
  void answerInfo(std::string_view body, const Send& send) const;
  void answerReplay(std::string_view body, const Send& send) const;

  std::function<std::int64_t()> clock_;
  std::map<int, Record> byStage_;
  std::int64_t nextId_ = 1;
};

}  // namespace devserver
