/*
 * Keeps the two camps of a battle, decides who acts next and judges the outcome after each act.
 * InitRole places the fighters, builds one turn list per camp and lets them enter; Update then
 * picks one fighter, lets it act, rebuilds the result detail and returns whether the battle or the
 * round is over. While that act runs, fighters and skill code report deaths, damage and combos
 * back here, so the checks that follow already see them. InitRoleNext replaces the defenders and
 * rebuilds the lists, while the attackers stay in place.
 */
#include "fight/RoleManager.h"

#include <string>

#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"
#include "fight/FightLog.h"
#include "fight/FightPackManager.h"
#include "fight/HeroController.h"
#include "fight/Random.h"
#include "fight/Round3.h"

namespace fight {

namespace {
constexpr int kCamps[] = {CAMPTYPE::OUR, CAMPTYPE::PEER};
}

RoleManager::RoleManager(BattleController& battle_controller, const BattleTables& tables, FightPackManager& packs,
                         std::pmr::memory_resource* memory)
    : _battle_controller(battle_controller),
      _tables(tables),
      _packs(packs),
      _memory(memory),
      _retired(memory),
      _fight_double_lsit{std::pmr::vector<TurnEntry>(memory), std::pmr::vector<TurnEntry>(memory),
                         std::pmr::vector<TurnEntry>(memory)},
      _notify_queue(memory) {
  for (auto& list : _fight_double_lsit) list.reserve(6);
  _result_detail.our.team.reserve(6);
  _result_detail.peer.team.reserve(6);
}

// Defined here, where HeroController is a complete type; the header only declares it, yet the
// members own fighters.
RoleManager::~RoleManager() = default;

int RoleManager::random(int n) { return _random ? _random->random(n) : 0; }

// ---- building the camps ----

void RoleManager::MakeCamp(const std::vector<HeroRecord>& records, int camp) {
  const int c = Index(camp);
  std::array<bool, 7> taken{};
  for (const HeroRecord& record : records) {
    // The id is dereferenced and used to index arrays of seven right after this, so a bad record
    // has to be stopped here.
    ValidateHeroRecord(record);
    const int pos = *record.id;
    // A second record at a taken position would leave the first fighter's HP in the shared pool
    // and its buffs pointing at a fighter no camp holds: refuse such a lineup.
    if (taken[pos]) {
      throw BattleDataError("two fighters at position " + std::to_string(pos) + " of camp " + std::to_string(camp));
    }
    taken[pos] = true;
    auto fighter = MakeInArena<HeroController>(_memory, *this, record, camp);
    _roles[c][pos] = std::move(fighter);
    _camp_views[c][pos] = _roles[c][pos].get();
  }
  _camp_made[c] = _camp_made[c] || !records.empty();
}

// Mode, forced camp, powers and both camps must be stored before InitDoubleList, which reads them
// to pick the first camp and fill the lists. Fighters enter last, when both camps can be looked
// up.
void RoleManager::InitRole(const std::vector<HeroRecord>& attacker_hero, const std::vector<HeroRecord>& sufferer_hero,
                           int mode, std::optional<double> attacker_power, std::optional<double> defender_power,
                           std::optional<int> force_first) {
  _mode = mode;
  if (force_first && *force_first > 0) _force_first = *force_first;
  MakeCamp(attacker_hero, CAMPTYPE::OUR);
  MakeCamp(sufferer_hero, CAMPTYPE::PEER);
  for (HeroController* fighter : _camp_views[CAMPTYPE::PEER]) {
    if (!fighter) continue;
    // The shared pool is the sum over the defenders before anyone enters: three of them at 1000 of
    // 2000 HP give 3000 of 6000.
    _shared_total_hp += fighter->GetMaxHp();
    _shared_current_hp += fighter->GetCurrentHp();
  }
  // A missing or non-positive power leaves the stored value, 0 at first, so two unset powers tie.
  if (attacker_power && *attacker_power > 0) _power[CAMPTYPE::OUR] = *attacker_power;
  if (defender_power && *defender_power > 0) _power[CAMPTYPE::PEER] = *defender_power;
  InitDoubleList(true);
  EnterAll();
  UpdateResultDetail();
}

void RoleManager::InitRoleNext(const std::vector<HeroRecord>& sufferer_hero, std::optional<int> mode,
                               std::optional<int> force_first) {
  if (force_first && *force_first > 0) _force_first = *force_first;
  if (mode && *mode > 0) _mode = *mode;
  const int peer = CAMPTYPE::PEER;
  for (auto& fighter : _roles[peer]) {
    if (fighter) _retired.push_back(std::move(fighter));
  }
  // MakeCamp writes only the positions named in the new records, so the views are emptied first;
  // otherwise an unused position would still show a fighter of the last wave.
  _camp_views[peer] = {};
  MakeCamp(sufferer_hero, peer);
  InitDoubleList(false);
  EnterAll();
  // Comes after EnterAll, so damage, healing and deaths recorded while fighters enter are wiped
  // together with the last wave's sums.
  ResetResults();
  UpdateResultDetail();
  _combo_data = {};
}

// Lists the living fighters by ascending position and puts both cursors at the start. An attacker
// that died in an earlier wave gets no entry, so it is neither counted nor visited in this one.
void RoleManager::InitDoubleList(bool first) {
  _role_alive = {};
  for (auto& list : _fight_double_lsit) list.clear();
  _current_camp_index = GetFirstStepCamp();
  _current_camp_index_table = {};
  for (int camp : kCamps) {
    for (HeroController* fighter : _camp_views[camp]) {
      if (!fighter || fighter->IsDead()) continue;
      if (!first) fighter->Refresh();
      _role_alive[camp] += 1;
      // The entry's id later indexes _roles, so it has to be the fighter's position; hero_id holds
      // the config id that GetIDByHeroID searches for.
      _fight_double_lsit[camp].push_back({fighter->GetId(), camp, fighter->GetConfigId(), false});
    }
  }
}

void RoleManager::EnterAll() {
  for (int camp : kCamps) {
    for (HeroController* fighter : _camp_views[camp]) {
      // Death is tested just before each call, so a fighter killed by an earlier OnEnter does not
      // enter.
      if (fighter && !fighter->IsDead()) fighter->OnEnter();
    }
  }
}

// A forced value of 2 starts PEER, any other positive one OUR. Unforced, MODE1 starts the higher
// power and a tie goes to OUR: 900 against 1000 starts PEER.
int RoleManager::GetFirstStepCamp() const {
  if (_force_first == 2) return CAMPTYPE::PEER;
  if (_force_first > 0) return CAMPTYPE::OUR;
  if (_mode == FIGHTMODE::MODE1) {
    return _power[CAMPTYPE::OUR] >= _power[CAMPTYPE::PEER] ? CAMPTYPE::OUR : CAMPTYPE::PEER;
  }
  return CAMPTYPE::OUR;
}

// ---- one step ----

int RoleManager::Update(int /*scene*/, int step) {
  _step = step;
  if (HeroController* actor = GetFightNext()) {
    actor->Update();
    FIGHT_DEBUG("RoleManager:Update id:%d, camp:%d", actor->GetId(), actor->GetCamp());
  }
  UpdateResultDetail();
  // The share is rounded to three decimals, so a pool with 4 of 10000 left (0.0004) already reads
  // 0 and the defenders fall together.
  if (IsSharedPoolMode(_mode) && GetSharedHPPercent() <= 0) {
    CampAllDie(CAMPTYPE::PEER);
    return FIGHTRESULT::WIN;
  }
  // OUR is tested first, so an act that leaves both camps without a living fighter counts as LOSE.
  if (GetAliveCount(CAMPTYPE::OUR) <= 0) return FIGHTRESULT::LOSE;
  if (GetAliveCount(CAMPTYPE::PEER) <= 0) return FIGHTRESULT::WIN;
  const bool our_done = _current_camp_index_table[CAMPTYPE::OUR] >= _fight_double_lsit[CAMPTYPE::OUR].size();
  const bool peer_done = _current_camp_index_table[CAMPTYPE::PEER] >= _fight_double_lsit[CAMPTYPE::PEER].size();
  if (our_done && peer_done) {
    FIGHT_DEBUG("==================================== Check Round Over, role alive: %d, %d "
                    "====================================",
                    GetAliveCount(CAMPTYPE::OUR), GetAliveCount(CAMPTYPE::PEER));
    // The lists are kept for the next round and only the cursors go back; dead entries remain and
    // are passed over by NextLivingEntry.
    for (int camp : kCamps) {
      if (!_fight_double_lsit[camp].empty()) _current_camp_index_table[camp] = 0;
    }
    _current_camp_index = GetFirstStepCamp();
    return FIGHTRESULT::ROUND_OVER;
  }
  return FIGHTRESULT::PASS;
}

// Advances the camp's cursor to its next living fighter and hands the following turn to the
// opponent. Dead entries passed on the way get their UpdateOnDie instead of an act. With nobody
// left it returns nullptr and leaves the turn as it was.
HeroController* RoleManager::NextLivingEntry(int camp) {
  auto& list = _fight_double_lsit[camp];
  auto& cursor = _current_camp_index_table[camp];
  while (cursor < list.size()) {
    const TurnEntry& entry = list[cursor];
    HeroController* fighter = _roles[camp][entry.id].get();
    cursor += 1;
    if (!entry.is_dead) {
      _current_camp_index = GetOpponentCamp(camp);
      return fighter;
    }
    fighter->UpdateOnDie();
  }
  return nullptr;
}

// Camps alternate act by act until one has nobody left this round, then the other goes on alone.
// With three fighters in OUR, one in PEER and OUR starting, the acts run OUR, PEER, OUR, OUR.
HeroController* RoleManager::GetFightNext() {
  const int a = _current_camp_index;
  if (HeroController* fighter = NextLivingEntry(a)) return fighter;
  const int b = GetOpponentCamp(a);
  _current_camp_index = b;
  if (_current_camp_index_table[b] >= _fight_double_lsit[b].size()) return nullptr;
  if (HeroController* fighter = NextLivingEntry(b)) return fighter;
  _current_camp_index = a;
  return nullptr;
}

// ---- reports ----

void RoleManager::HeroDie(int id, int camp) {
  FIGHT_DEBUG("Hero Die, camp:%d, id:%d", camp, id);
  for (TurnEntry& entry : _fight_double_lsit[Index(camp)]) {
    if (entry.id != id) continue;
    // The entry is flagged, not erased, because erasing would shift the entries under the running
    // cursor. Expects one report per death, as each call lowers the living count.
    entry.is_dead = true;
    _role_alive[Index(camp)] -= 1;
    Result(camp).dead_count += 1;
    return;
  }
}

void RoleManager::RecordDamage(int camp, double damage) { Result(camp).damage += damage; }

void RoleManager::RecordHeal(int camp, double heal) { Result(camp).heal += heal; }

void RoleManager::SubSharedHP(double damage) {
  _shared_current_hp = _shared_current_hp - damage;
  if (_shared_current_hp < 0) _shared_current_hp = 0;
}

// A hit by one camp ends the other's combo. Both camps are counted, but packs go out only for OUR:
// three hits of 100 end with Combo(3, 300).
void RoleManager::CampCombo(int camp, double current_damage) {
  ClearCampCombo(GetOpponentCamp(camp));
  ComboCount& count = _combo_data[Index(camp)];
  count.combo += 1;
  count.total_damage += current_damage;
  if (camp == CAMPTYPE::OUR) {
    FIGHT_DEBUG("Combo, camp:%d, combo:%d, total_damage:%d", camp, count.combo,
                    FightLog::Int(count.total_damage));
    _packs.Combo(count.combo, count.total_damage);
  }
}

void RoleManager::ClearCampCombo(int camp) {
  ComboCount& count = _combo_data[Index(camp)];
  const int before = count.combo;
  count = {};
  // A pack is sent only if a combo was running, so repeated clears add none.
  if (camp == CAMPTYPE::OUR && before > 0) {
    FIGHT_DEBUG("Clear Combo, camp:%d", camp);
    _packs.Combo(0, 0);
  }
}

void RoleManager::CampAllDie(int camp) {
  for (HeroController* fighter : _camp_views[Index(camp)]) {
    if (fighter && !fighter->IsDead()) fighter->Die();
  }
}

void RoleManager::RegisterNotify(std::string_view notify_str, HeroController* role, NotifyFn fn) {
  if (!role) return;
  auto it = _notify_queue.find(notify_str);
  if (it == _notify_queue.end()) it = _notify_queue.emplace(std::pmr::string(notify_str, _memory), Registrations(_memory)).first;
  // try_emplace keeps an existing entry: a second registration under the same name, camp and id is
  // ignored until the first is removed.
  it->second.try_emplace({role->GetCamp(), role->GetId()}, Registration{role, std::move(fn)});
}

void RoleManager::UnRegisterNotify(std::string_view notify_str, HeroController* role) {
  if (!role) return;
  auto it = _notify_queue.find(notify_str);
  if (it != _notify_queue.end()) it->second.erase({role->GetCamp(), role->GetId()});
}

void RoleManager::TriggerNotify(std::string_view notify_str, HeroController* actor) {
  auto it = _notify_queue.find(notify_str);
  if (it == _notify_queue.end()) return;
  // Map iterators survive insertion, so a callback may register others meanwhile; it must not
  // erase the entry being run.
  for (auto& [key, registration] : it->second) {
    if (registration.role && registration.fn) registration.fn(*registration.role, actor);
  }
}

// ---- queries ----

const RoleManager::Camp& RoleManager::GetRoles(int camp) const { return _camp_views[Index(camp)]; }

HeroController* RoleManager::GetRole(int camp, int pos) const {
  if (pos < 1 || pos > 6) return nullptr;
  return _camp_views[Index(camp)][pos];
}

int RoleManager::GetOpponentCamp(int camp) { return camp == CAMPTYPE::OUR ? CAMPTYPE::PEER : CAMPTYPE::OUR; }

int RoleManager::GetAliveCount(int camp) const { return _role_alive[Index(camp)]; }

bool RoleManager::IsHeroAlive(int hero_id, int camp) const { return GetIDByHeroID(hero_id, camp) != 0; }

// Returns the position of the first living fighter with this config id; 0 can mean none because
// positions start at 1.
int RoleManager::GetIDByHeroID(int hero_id, int camp) const {
  for (const TurnEntry& entry : _fight_double_lsit[Index(camp)]) {
    if (!entry.is_dead && entry.hero_id == hero_id) return entry.id;
  }
  return 0;
}

double RoleManager::GetSharedHPPercent() const {
  // Avoids dividing by zero; a pool without HP reads as used up.
  if (_shared_total_hp == 0) return 0;
  return Round3(_shared_current_hp / _shared_total_hp);
}

// ---- result detail ----

void RoleManager::ResetResults() {
  for (CampResult* result : {&_result_detail.our, &_result_detail.peer}) {
    result->damage = 0;
    result->heal = 0;
    result->hp_percent = 1;
    result->dead_count = 0;
    result->team.clear();
  }
}

void RoleManager::UpdateResultDetail() {
  for (int camp : kCamps) {
    if (!_camp_made[camp]) continue;
    CampResult& result = Result(camp);
    result.team.clear();
    double current_total = 0;
    double max_total = 0;
    for (HeroController* fighter : _camp_views[camp]) {
      if (!fighter) continue;
      const double max_hp = fighter->GetMaxHp();
      // The dead still count towards the maximum but are not listed in the team: one dead and one
      // at 500, both with 1000 maximum, give 500 / 2000 = 0.25.
      max_total += max_hp;
      if (fighter->IsDead()) continue;
      const double current_hp = fighter->GetCurrentHp();
      current_total += current_hp;
      result.team.push_back({fighter->GetId(), current_hp, max_hp, fighter->GetAnger()});
    }
    // A camp nobody touched this step keeps its sums: its share stands without rounding again.
    HpShare& share = _hp_shares[camp];
    if (current_total != share.current_total || max_total != share.max_total || !share.known) {
      share = {current_total, max_total, max_total == 0 ? 0 : Round3(current_total / max_total), true};
    }
    result.hp_percent = share.percent;
  }
  // Has to follow the loop, since it overwrites the share just worked out from the defenders' own
  // HP.
  if (IsSharedPoolMode(_mode)) _result_detail.peer.hp_percent = GetSharedHPPercent();
}

}  // namespace fight
