#pragma once

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// Rules of traits (st_hero_special rows held at a level) outside battle: their description,
// the attribute they grant and how they change a skill list. A trait id without a row has no
// effect: an empty description, no attribute, no skill change.
class SpecialData {
 public:
  struct SkillEntry {
    std::int64_t id = 0;
    int lv = 0;
    bool operator==(const SkillEntry&) const = default;
  };
  struct TraitEntry {
    std::int64_t id = 0;
    int lv = 0;
    Row cfg;
  };

  explicit SpecialData(const ConfigData& config) : config_(config) {}

  std::string getSpecialDesc(std::int64_t traitId, int level) const;
  std::optional<Attr> getAttr(std::int64_t traitId, int level) const;
  void findSkillSpecial(const std::map<std::int64_t, int>& traits, std::vector<TraitEntry>& added,
                        std::vector<TraitEntry>& replaced) const;
  void getBattleSkill(std::int64_t traitId, int level, std::vector<SkillEntry>& skills) const;

 private:
  const ConfigData& config_;
};

}  // namespace app
