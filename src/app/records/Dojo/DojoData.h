#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class DyDataManager;

// The dojo's events, fired and heard only by its screens: a pet chosen in the picker, a
// training stopped, the picker closed by its close button.
namespace QelEvent {
inline constexpr std::string_view changePracticeHero = "Dojo.changePracticeHero";
inline constexpr std::string_view stopHeroTraining = "Dojo.stopHeroTraining";
inline constexpr std::string_view updateDojoInfo = "Dojo.updateDojoInfo";
}  // namespace QelEvent

// The dojo's practice slots on the client: which slots are unlocked and what trains in them,
// which locked slots may be unlocked, and what the dojo screens show of a training pet (the exp
// accumulated since its start, its level and exp after a gain under the player-level cap, the
// rates per hour, the slot pictures by level).
//
// Pets are named by static id (ServantIndex gives the held pet); a pet's bar at a level is the
// st_hero_level_config row of that level and the pet's aptitude. The dojo scene resets it and
// builds it from every SGetPractice; training changes, settlements, unlocks and level-ups update
// it in place. Every lookup of a slot or pet that is not there answers nothing (or 0).
class DojoData {
 public:
  enum SlotType { TYPE_LOCK = 1, TYPE_CANLOCK = 2, TYPE_HASLOCK = 3 };
  static constexpr int kSlots = 12;
  static constexpr int kTopLevel = 5;
  static constexpr std::int64_t kUnitSeconds = 300;     // one unit of training: 5 minutes
  static constexpr std::int64_t kPartialSeconds = 180;  // a remainder of 3 minutes counts one more
  static constexpr std::int64_t kMaxUnits = 288;        // one day

  struct Slot {
    int config_id = 0;
    std::int64_t hero_id = 0;
    int level = 1;
    std::int64_t start_time = 0;
    int type = TYPE_LOCK;
  };
  // One entry of SGetPractice's practice_data.
  struct PracticeEntry {
    int config_id = 0;
    std::int64_t hero_id = 0;
    int level = 1;
    std::int64_t stat_time = 0;
  };
  struct PriceInfo {
    int condition = 0;  // 1 player level, 2 VIP level
    int arg = 0;
    int price = 0;
    std::string hint;
  };
  struct HeroInfo {
    std::string name;
    int icon_id = 0;
    double exp_percent = 0;
    int level = 1;
  };

  explicit DojoData(const DyDataManager& model) : model_(model) {}

  // Unlocked slots in the server's order, then the slots that may be unlocked, then the others,
  // both in id order; the level-up prices from "train_upgrade1".."4".
  void initDojoData(const std::vector<PracticeEntry>& practice);
  PriceInfo getPriceInfo(int configId) const;
  void updatePracticeStartTime(int configId, std::int64_t startTime);
  // SSetPractice: the slot takes the reply's pet (0 ends its training).
  void updatePracticeItemInfo(int configId, std::int64_t heroId, std::int64_t statTime);
  void levelUpCallback(int configId, int level);
  // A slot unlocked during a visit: an empty unlocked slot of level 1.
  void markUnlocked(int configId);
  bool isHeroAtPractice(std::int64_t heroId) const;
  std::optional<int> getConfigIDByHeroID(std::int64_t heroId) const;
  std::optional<std::int64_t> getHeroIDByConfigID(int configId) const;
  // Exp accumulated in the slot since its start: none below 3 minutes, then one unit per full
  // 5 minutes and one for a remainder of 3 minutes or more, at most a day's worth.
  double getExpByConfigID(int configId, std::int64_t now) const;
  // The rate of the slot for so many seconds, as a fraction.
  double getAddExpByConfigID(int configId, double seconds) const;
  // The pet's level and exp after the gain: it may reach the player's level but not pass it, and
  // there its exp stops one short of the bar. A bar of 0 counts as full; the rise stops at the
  // last level of the table. A pet not held gives (1, gain).
  std::pair<int, double> heroExpUp(std::int64_t heroId, double gain) const;
  // Whether the pet is full after the gain: at the player's level and at its bar minus 1.
  bool isHeroExpFull(std::int64_t heroId, double gain = 0) const;
  HeroInfo getPracticeHeroInfo(std::int64_t heroId) const;
  // Exp per 5 minutes of a slot level at the player's level; nothing without a row (reported).
  std::optional<double> rate(int slotLevel) const;
  std::string getPracticePerhourString(int slotLevel) const;
  std::string getLevelUpString(int slotLevel) const;
  static std::string getArmNodeImagePath(int level);
  static std::string getFrameImagePath(int level);
  // The bar of a pet of that static id at that level (0 without a row).
  double bar(std::int64_t heroId, int level) const;

  const Slot* slotAt(std::size_t position) const {
    return position < practiceItemInfo.size() ? &practiceItemInfo[position] : nullptr;
  }
  const Slot* slot(int configId) const;

  void reset();

  std::vector<Slot> practiceItemInfo;
  std::vector<std::int64_t> heroAtPracticeID;
  std::vector<int> trainposPrice;  // entry i-1: the price from level i to i+1
  std::optional<std::int64_t> selectedHeroID;
  std::optional<std::size_t> practiceItemPos;

 private:
  Slot* slotOf(int configId);
  bool mayUnlock(int configId, int playerLevel, int vipLevel) const;
  int playerLevel() const;

  const DyDataManager& model_;
};

}  // namespace app
