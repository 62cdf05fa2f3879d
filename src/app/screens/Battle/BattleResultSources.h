#pragma once

#include <cstdint>
#include <string>

namespace app {

class CFightData;
class ConfigData;
class DyHero;
class DyTollgate;
class RoleData;
class TowerData;
struct BattleServices;

// What the victory and defeat screens read: the battle's kind, what the server granted before
// it (prepared in DyTollgate by the screen that started it), the player's record now, the
// tables and the tower's condition. Any pointer may be null (a developer scene opening a screen
// on its own); the screens then show zeros and empty texts. The screens change nothing in
// these records, except the defeat screen clearing the handbook's newly met pet.
struct BattleResultSources {
  const ConfigData* config = nullptr;
  const DyTollgate* tollgate = nullptr;
  const CFightData* fight = nullptr;
  const RoleData* role = nullptr;
  const TowerData* tower = nullptr;
  DyHero* heroes = nullptr;
  // A battle of the test bench: no pre-battle snapshot is read.
  bool testBattle = false;

  static BattleResultSources from(const BattleServices& services);

  int kind() const;
  int stageId() const;
  int playerLevel() const;
  std::int64_t playerExp() const;
  // The `exp` of the st_player_level_config row of `level`; DEFAULT_MAX_EXP when the row is
  // missing or holds 0 (a maximum of 0 would divide by zero).
  std::int64_t expMaxOfLevel(int level) const;
  int maxPlayerLevel() const;
  // "Lv " and the level, as the result screens write it.
  static std::string levelText(int level);
};

inline constexpr std::int64_t DEFAULT_MAX_EXP = 999999999999;

// The level bar of a result screen, one step per displayed frame: from the pre-battle
// experience `cur` toward `cur + gained` by one percentage point a frame, wrapping to 1 at each
// level crossed. During the fill the maximum stays `max` (the row of the pre-battle level + 1),
// as the screen has always shown it.
class ExpBarFill {
 public:
  ExpBarFill(std::int64_t cur, std::int64_t max, std::int64_t gained);

  int percent() const { return percent_; }
  std::int64_t max() const { return max_; }
  // The experience the bar shows: the start value, then floor(max * percent / 100).
  std::int64_t shownExp() const { return shown_; }
  // One displayed frame; false, changing nothing, once the target is reached.
  bool step();

 private:
  std::int64_t max_;
  std::int64_t target_;
  std::int64_t shown_;
  int percent_;
};

}  // namespace app
