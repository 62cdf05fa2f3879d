#pragma once

#include <array>
#include <map>

namespace fight {

// One row of st_hero_skill, the columns a cast reads.
struct SkillRow {
  int config_id = 0;
  int cool_cd = 0;
  int main_target = 0;
  int hurt_factor = 0;
  std::array<int, 3> buff_id{};      // buff_id1..3
  std::array<int, 3> buff_target{};  // buff_target1..3
  std::array<int, 3> buff_dex{};     // buff_dex1..3, percent
  int stunt_id1 = 0;
  int param1 = 0;
  int stunt_id2 = 0;
  int param2 = 0;
  int skill_class = 0;
  int skill_type = 1;
  int effect_type = 0;
  int release_num = 1;
  int is_lock = 0;
  int condition_arg = 0;
};

// One row of st_buff.
struct BuffRow {
  int config_id = 0;
  int buff_time = 0;
  int overlay = 1;
  int effect = 0;
  int effect_param_1 = 0;
  int effect_param_2 = 0;
  int is_remove = 0;
  int is_clean = 0;
};

// One row of st_hero_special (the display columns stay with the client's own tables).
struct SpecialRow {
  int config_id = 0;
  int special_type = 0;
  int param1 = 0;
  int param2 = 0;
  int param3 = 0;
};

// The static tables a battle reads. The client hands over its configuration, the server its
// own; a missing row is answered with nullptr. The data files are res/data/st_hero_skill.json,
// st_buff.json and st_hero_special.json: each a JSON array of row objects with the column names
// of the structs above (buff_id1..3, buff_target1..3 and buff_dex1..3 as flat columns).
class BattleTables {
 public:
  virtual ~BattleTables() = default;
  virtual const SkillRow* FindSkill(int skill_id) const = 0;
  virtual const BuffRow* FindBuff(int buff_id) const = 0;
  virtual const SpecialRow* FindSpecial(int special_id) const = 0;
};

// Tables held in memory, filled row by row (by a loader or by a test).
class MemoryTables : public BattleTables {
 public:
  void AddSkill(const SkillRow& row) { skills_[row.config_id] = row; }
  void AddBuff(const BuffRow& row) { buffs_[row.config_id] = row; }
  void AddSpecial(const SpecialRow& row) { specials_[row.config_id] = row; }

  const SkillRow* FindSkill(int skill_id) const override { return Find(skills_, skill_id); }
  const BuffRow* FindBuff(int buff_id) const override { return Find(buffs_, buff_id); }
  const SpecialRow* FindSpecial(int special_id) const override { return Find(specials_, special_id); }

  const std::map<int, SkillRow>& Skills() const { return skills_; }
  const std::map<int, BuffRow>& Buffs() const { return buffs_; }
  const std::map<int, SpecialRow>& Specials() const { return specials_; }

 private:
  template <class Row>
  static const Row* Find(const std::map<int, Row>& rows, int id) {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }

  std::map<int, SkillRow> skills_;
  std::map<int, BuffRow> buffs_;
  std::map<int, SpecialRow> specials_;
};

}  // namespace fight
