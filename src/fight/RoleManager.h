#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fight/BattleArena.h"
#include "fight/HeroRecord.h"
#include "fight/ResultDetail.h"

namespace fight {

class BattleController;
class BattleTables;
class FightPackManager;
class HeroController;
class Random;

// The camps of a battle and the turn order: who acts next, when a round is over and when the
// battle is decided. It also keeps the result detail, the combo counters, the shared defender
// HP pool of the pool modes and the notifications through which traits react to other acts.
//
// Fixed orders (part of the contract with the server): camps OUR then PEER; within a camp,
// fighters are made in input-list order and walked by ascending position; notifications are
// called in ascending (camp, position) order of the registered fighter.
class RoleManager {
 public:
  using Camp = std::array<HeroController*, 7>;  // by position 1 to 6; [0] unused, nullptr = none
  using NotifyFn = std::function<void(HeroController& self, HeroController* actor)>;

  // Fighters, buffs and their lists are placed in `memory`, which must outlive the manager.
  RoleManager(BattleController& battle_controller, const BattleTables& tables, FightPackManager& packs,
              std::pmr::memory_resource* memory);
  ~RoleManager();

  void SetRandom(Random* random) { _random = random; }
  void InitRole(const std::vector<HeroRecord>& attacker_hero, const std::vector<HeroRecord>& sufferer_hero, int mode,
                std::optional<double> attacker_power, std::optional<double> defender_power,
                std::optional<int> force_first);
  void InitRoleNext(const std::vector<HeroRecord>& sufferer_hero, std::optional<int> mode,
                    std::optional<int> force_first);
  int Update(int scene, int step);

  // Reports from fighters and the skill code.
  void HeroDie(int id, int camp);
  void RecordDamage(int camp, double damage);
  void RecordHeal(int camp, double heal);
  void SubSharedHP(double damage);
  void CampCombo(int camp, double current_damage);
  void ClearCampCombo(int camp);
  void CampAllDie(int camp);
  void RegisterNotify(std::string_view notify_str, HeroController* role, NotifyFn fn);
  void UnRegisterNotify(std::string_view notify_str, HeroController* role);
  void TriggerNotify(std::string_view notify_str, HeroController* actor);

  // Queries.
  int random(int n);  // the battle's next draw; 0 before a battle was set up
  FightPackManager& Packs() { return _packs; }
  std::pmr::memory_resource* Memory() const { return _memory; }
  const BattleTables& Tables() const { return _tables; }
  BattleController& GetBattleController() { return _battle_controller; }
  const Camp& GetRoles(int camp) const;
  const Camp& GetOpponentRoles(int camp) const { return GetRoles(GetOpponentCamp(camp)); }
  HeroController* GetRole(int camp, int pos) const;
  static int GetOpponentCamp(int camp);
  int GetAliveCount(int camp) const;
  bool IsHeroAlive(int hero_id, int camp) const;
  int GetIDByHeroID(int hero_id, int camp) const;  // 0 when none
  int GetStep() const { return _step; }
  int GetMode() const { return _mode; }
  int GetFirstStepCamp() const;
  const ResultDetail& GetResultDetail() const { return _result_detail; }
  double GetSharedHPPercent() const;
  double GetCampDamage(int camp) const { return Result(camp).damage; }
  double GetCampHeal(int camp) const { return Result(camp).heal; }
  int GetCombo(int camp) const { return _combo_data[Index(camp)].combo; }
  double GetComboDamage(int camp) const { return _combo_data[Index(camp)].total_damage; }

 private:
  struct TurnEntry {
    int id = 0;
    int camp = 0;
    int hero_id = 0;
    bool is_dead = false;
  };
  struct ComboCount {
    int combo = 0;
    double total_damage = 0;
  };
  // A camp's HP sums at the last result update and the share they gave.
  struct HpShare {
    double current_total = 0;
    double max_total = 0;
    double percent = 0;
    bool known = false;
  };
  struct Registration {
    HeroController* role = nullptr;
    NotifyFn fn;
  };

  static int Index(int camp) { return camp == 1 || camp == 2 ? camp : 0; }
  CampResult& Result(int camp) { return Index(camp) == 2 ? _result_detail.peer : _result_detail.our; }
  const CampResult& Result(int camp) const { return Index(camp) == 2 ? _result_detail.peer : _result_detail.our; }
  void MakeCamp(const std::vector<HeroRecord>& records, int camp);
  void InitDoubleList(bool first);
  void EnterAll();
  HeroController* GetFightNext();
  HeroController* NextLivingEntry(int camp);
  void UpdateResultDetail();
  void ResetResults();

  BattleController& _battle_controller;
  const BattleTables& _tables;
  FightPackManager& _packs;
  std::pmr::memory_resource* _memory;
  Random* _random = nullptr;
  int _mode = 0;
  int _force_first = 0;
  std::array<std::array<ArenaPtr<HeroController>, 7>, 3> _roles;
  std::array<Camp, 3> _camp_views{};
  std::array<bool, 3> _camp_made{};
  // Fighters of earlier waves stay alive here: buffs they cast and notifications they
  // registered still point at them.
  std::pmr::vector<ArenaPtr<HeroController>> _retired;
  std::array<int, 3> _role_alive{};
  int _current_camp_index = 1;
  std::array<size_t, 3> _current_camp_index_table{};
  std::array<std::pmr::vector<TurnEntry>, 3> _fight_double_lsit;
  ResultDetail _result_detail;
  std::array<HpShare, 3> _hp_shares{};
  std::array<double, 3> _power{};
  std::array<ComboCount, 3> _combo_data{};
  double _shared_total_hp = 0;
  double _shared_current_hp = 0;
  int _step = 0;
  using Registrations = std::pmr::map<std::pair<int, int>, Registration>;
  std::pmr::map<std::pmr::string, Registrations, std::less<>> _notify_queue;
};

}  // namespace fight
