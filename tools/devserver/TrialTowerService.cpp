/*
 * Answers the tower's requests from a small state: curPos_, the last place climbed today, hisPos_,
 * the best climb, and boxes_, the boxes taken today. handle lets settleDay clear an earlier day's
 * climb, then calls the method for the command, which makes its checks before it changes that
 * state. A won battle moves curPos_ up one place and a sweep moves it to the end of a floor, until
 * the first box closes both for the day. The floor rows set the pay, which is credited through
 * goods_.
 */
#include "TrialTowerService.h"
#include "DailyResetPause.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// Places on one floor. Positions count from 1, so floor and place come from (position - 1), while
// curPos_ / kPlaces counts the floors climbed to their end.
constexpr int kPlaces = 12;

// Fills one row of a reply's reward list. This only shows the pay; the goods are credited by a
// separate goods_.add with the same amount.
void addReward(pro_tollgate::TowerRewardData* entry, int type, int id, std::int64_t num) {
  entry->set_type(type);
  entry->set_id(id);
  entry->set_num(num);
}

}  // namespace

// day_ is built from the member clock_, because the parameter has been moved from by then. That
// works only while the header declares clock_ before day_.
TrialTowerService::TrialTowerService(const pro_common::VipInfo& vip, PlayerGoods& goods,
                                     const EarlierLineupService& lineups, const std::string& tablesFolder,
                                     std::function<std::int64_t()> clock, FloorBattle battle, std::function<std::int64_t()> nextSeed)
    : vip_(vip),
      goods_(goods),
      lineups_(lineups),
      config_(readTable(tablesFolder, "st_tower_config")),
      floors_(readTable(tablesFolder, "st_trial_tower")),
      clock_(std::move(clock)),
      battle_(std::move(battle)),
      nextSeed_(std::move(nextSeed)),
      day_(clock_) {}

// Position 18 gives floor 17 / 12 + 1 = 2 and place 17 % 12 + 1 = 6, a boss; position 12 is still
// floor 1, place 12.
int TrialTowerService::monsterGroupOf(int position) const {
  const int floor = (position - 1) / kPlaces + 1, place = (position - 1) % kPlaces + 1;
  const nlohmann::json* row = findRow(floors_, "config_id", floor);
  if (row == nullptr) return 0;
  return static_cast<int>(number(*row, place == 6 || place == 12 ? "boss_group" : "monster_group"));
}

// The factor is the position in the whole tower, not on its floor: place 13 under a place_gold of
// 100 pays 1300.
std::int64_t TrialTowerService::placeGold(int position) const {
  const nlohmann::json* row = findRow(floors_, "config_id", (position - 1) / kPlaces + 1);
  return row ? number(*row, "place_gold") * position : 0;
}

// Floors without a row add nothing. Column values of 100 and 200 on two floors give 300, so box 3
// pays 900.
std::int64_t TrialTowerService::boxPay(int k, int floors, const char* column) const {
  std::int64_t pay = 0;
  for (int floor = 1; floor <= floors; ++floor)
    if (const nlohmann::json* row = findRow(floors_, "config_id", floor)) pay += number(*row, column);
  return pay * k;
}

std::int64_t TrialTowerService::boxGold(int k, int floors) const { return boxPay(k, floors, "box_gold"); }

std::int64_t TrialTowerService::boxStones(int k, int floors) const { return boxPay(k, floors, "box_stones"); }

// The bonus goes by the places really passed. With sweep_bonus_places at 8, a sweep that starts
// after place 3 passes 9 and earns it; one that starts after place 6 passes 6 and does not.
std::int64_t TrialTowerService::sweepStones(int floor, int places) const {
  const nlohmann::json* row = findRow(floors_, "config_id", floor);
  if (row == nullptr) return 0;
  return number(*row, "sweep_stones") + (places >= number(*row, "sweep_bonus_places") ? number(*row, "sweep_bonus_stones") : 0);
}

// A name without a row reads as 0, which giveReward takes as no cost or no VIP level needed.
std::int64_t TrialTowerService::config(const char* name) const {
  for (const auto& row : config_)
    if (row.value("name", std::string()) == name) return number(row, "value");
  return 0;
}

// Without a clock there is no pause.
bool TrialTowerService::sleeping() const { return clock_ && inDailyResetPause(clock_()); }

// hisPos_ stays, since it decides how far later days may sweep.
void TrialTowerService::settleDay() {
  if (!day_.turned()) return;
  curPos_ = 0;
  boxes_ = {};
}

bool TrialTowerService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // Other commands are left before settleDay, so they get false and change nothing here.
  if (cmd != game_cmd::CTrialTowerData && cmd != game_cmd::CFightEnterNext && cmd != game_cmd::CMopUpNextLayer &&
      cmd != game_cmd::CGiveTowerReward)
    return false;
  settleDay();
  if (cmd == game_cmd::CTrialTowerData) data(send);
  if (cmd == game_cmd::CFightEnterNext) enterNext(body, send);
  if (cmd == game_cmd::CMopUpNextLayer) mopUp(send);
  if (cmd == game_cmd::CGiveTowerReward) giveReward(body, send);
  return true;
}

void TrialTowerService::data(const Send& send) const {
  pro_tower::STrialTowerData answer;
  answer.set_cur_pos(curPos_);
  answer.set_his_pos(hisPos_);
  answer.set_give_reward1(boxes_[0]);
  answer.set_give_reward2(boxes_[1]);
  answer.set_give_reward3(boxes_[2]);
  if (const auto& lineup = lineups_.tower()) {
    auto* team = answer.mutable_team();
    team->set_master(lineup->master);
    team->set_master_link(lineup->link);
    for (const auto& [slot, id] : lineup->heroes) {
      auto* hero = team->add_heros();
      hero->set_hero_pos(slot);
      hero->set_hero_id(id);
    }
  }
  // At the top there is no next place, so the group stays unset.
  if (curPos_ < kPositions) answer.set_monster_group(monsterGroupOf(curPos_ + 1));
  send(game_cmd::STrialTowerData, &answer);
}

void TrialTowerService::enterNext(std::string_view body, const Send& send) {
  pro_arena::CFightEnterNext msg;
  pro_arena::SFightEnterNext answer;
  auto refuse = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SFightEnterNext, &answer);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  if (sleeping()) return refuse(error_message::NOT_IN_OPEN_TIME);
  // The position check also keeps curPos_ + 1 within the tower for the group lookup below.
  if (boxes_[0] != 0 || curPos_ >= kPositions) return refuse(error_message::TIME_EXCEED);
  // Only the next place can be fought.
  if (msg.monster_group() != monsterGroupOf(curPos_ + 1)) return refuse(error_message::ERROR_POS);
  const std::int64_t seed = nextSeed_ ? nextSeed_() : 1;
  const auto won = battle_ ? battle_(msg.monster_group(), seed) : std::nullopt;
  if (!won) return refuse(error_message::CONFIG_ERROR);
  // A lost battle changes nothing but is still answered with SUCCESS and its seed. The gold is
  // read after the step up, so it is that of the place just won.
  if (*won) {
    curPos_ += 1;
    hisPos_ = std::max(hisPos_, curPos_);
    goods_.add(PlayerGoods::kItem, kGoldItem, placeGold(curPos_), send);
  }
  answer.set_ret(error_message::SUCCESS);
  answer.set_seed(seed);
  send(game_cmd::SFightEnterNext, &answer);
}

void TrialTowerService::mopUp(const Send& send) {
  pro_tollgate::SMopUpNextLayer answer;
  // Only whole floors of the best climb count: a hisPos_ of 30 allows floors 1 and 2, and a
  // curPos_ of 24 has nothing left to sweep.
  const int floors = hisPos_ / kPlaces;
  const bool hasTeam = lineups_.tower().has_value();
  int ret = error_message::SUCCESS;
  if (sleeping()) ret = error_message::NOT_IN_OPEN_TIME;
  else if (curPos_ / kPlaces >= floors) ret = error_message::ERROR_POS;
  else if (boxes_[0] != 0) ret = error_message::TIME_EXCEED;
  else if (!hasTeam) ret = error_message::ERROR_REQ_ID;
  answer.set_ret(ret);
  if (ret != error_message::SUCCESS) return send(game_cmd::SMopUpNextLayer, &answer);
  // The floor of the next place is swept to its end.
  const int floor = curPos_ / kPlaces + 1;
  // From curPos_ 5 this is 12, so places 6 to 12 are paid. It cannot pass hisPos_, as the floor
  // lies within the floors counted above, so the best climb needs no update.
  const int end = floor * kPlaces;
  std::int64_t gold = 0;
  for (int position = curPos_ + 1; position <= end; ++position) gold += placeGold(position);
  // Must come before curPos_ moves to the end, or the sweep would count 0 places.
  const std::int64_t stones = sweepStones(floor, end - curPos_);
  curPos_ = end;
  goods_.add(PlayerGoods::kItem, kGoldItem, gold, send);
  goods_.add(PlayerGoods::kItem, kBreakStoneItem, stones, send);
  addReward(answer.add_tower_reward_data(), PlayerGoods::kItem, static_cast<int>(kGoldItem), gold);
  addReward(answer.add_tower_reward_data(), PlayerGoods::kItem, static_cast<int>(kBreakStoneItem), stones);
  answer.set_cur_pos(curPos_);
  send(game_cmd::SMopUpNextLayer, &answer);
}

void TrialTowerService::giveReward(std::string_view body, const Send& send) {
  pro_tower::CGiveTowerReward msg;
  pro_tower::SGiveTowerReward answer;
  auto refuse = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SGiveTowerReward, &answer);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  const int k = msg.select();
  if (k < 1 || k > 3 || curPos_ < kPlaces) return refuse(error_message::ERROR_REQ_ID);
  // Boxes open in order: the first, then the second, then the third.
  if (boxes_[static_cast<std::size_t>(k - 1)] != 0) return refuse(error_message::REWARD_HAS_BEEN_GOT);
  // k > 1 also keeps the index k - 2 from going below 0.
  if (k > 1 && boxes_[static_cast<std::size_t>(k - 2)] == 0) return refuse(error_message::ERROR_REQ_ID);
  const std::int64_t cost = k == 2 ? config("second_time_cost") : k == 3 ? config("third_time_cost") : 0;
  const std::int64_t vipNeed = k == 2 ? config("second_time_vip") : k == 3 ? config("third_time_vip") : 0;
  if (vip_.vip_level() < vipNeed) return refuse(error_message::VIP_LEVEL_NOTENOUGH);
  if (goods_.count(PlayerGoods::kItem, kDiamondItem) < cost) return refuse(error_message::DIAMOND_NOTENOUGH);
  if (cost > 0) goods_.add(PlayerGoods::kItem, kDiamondItem, -cost, send);
  boxes_[static_cast<std::size_t>(k - 1)] = k;
  // An unfinished floor pays nothing: curPos_ 30 counts as 2 floors.
  const int floors = curPos_ / kPlaces;
  const std::int64_t gold = boxGold(k, floors), stones = boxStones(k, floors);
  goods_.add(PlayerGoods::kItem, kGoldItem, gold, send);
  goods_.add(PlayerGoods::kItem, kBreakStoneItem, stones, send);
  addReward(answer.add_tower_reward_data(), PlayerGoods::kItem, static_cast<int>(kGoldItem), gold);
  addReward(answer.add_tower_reward_data(), PlayerGoods::kItem, static_cast<int>(kBreakStoneItem), stones);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SGiveTowerReward, &answer);
}

}  // namespace devserver
