#pragma once

#include "GrowthTables.h"
#include "PetAttributes.h"
#include "PlayerGoods.h"
#include "SamplePlayer.h"

#include "pro_formation.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_treasure.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace devserver {

// The player's lineup and treasures as the server keeps them, and the lineup and growth
// requests that change them and the pets, gold and items of PlayerGoods: each request is
// checked against the tables (costs, caps, materials), applied, answered, and the changed pets,
// currencies and items are pushed. The state starts from the sample player the first time it is
// asked for and lives as long as the server, so a new login finds what the last one saved.
class LineupService {
 public:
  // Without tables every request is refused with CONFIG_ERROR.
  // One enhance step in `critOneIn` is critical (0: none, 1: every step; unset: the tables'
  // enhance_crit_one_in rule).
  LineupService(SamplePlayer& player, PlayerGoods& goods, std::shared_ptr<const GrowthTables> tables,
                std::optional<int> critOneIn = std::nullopt)
      : player_(player),
        goods_(goods),
        tables_(std::move(tables)),
        critOneIn_(critOneIn.value_or(tables_ ? static_cast<int>(tables_->rules()["enhance_crit_one_in"]) : 0)) {}

  static bool serves(std::uint32_t cmd);
  // Answers one request of this service (its pushes first, then the reply); false for others.
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The kept state as the initial data replies carry it; null for any other request.
  std::unique_ptr<google::protobuf::Message> dataReply(std::uint32_t cmd);

  // What the server holds now (for tests comparing it with the client).
  const pro_hero::heroProto* hero(std::int64_t uniqueId) const { return goods_.hero(uniqueId); }
  const pro_formation::TFData* slot(int position);
  // The held pets of the battle slots 1 to 6, in slot order.
  std::vector<const pro_hero::heroProto*> pets();
  std::int64_t itemCount(std::int64_t itemId) const { return goods_.count(PlayerGoods::kItem, itemId); }
  std::int64_t heldCount(int kind, std::int64_t itemId) const { return goods_.count(kind, itemId); }
  std::int64_t gold() const { return player_.info.gold(); }
  // The equipment piece of that kind in a taken lineup slot, for the services growing it.
  pro_formation::EquipInfo* equipOf(int position, int equipType);
  // The treasures as kept, for the services growing them; null for an unknown id.
  pro_treasure::bjdata* treasure(std::int64_t uniqueId) { return findTreasure(uniqueId); }
  const pro_treasure::STreasureData& treasures() {
    seed();
    return treasures_;
  }
  // A player created on this server starts with two pets in the lineup, the player's own and
  // one more: the others stay owned but idle, so the third slot is free for the tutorial's
  // first summon.
  // A new account: the player's own character in slot 1 and slot 2's pet, both at level 1 with
  // their balls at level 1, the slots' pieces at their first level and grade; no other pet, no
  // treasure.
  void startNewPlayer();
  // The attribute rule of the pets; every held pet is restated by it.
  void setAttributes(std::shared_ptr<const PetAttributes> attributes);
  // Sets the pet's attributes by the rule: with its battle slot's gear when it stands in one.
  void shape(pro_hero::heroProto& pet);
  // Restates the pet of a slot after its gear changed, pushing the changed record.
  void restateSlot(int position, const Send& send);
  // A new treasure of that static id (level 1, not worn), kept and pushed; its unique id.
  std::int64_t addTreasure(int treasureId, const Send& send);
  // The player's own character follows the player's level: at `level`, its attributes by the
  // rule of that level, the changed record pushed.
  void followPlayerLevel(int level, const Send& send);
  // Drops treasures that were used up and pushes their removal.
  void removeTreasures(const std::vector<std::int64_t>& ids, const Send& send);

 private:
  void seed();
  std::optional<pro_hero::heroProto> heroCopy(std::int64_t uniqueId) const;
  const pro_hero::heroProto& storeHero(const pro_hero::heroProto& hero);
  pro_formation::TFData* findSlot(int position);
  pro_treasure::bjdata* findTreasure(std::int64_t uniqueId);
  int heroType(const pro_hero::heroProto& hero) const;
  bool isMainPet(const pro_hero::heroProto& hero) const { return heroType(hero) == 4; }
  void spendGold(std::int64_t amount, const Send& send);
  int freeBattlePlace();

  void saveFormation(std::string_view body, const Send& send);
  void saveBattlePlaces(std::string_view body, const Send& send);
  void equipTreasure(std::string_view body, const Send& send);
  void enhance(std::string_view body, const Send& send);
  void autoEnhance(std::string_view body, const Send& send);
  void heroUplevel(std::string_view body, const Send& send);
  void heroBreakup(std::string_view body, const Send& send);
  void heroAutoUplevel(std::string_view body, const Send& send);
  // Feeds checked food to the subject and answers with `Reply`; the removal of the food goes
  // through `removals` (the manual request leaves it to the client).
  template <class Reply>
  void feed(pro_hero::heroProto subject, const std::vector<std::int64_t>& eaten, std::uint32_t replyCmd, const Send& removals,
            const Send& send);
  std::int64_t foodExp(const pro_hero::heroProto& food) const;
  int petCap() const;
  // The highest level an equipment piece is enhanced to at the player's level.
  int enhanceCap() const;

  SamplePlayer& player_;
  PlayerGoods& goods_;
  std::shared_ptr<const GrowthTables> tables_;
  std::shared_ptr<const PetAttributes> attributes_;
  int critOneIn_;
  std::mt19937 random_{std::random_device{}()};  // critical enhance steps
  bool seeded_ = false;
  pro_formation::SFormationData formation_;
  pro_treasure::STreasureData treasures_;
};

}  // namespace devserver
