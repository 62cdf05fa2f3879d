#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include "common.pb.h"
#include "pro_tower.pb.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The sample player's chapter tower: the day's tries and their purchase, the run being played
// (floor, stars, buffs, the offers of the last buff floor and the hidden chests of the last chest
// floor), each chapter's best and its two chests, and the discounted offer after a run.
//
// A run ends on the reply that carries its end, and only there: a lost battle, a won battle on
// the chapter's last floor, a last floor that is a chest or buff floor, a sweep of the last
// floor, and the give-up. Those replies carry `result` and `tower`; no other reply does.
class TowerService {
 public:
  // Decides a monster floor's battle: the monster group and the seed handed to the client;
  // nothing when the battle cannot be fought (no battle data), otherwise the stars it earned
  // (the battle's star conditions met, 0 when it was lost).
  using FloorBattle = std::function<std::optional<int>(int monsterGroup, std::int64_t seed)>;

  TowerService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder,
               const ServerRules& rules, FloorBattle battle, std::function<std::int64_t()> nextSeed);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The floors of st_tower as read (checked by the server at its start).
  const nlohmann::json& floorRows() const { return floorTable_; }
  // The server's clock: at its midnight the day's entries and bought entries start again.
  void setClock(std::function<std::int64_t()> clock) { day_.setClock(std::move(clock)); }

  const pro_tower::TowerInfo& tower() const { return tower_; }
  pro_tower::TowerInfo& tower() { return tower_; }
  // Colour feathers won so far (the sample player keeps no feather currency).
  std::int64_t colorFeathers() const { return feathers_; }
  // The diamonds each hidden chest cost, in order of opening.
  const std::vector<std::int64_t>& hiddenChestPrices() const { return chestPrices_; }

 private:
  struct Run {
    int floorsDone = 0;
    int gold = 0;
    int feathers = 0;
    std::vector<pro_common::RewardInfo> rewards;
    std::vector<pro_tower::NeedChooseBuff> offers;  // of the last buff floor
    std::vector<int> bought;                          // buff_idx already bought there
    int chestFloor = 0;                               // the last chest floor, 0 after leaving it
    int chestsOpened = 0;
  };

  void enter(std::string_view body, const Send& send);
  void buyTry(const Send& send);
  void execute(std::string_view body, const Send& send);
  void sweep(const Send& send);
  void finish(const Send& send);
  void chooseBuff(std::string_view body, const Send& send);
  void openHiddenChest(std::string_view body, const Send& send);
  void claimChapterChest(std::string_view body, bool starChest, const Send& send);
  void buyOffer(const Send& send);

  // Settles a monster floor won with `stars`; its gold and feathers go to the run.
  void winFloor(int floor, int stars, int& gold, int& feathers, int& firstFeathers, const Send& send);
  std::vector<pro_common::RewardInfo> openChestFloor(int floor, const Send& send);
  std::vector<pro_tower::NeedChooseBuff> offerBuffs(int floor);
  // Ends the run: the chapter keeps its best, its chests open, an offer may follow.
  pro_tower::TowerFinishResult endRun(bool cleared);
  void advance();

  const nlohmann::json* floorRow(int floor) const;
  const nlohmann::json* chapterRow(int chapter) const;
  int lastFloor(int chapter) const;
  int firstFloor(int chapter) const;
  int openChapter() const;
  pro_tower::TowerChapter& chapterRecord(int chapter);
  std::int64_t vipValue(int function) const;
  void grant(const std::vector<pro_common::RewardInfo>& rewards, const Send& send);

  PlayerGoods& goods_;
  const pro_common::VipInfo& vip_;
  nlohmann::json floorTable_, chapterTable_, offerTable_, rewardTable_, poolTable_, vipTable_;
  std::vector<std::int64_t> tryPrices_, hiddenPrices_;
  int dailyTries_ = 0;  // st_server_rules
  int goldPerStar_ = 0;  // st_server_rules: a won monster floor's gold per star
  // The buffs every buff floor offers, in their order (st_server_rules' tower_buff_n).
  struct Offer {
    int attribute = 0;
    int value = 0;
    int stars = 0;
  };
  std::array<Offer, 3> offers_{};
  FloorBattle battle_;
  std::function<std::int64_t()> nextSeed_;
  void startDayIfNew();

  pro_tower::TowerInfo tower_;
  ServerDay day_;
  Run run_;
  std::int64_t feathers_ = 0;
  std::vector<std::int64_t> chestPrices_;
};

}  // namespace devserver
