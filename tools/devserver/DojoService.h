#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace devserver {

// The dojo's practice slots. Exp is decided by the server's clock: a pet earns its slot's rate
// (st_training_exp at the player's level) per 5 minutes, a remainder of 3 minutes or more
// counting one more unit, at most a day's worth, and nothing below 3 minutes. The exp is
// settled into the pet (CClearPractice, a change of pet, a stop) under the player-level cap and
// reaches the client through the pet pushes. Pets are named by static id: the held pet of that
// kind with the highest level, the smaller unique id among equals (the client's choice too).
//
// Refusals: a slot that is not unlocked or a pet not held or already training ERROR_REQ_ID; an
// unlock whose requirement is not met LEVEL_NOTENOUGH or VIP_LEVEL_NOTENOUGH; too few diamonds
// DIAMOND_NOTENOUGH; a slot at its top level (the first with no `train_upgrade<level>` price of
// st_const_data: 5) EQUIP_LEVEL_MAX; nothing to compose or to feed
// PROP_NOTENOUGH; a full pet LEVEL_NOTENOUGH.
class DojoService {
 public:
  static constexpr int kSlots = 12;
  static constexpr std::int64_t kFirstPotion = 30017, kLastPotion = 30020;

  struct Slot {
    std::int64_t hero = 0;  // static id, 0 for none
    int level = 1;
    std::int64_t start = 0;
  };

  // The sample player trains one pet in slot 1 (level 2) since 40 minutes before the clock's
  // start, with slot 2 unlocked and empty, and holds potions of every grade.
  DojoService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder, const ServerRules& rules,
              std::function<std::int64_t()> clock, bool samplePlayer);

  static bool serves(std::uint32_t cmd);
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  const std::map<int, Slot>& slots() const { return slots_; }
  // The exp a slot's pet has earned by now and not been given yet.
  std::int64_t pending(int slot) const;

 private:
  void getPractice(const Send& send) const;
  void clearPractice(const Send& send);
  void setPractice(std::string_view body, const Send& send);
  void unlock(std::string_view body, const Send& send);
  void levelUp(std::string_view body, const Send& send);
  void compose(const Send& send);
  void feed(std::string_view body, const Send& send);
  // Settles a slot's exp into its pet and starts its count again now; false when nothing was due.
  bool settle(Slot& slot, const Send& send);
  // Gives exp to the pet of that kind under the player-level cap and pushes the change.
  void giveExp(std::int64_t hero, std::int64_t exp, const Send& send);
  const pro_hero::heroProto* pet(std::int64_t staticId) const;
  std::int64_t bar(std::int64_t staticId, int level) const;
  bool full(std::int64_t staticId) const;
  std::int64_t rate(int slotLevel) const;

  PlayerGoods& goods_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json prices_, trainingExp_, heroLevels_, heroes_, props_, consts_;
  // The training clock (st_server_rules).
  std::int64_t unitSeconds_ = 1, partialSeconds_ = 1, maxUnits_ = 0, potionsToCompose_ = 1;
  int topLevel_ = 1;  // a slot's top level, from st_const_data's upgrade prices
  std::int64_t units(std::int64_t seconds) const;
  std::map<int, Slot> slots_;  // unlocked slots
};

}  // namespace devserver
