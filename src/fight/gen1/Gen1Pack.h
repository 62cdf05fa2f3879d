#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gen1 {

struct PackTarget {
  int id = 0;
  int camp = 0;
  bool operator==(const PackTarget&) const = default;
};

// One combatant's super-skill state as the battle screen reads it: `type` 0 ready, 1 forbidden,
// 2 not ready (the numbers of CanRelease).
struct SSkillState {
  int type = 0;
  int id = 0;
  int camp = 0;
  bool operator==(const SSkillState&) const = default;
};

// One battle event of the first-generation engine: command, fighter, and a body record named as
// the battle screen reads it (`SubHp`, `BossHp`, ...) with its fields in their fixed order. A
// pack without a body name carries its fields (if any) beside `cmd`, `id` and `camp`.
struct Pack {
  using Value = std::variant<double, bool, std::vector<PackTarget>, std::vector<SSkillState>>;
  int cmd = 0;
  int id = 0;
  int camp = 0;
  std::string body;  // empty: a pack without a body
  std::vector<std::pair<std::string, Value>> fields;

  Pack& Add(std::string name, Value value) {
    fields.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  // The number or flag of a field (1/0 for a flag); 0 when the pack has no such field.
  double Num(const std::string& name) const;
  const std::vector<PackTarget>* Targets(const std::string& name) const;
  const std::vector<SSkillState>* States(const std::string& name) const;
};

// The packs of one battle, step by step (one list per driver step).
class PackQueue {
 public:
  void AddPack(Pack pack) { _current.push_back(std::move(pack)); }
  // Moves the step's packs to the end of the battle's list.
  void NewQueue();
  // NewQueue, then every pack of the battle.
  const std::vector<Pack>& GetFightDatas();
  void ClearAllData();
  // NewQueue, then the JSON array of every pack.
  std::string Dump();

 private:
  std::vector<Pack> _current;
  std::vector<Pack> _all;
};

std::string PackJson(const Pack& pack);

}  // namespace gen1
