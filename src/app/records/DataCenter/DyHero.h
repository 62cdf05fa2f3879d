#pragma once

#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/ServerRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace app {

class DyDataManager;
struct ShopReply;

// Red points the server reports that the pet collection keeps for their features.
struct HeroRedPoints {
  bool have_vip_reward = false;
  bool have_arena_reward = false;
  bool have_red_poin_worldboss = false;
  bool can_patrol_city = false;
  bool have_patrol_reward = false;
  bool friend_have_city_riot = false;
  bool have_strike = false;
  bool have_strike_friend = false;
  bool operator==(const HeroRedPoints&) const = default;
};

// The owned pets by unique id, their new marks and the pet handbook.
class DyHero {
 public:
  struct State {
    std::map<std::int64_t, HeroData> heroes;
    std::set<std::int64_t> new_heroes;
    std::map<std::int64_t, bool> handBook_heroes;
    std::map<std::int64_t, bool> new_handBook_heroes;
    bool isHaveNewHandBook = false;
    std::int64_t NewHandBookheroes_id = 0;
    int nhandBook_number = 0;
    std::map<std::int64_t, bool> handBook_Reward;
    HeroRedPoints redPoints;
    int the_skill_pos = 1;
    int the_sp_pos = 0;
    int the_equiping_pos = 1;
    bool operator==(const State&) const = default;
  };
  struct PowerEntry {
    std::int64_t id = 0;  // static id
    double power = 0;
  };

  explicit DyHero(DyDataManager& model) : model_(model) {}

  const State& state() const { return state_; }
  State& state() { return state_; }
  const std::map<std::int64_t, HeroData>& heroes() const { return state_.heroes; }
  const HeroData* getHero(std::int64_t uniqueId) const;
  HeroData* getHero(std::int64_t uniqueId);
  HeroRedPoints& redPoints() { return state_.redPoints; }
  const HeroRedPoints& redPoints() const { return state_.redPoints; }

  // The last successful shop answer, kept for the shop and recharge screens (ShopReply.h reads it).
  std::shared_ptr<const ShopReply> msgShop;

  // Back to the state before login, handbook and reported flags included.
  void reset();

  void addProtoHero(const ProtoHero& message);
  void changeHero(std::int64_t uniqueId, const ProtoHero& message);
  void HeroUplevel(std::int64_t uniqueId, int level, std::int64_t exp, const ProtoHero& message);
  bool cultivateUplevel(std::int64_t uniqueId, int level, std::int64_t exp, const ProtoHero& message);
  void PetBallUpLevel(std::int64_t uniqueId, std::int64_t exp, int level, const ProtoHero& message);
  void updateLevel(std::int64_t uniqueId, int level, std::int64_t exp);
  void updateHeroExp(std::int64_t uniqueId, std::int64_t exp);
  void updataPosition(std::int64_t uniqueId, int position);
  void removeHero(std::int64_t uniqueId);
  // Stores a ready record (the test scene's) under its unique id, `hero_id`.
  void addHero(const HeroData& record);
  void addNewHero(std::int64_t uniqueId) { state_.new_heroes.insert(uniqueId); }
  void clearNewHero() { state_.new_heroes.clear(); }
  bool isNewHero(std::int64_t uniqueId) const { return state_.new_heroes.count(uniqueId) > 0; }
  // A pet gained: stored, marked new and collected in the handbook.
  void onNewHero(const ProtoHero& message);

  void initHandBookHeroes(const std::vector<std::int64_t>& staticIds);
  void initHandBookReward(const std::vector<std::int64_t>& rates);
  void addHandBookHeroe(std::int64_t staticId);
  bool ishanveHandBookHeroe(std::int64_t staticId) const;
  bool isNewHandBookHeroe(std::int64_t staticId) const;
  bool isHaveNewHandBookHeroe() const { return state_.isHaveNewHandBook; }
  void clearNewBookHeroe();
  bool isHandBookReward(std::int64_t rate) const;
  void addHandBookReward(std::int64_t rate);
  bool isHaveHandBookReward() const;
  void setNewHandBookHeroId(std::int64_t staticId) { state_.NewHandBookheroes_id = staticId; }
  std::int64_t NewHandBookheroes_id() const { return state_.NewHandBookheroes_id; }
  int nhandBook_number() const { return state_.nhandBook_number; }

  bool isHavePet(std::int64_t staticId) const;
  int getPetAllNumber(std::int64_t staticId) const;
  int getPetNumber(std::int64_t staticId, std::int64_t excludedUniqueId) const;
  int getPetQualityNumber23() const;
  bool isHaveCanWearPet() const;
  int getAllPetMax() const;
  double allExpPet() const;
  double getdataExp(std::int64_t uniqueId) const;
  int itemNum(std::int64_t uniqueId) const { return getHero(uniqueId) ? 1 : 0; }
  // Pets by the older power of their base attributes, highest first. The records themselves
  // are left as they are: the base attributes are computed on copies.
  std::vector<PowerEntry> getSortHeroes() const;

 private:
  static void readMessage(HeroData& record, const ProtoHero& message);

  DyDataManager& model_;
  State state_;
};

}  // namespace app
