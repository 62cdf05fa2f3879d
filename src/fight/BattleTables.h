#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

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

// Tables held in memory, filled row by row (by a loader or by a test). Rows keep their place in
// memory when others are added. A battle looks rows up on every cast and buff, so beside the
// rows each table keeps an open-addressed hash of their ids: a lookup is one or two probes of
// one array, with no tree nodes to chase and no branches to guess wrong.
class MemoryTables : public BattleTables {
 public:
  void AddSkill(const SkillRow& row) { skills_.Add(row); }
  void AddBuff(const BuffRow& row) { buffs_.Add(row); }
  void AddSpecial(const SpecialRow& row) { specials_.Add(row); }

  const SkillRow* FindSkill(int skill_id) const override { return skills_.Find(skill_id); }
  const BuffRow* FindBuff(int buff_id) const override { return buffs_.Find(buff_id); }
  const SpecialRow* FindSpecial(int special_id) const override { return specials_.Find(special_id); }

  const std::map<int, SkillRow>& Skills() const { return skills_.All(); }
  const std::map<int, BuffRow>& Buffs() const { return buffs_.All(); }
  const std::map<int, SpecialRow>& Specials() const { return specials_.All(); }

 private:
  // The rows by id; a row added again under its id replaces the earlier one.
  template <class Row>
  class IdTable {
   public:
    IdTable() = default;
    // A copy files the pointers of its own rows.
    IdTable(const IdTable& other) : _rows(other._rows) { Refile(); }
    IdTable& operator=(const IdTable& other) {
      if (this != &other) {
        _rows = other._rows;
        Refile();
      }
      return *this;
    }
    IdTable(IdTable&&) noexcept = default;  // the nodes move with the map
    IdTable& operator=(IdTable&&) noexcept = default;

    void Add(const Row& row) {
      auto [it, fresh] = _rows.insert_or_assign(row.config_id, row);
      if (!fresh) return;  // the node, and so the pointer filed for it, stays
      if (2 * _rows.size() > _slots.size()) {
        Refile();  // at most half full
      } else {
        File(it->first, &it->second);
      }
    }
    const Row* Find(int id) const {
      if (_slots.empty()) return nullptr;
      for (std::size_t i = Home(id);; i = (i + 1) & (_slots.size() - 1)) {
        const Slot& slot = _slots[i];
        if (!slot.row || slot.id == id) return slot.row;
      }
    }
    const std::map<int, Row>& All() const { return _rows; }

   private:
    struct Slot {
      int id = 0;
      const Row* row = nullptr;  // null: a free slot, which ends a probe
    };
    std::size_t Home(int id) const {
      return static_cast<std::uint32_t>(static_cast<std::uint32_t>(id) * 0x9E3779B1u) >> _shift;
    }
    void File(int id, const Row* row) {
      std::size_t i = Home(id);
      while (_slots[i].row) i = (i + 1) & (_slots.size() - 1);
      _slots[i] = {id, row};
    }
    void Refile() {
      std::size_t size = 16;
      while (size < 2 * _rows.size()) size *= 2;
      _shift = 32 - std::countr_zero(size);
      _slots.assign(size, Slot{});
      for (const auto& [id, row] : _rows) File(id, &row);
    }

    std::map<int, Row> _rows;
    std::vector<Slot> _slots;  // a power of two of them, at most half in use
    int _shift = 32;
  };

  IdTable<SkillRow> skills_;
  IdTable<BuffRow> buffs_;
  IdTable<SpecialRow> specials_;
};

}  // namespace fight
