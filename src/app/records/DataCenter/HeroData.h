#pragma once

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/ServerRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// The record of one pet: an owned pet, a monster built for a battle wave or a test pet. `id` is
// the static id (row of st_hero), `hero_id` the unique id given by the server.
class HeroData {
 public:
  std::int64_t id = 0;
  std::int64_t hero_id = 0;
  std::int64_t exp = 0;
  int level = 1;
  int breakup_level = 0;
  int position = 0;
  std::optional<MorlballInfo> morlball_info;
  std::optional<CultivateInfo> cultivate_info;
  std::vector<std::int64_t> special;
  Attr attr;

  // Fields of the earlier hero design.
  int star = 1;
  int advance = 1;
  int equips = 0;  // bit p set: equipment place p (1-6) filled
  int breakthrough = 0;
  std::map<int, int> skilllevels;
  int special_change = 0;
  std::map<int, int> rune_levels;  // rune place 1-5 -> level
  std::map<int, std::int64_t> rune_exps;  // rune place 1-5 -> experience toward the next level
  std::int64_t treasure_id = 0;
  int treasure_enhance_level = 0;
  int treasure_refine_level = 0;
  int hero_breach_level = 0;
  int hero_breach_time = 0;
  bool isBoy = true;
  std::vector<std::int64_t> skills;
  std::vector<std::int64_t> equips_data;
  std::map<std::int64_t, int> all_sps;
  int cur_anger = 0;
  double cur_hp = 1;

  bool operator==(const HeroData&) const = default;

  // Panel attack, defence and HP: the value with its per-mille bonus.
  double getATT() const;
  double getDEF() const;
  double getHP() const;
  std::string getCombinationName(const ConfigData& config, int n) const;
  // Empties the bag and fills it with the base attributes of st_hero at this level.
  Attr& getAttr(const ConfigData& config);
  Attr& getOurAttr(const ConfigData& config) { return getAttr(config); }
  void getBaseAttr(const ConfigData& config);
  double getAttrValue(double initial, double growth) const;
  void getBaojuAttr(const ConfigData& config);
  void addOneSp(std::int64_t traitId, int level);
  void getAllSpAttr(const ConfigData& config);

  // Earlier design.
  void setEquip(int place, bool on);
  bool hasEquip(int place) const;
  std::vector<int> findSpaceEquip() const;
  bool isEquipFull() const { return equips == 126; }
  void changeSpecial(int pos);
  void upAdvance();
  void upStar();
  void upSkillLevel(int slot) { ++skilllevels[slot]; }
  int getMaxRuneLevel() const { return level / 5 * 5; }
  int getCenterRuneMaxLevel() const;
  bool canUpgradeRune(int place) const;
  bool upBreach();
};

}  // namespace app
