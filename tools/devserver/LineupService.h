#pragma once

#include "GrowthTables.h"
#include "SamplePlayer.h"

#include "pro_formation.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_treasure.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace devserver {

// The player's pets, lineup, treasures and bag as the server keeps them, and the lineup and
// growth requests that change them: each request is checked against the tables (costs, caps,
// materials), applied, answered, and the changed currencies and items are pushed. The state
// starts from the sample player the first time it is asked for and lives as long as the
// server, so a new login finds what the last one saved.
class LineupService {
 public:
  using Send = std::function<void(std::uint32_t cmd, const google::protobuf::Message& msg)>;

  // Without tables every growth request is refused with CONFIG_ERROR; the lineup still works.
  LineupService(SamplePlayer& player, std::shared_ptr<const GrowthTables> tables)
      : player_(player), tables_(std::move(tables)) {}

  static bool serves(std::uint32_t cmd);
  // Answers one request through `reply` and sends its pushes through `push`.
  void handle(std::uint32_t cmd, std::string_view body, const Send& reply, const Send& push);
  // The kept state as the initial data replies carry it; null for any other request.
  std::unique_ptr<google::protobuf::Message> dataReply(std::uint32_t cmd);

  // What the server holds now (for tests comparing it with the client).
  const pro_hero::heroProto* hero(std::int64_t uniqueId);
  const pro_formation::TFData* slot(int position);
  std::int64_t itemCount(std::int64_t itemId);
  std::int64_t gold() const { return player_.info.gold(); }

 private:
  void seed();
  pro_hero::heroProto* findHero(std::int64_t uniqueId);
  pro_formation::TFData* findSlot(int position);
  pro_treasure::bjdata* findTreasure(std::int64_t uniqueId);
  pro_item::ItemData* findItem(std::int64_t itemId);
  int heroType(const pro_hero::heroProto& hero) const;
  bool isMainPet(const pro_hero::heroProto& hero) const { return heroType(hero) == 4; }
  void refreshAttrs(pro_hero::heroProto& hero) const;
  void spendGold(std::int64_t amount, const Send& push);
  void setItem(std::int64_t itemId, std::int64_t number, const Send& push);
  int freeBattlePlace();
  void removeHeroes(const std::vector<std::int64_t>& ids, const Send& push);

  void saveFormation(std::string_view body, const Send& reply);
  void saveBattlePlaces(std::string_view body, const Send& reply);
  void equipTreasure(std::string_view body, const Send& reply, const Send& push);
  void enhance(std::string_view body, const Send& reply, const Send& push);
  void autoEnhance(std::string_view body, const Send& reply, const Send& push);
  void heroUplevel(std::string_view body, const Send& reply, const Send& push);
  void heroBreakup(std::string_view body, const Send& reply, const Send& push);

  SamplePlayer& player_;
  std::shared_ptr<const GrowthTables> tables_;
  bool seeded_ = false;
  pro_hero::SHerosData heroes_;
  pro_formation::SFormationData formation_;
  pro_treasure::STreasureData treasures_;
  pro_item::SItemData items_;
};

}  // namespace devserver
