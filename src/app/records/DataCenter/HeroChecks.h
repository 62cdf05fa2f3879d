#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class DyDataManager;
class HeroData;
struct MorlballInfo;
struct TreasureRecord;

// Read-only checks over the owned pets, the formation and the treasures: upgrade tests,
// formation queries, bonds, the older power formula and the checks of the earlier hero screens.
class HeroChecks {
 public:
  struct Fetter {
    bool found = false;
    std::int64_t mainId = 0;
    std::int64_t deputyId = 0;
  };

  explicit HeroChecks(const DyDataManager& model) : model_(model) {}

  static bool isImprovedBall(const MorlballInfo* ball);
  static bool isImproved(const HeroData& pet);
  static bool isImprovedNotLevel(const HeroData& pet);

  std::pair<bool, int> isHaveTeam(std::int64_t staticId) const;
  std::pair<bool, int> isHaveBackup(std::int64_t staticId) const;
  std::pair<bool, int> isHaveTeamBall(std::int64_t ballId) const;
  std::pair<bool, int> isHaveFetter(std::int64_t staticId) const;
  Fetter isHaveFetterEx(std::int64_t staticId, std::optional<int> slot = std::nullopt) const;

  std::vector<std::int64_t> getPetCombination(std::int64_t uniqueId) const;
  bool isActivationCom(const HeroData& pet, const Row& bond, std::int64_t leftOut = 0) const;
  bool isActivationComPos(const HeroData& pet, const Row& bond, int slot, std::int64_t leftOut = 0) const;
  bool isActivationComPet(const Row& bond, std::int64_t leftOut = 0) const;
  // A treasure bond of a worn treasure: type 5 names its id, 6 a least level, 7 a least refining.
  static bool isActivationComBaoju(const TreasureRecord& treasure, const Row& bond);
  // A bond as the bond details popup marks it: the rule above, where a treasure level or
  // refining bond (6, 7) also asks the worn treasure's id to be at least `condition3`.
  bool isActivationComShown(const HeroData& pet, const Row& bond) const;

  // Older power of a final attribute array (entry t - 1 holds kind t) at a pet level.
  static double getHeroFightPower(const std::vector<double>& attributes, int level);

  static int ActiveSkillIndex(int advance);
  bool checkHeroCallRedPoint() const;
  bool checkOneHeroBaojuRedPoint(const HeroData& pet) const;
  bool checkOneHeroBaojuRefineRedPoint(const HeroData& pet) const;
  bool checkHeroBaojuRedPoint() const;
  Row findBaoju(std::int64_t staticId) const;
  std::string getBaojuRefineString(int index, int level) const;
  // "name+value" of a treasure's attribute, or of its growth attribute n (1 or 2) at a level.
  std::string getBaojuEnhanceString(std::int64_t treasureId, std::optional<int> n, int level) const;
  // Checks the earlier hero screens ask for whose tables are never loaded: nothing to show.
  bool checkHeroRedPoint() const { return false; }
  bool checkOneHeroAdvanceRedPoint(const HeroData&) const { return false; }

  // The treasure worn at a formation slot in the place of a kind (1 attack, 2 defence); null when none.
  const TreasureRecord* wornTreasure(int slotPosition, std::int64_t kind) const;

 private:
  std::pair<bool, int> findSlot(int first, int last, std::int64_t staticId) const;

  const DyDataManager& model_;
};

}  // namespace app
