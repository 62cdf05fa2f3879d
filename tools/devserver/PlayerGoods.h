#pragma once

#include "common.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace devserver {

// Sends one message to the client that asked (a reply or a push).
using Send = std::function<void(std::uint32_t cmd, const google::protobuf::Message* msg)>;
// A Send for changes the client is not told of (the state a reset or a sample puts in place).
inline const Send kSendNothing = [](std::uint32_t, const google::protobuf::Message*) {};

// Sends a reply that carries only its result code.
template <class Reply>
void sendRet(std::uint32_t cmd, int ret, const Send& send) {
  Reply reply;
  reply.set_ret(ret);
  send(cmd, &reply);
}

// What the player holds on the server and the bag, summoning and decomposing requests change:
// the items by kind and id, the currencies of the player record and the pets. Every change is
// pushed to the client as the live server pushes it, so the client's bag follows.
class PlayerGoods {
 public:
  // Item kinds of the bag.
  enum Kind { kItem = 1, kEquip = 2, kChip = 3, kTreasure = 4, kPet = 5, kPetChip = 6, kBall = 7, kEquipUp = 8 };
  // The kind a table's material type column names (1 to 8 as above); any other value is an item.
  static int kindOfColumn(std::int64_t type) { return type >= kItem && type <= kEquipUp ? static_cast<int>(type) : kItem; }

  // Starts from the sample player's generated lists, with the table items a player of the
  // sample tables holds added when `tableItems` is set.
  PlayerGoods(pro_common::PlayerInfo& info, const pro_item::SItemData& items, const pro_hero::SHerosData& heroes,
              bool tableItems);

  std::int64_t count(int kind, std::int64_t id) const;
  // Sets the count and pushes the change (currencies go to the player record).
  void set(int kind, std::int64_t id, std::int64_t number, const Send& send);
  void add(int kind, std::int64_t id, std::int64_t delta, const Send& send) { set(kind, id, count(kind, id) + delta, send); }
  // Hands out a reward: pets become new pets, everything else is counted.
  void give(const pro_common::RewardInfo& reward, const Send& send);

  int playerLevel() const { return info_.level(); }
  // Adds experience to the player: each level crossed (`expToNext(level)`, the experience from
  // `level` to the next; 0 or less for none) raises the level, up to `maxLevel`. Pushes the new
  // level and experience when a level was crossed, else the new experience.
  void addPlayerExp(std::int64_t gained, const std::function<std::int64_t(int level)>& expToNext, int maxLevel,
                    const Send& send);
  // What a level-up brings besides the level (the refill, the leading pet's level): run with the
  // level reached once the levels are counted, before the level-up is pushed.
  using LevelUp = std::function<void(int reached, const Send& send)>;
  void setOnLevelUp(LevelUp onLevelUp) { onLevelUp_ = std::move(onLevelUp); }
  // Hears every change of a held count of the bag's items (currencies included).
  using Changed = std::function<void(std::int64_t itemId, std::int64_t before, std::int64_t after)>;
  void setOnItemChange(Changed onChange) { onItemChange_ = std::move(onChange); }

  const pro_hero::heroProto* hero(std::int64_t uniqueId) const;
  // The level of the highest held pet, 0 without pets.
  int highestPetLevel() const;
  // The stored record, for changes the client learns from a reply rather than a push.
  pro_hero::heroProto* mutableHero(std::int64_t uniqueId);
  // The servant of a static id, as the earlier screens name a pet: the held pet of that kind at
  // the highest level, the smaller unique id among equals; null when none is held.
  const pro_hero::heroProto* servant(std::int64_t staticId) const;
  pro_hero::heroProto& addHero(std::int64_t heroId, const Send& send);
  void removeHeroes(const std::vector<std::int64_t>& uniqueIds, const Send& send);
  // Stores the pet (its attributes as the shape rule gives them) and pushes the stored record,
  // which it returns for the reply.
  const pro_hero::heroProto& replaceHero(const pro_hero::heroProto& hero, const Send& send);
  // The rule that sets a pet's attributes; applied at once to every held pet, and from then on
  // to every pet stored or added.
  using Shape = std::function<void(pro_hero::heroProto&)>;
  void setShape(Shape shape);
  // A new account: only the pets of `kept` stay, and the bag is emptied.
  void startOver(const std::vector<std::int64_t>& kept);
  // A pet never levelled, broken through, trained or given a grown ball.
  static bool untouched(const pro_hero::heroProto& pet);

  std::unique_ptr<pro_item::SItemData> itemReply() const;
  std::unique_ptr<pro_hero::SHerosData> heroReply() const;

 private:
  std::int64_t* currency(std::int64_t id);

  pro_common::PlayerInfo& info_;
  std::map<std::pair<int, std::int64_t>, std::int64_t> items_;
  std::vector<pro_hero::heroProto> heroes_;
  std::int64_t nextUniqueId_ = 500000;
  Shape shape_;
  LevelUp onLevelUp_;
  Changed onItemChange_;
};

}  // namespace devserver
