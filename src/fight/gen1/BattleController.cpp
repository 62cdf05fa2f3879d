/*
 * Drives a battle between two camps, one act per Update, and collects packs, statistics and a
 * trace on the way. Update calls Play, which runs pending super-skill orders, builds a turn list
 * sorted by agility when the old one is used up, and lets the next able fighter act. The last act
 * of a round also closes it, after which Update raises the round and checks the round limits.
 * InitBattle must come first, since it seeds the random sequence and builds both sides;
 * InitNextBattle then swaps in a new opposing side and keeps ours, the round and the statistics.
 */
#include "fight/gen1/BattleController.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "fight/BattleDataError.h"
#include "fight/JsonWriter.h"

namespace gen1 {

BattleController::BattleController(Tables tables) : damage_calc(*this), _tables(std::move(tables)) {
  _tables.Validate();
}

BattleController::~BattleController() = default;

// Sorts pointers, not the records, so the caller's list stays as it was. The resulting id order
// matters later: it settles ties in agility and in the Lowest and Highest searches.
BattleController::Side BattleController::BuildSide(const std::vector<HeroRecord>& records,
                                                   const std::optional<MasterRecord>& master, int camp) {
  const char* which = camp == CAMPTYPE::OUR ? "attacker" : "defender";
  ValidateSide(records, which);
  Side side;
  std::vector<const HeroRecord*> ordered;
  for (const HeroRecord& record : records) ordered.push_back(&record);
  std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (const HeroRecord* record : ordered) side.heroes.push_back(std::make_unique<Hero>(*record, camp, *this));
  if (master) {
    ValidateMaster(*master, which);
    side.master = std::make_unique<Master>(*master, *this, camp);
  }
  return side;
}

// Applies the auras registered while the camp's heroes were built, then fires their start skills,
// which therefore run on heroes that already have the auras.
void BattleController::EnterWave(int camp) {
  Side& side = SideOf(camp);
  for (auto& [skill, aura_camp] : _auras) {
    if (aura_camp != camp) continue;
    for (auto& hero : side.heroes) {
      skill->RunAura(*hero);
      Pack pack{FIGHTCMD::AURASKILL, hero->GetId(), camp, "Aura", {}};
      pack.Add("aura_id", static_cast<double>(skill->GetId()));
      SetFightData(std::move(pack));
    }
  }
  // Used auras are dropped, so a later wave does not apply ours a second time.
  _auras.erase(std::remove_if(_auras.begin(), _auras.end(), [camp](const auto& aura) { return aura.second == camp; }),
               _auras.end());
  for (auto& hero : side.heroes) hero->aisystem.StartEvent();
}

void BattleController::InitBattle(const std::vector<HeroRecord>& attacker_hero,
                                  const std::optional<MasterRecord>& attacker_master,
                                  const std::vector<HeroRecord>& sufferer_hero,
                                  const std::optional<MasterRecord>& sufferer_master, int type, double seed,
                                  int mode) {
  _random.emplace(seed);
  _mode = mode;
  _type = type;
  _scene = 1;
  _round = 1;
  _step = 1;
  _packs.ClearAllData();
  _turns.clear();
  _next_turn = 0;
  // Cleared before BuildSide, because building the heroes fills this list again with their auras.
  _auras.clear();
  // The keys are addresses of fighters, and a new fighter may get the address of an old one, so
  // stale counts must go.
  _hit_counts.clear();
  _stats.clear();
  _removed.clear();
  _left.clear();
  _wave_round = 1;
  _wave_recovered = false;
  _shown_states.clear();
  _orders.clear();
  _verify.clear();
  _released.clear();
  _log.clear();
  _our = Side{};
  _peer = Side{};
  _retired.clear();
  _our = BuildSide(attacker_hero, attacker_master, CAMPTYPE::OUR);
  _peer = BuildSide(sufferer_hero, sufferer_master, CAMPTYPE::PEER);
  // Both sides are built before either enters, so start skills of our camp find their opponents in
  // place.
  EnterWave(CAMPTYPE::OUR);
  EnterWave(CAMPTYPE::PEER);
}

void BattleController::InitNextBattle(const std::vector<HeroRecord>& sufferer_hero,
                                      const std::optional<MasterRecord>& sufferer_master, int mode) {
  (void)mode;  // the mode of the first wave holds for the whole battle
  // Built before anything else changes: if building throws, the scene number and the current
  // opponents are still as they were.
  Side next = BuildSide(sufferer_hero, sufferer_master, CAMPTYPE::PEER);
  _scene += 1;
  // The old side is kept alive, not destroyed, so addresses still held, such as the keys of
  // _hit_counts, stay valid and cannot be reused by a new hero.
  _retired.push_back(std::move(_peer));
  _peer = std::move(next);
  // The new wave may use the same ids, and a leftover entry would take its hero off the field at
  // once.
  std::erase_if(_removed, [](const auto& entry) { return entry.first == CAMPTYPE::PEER; });
  std::erase_if(_left, [](const auto& entry) { return entry.first == CAMPTYPE::PEER; });
  _turns.clear();
  _next_turn = 0;
  // _round runs on across waves, so the first round of this wave is noted for LeaveField.
  _wave_round = _round;
  _wave_recovered = false;
  for (const auto& hero : _peer.heroes) {
    SetFightData(Pack{FIGHTCMD::DEBUTHERO, hero->GetId(), CAMPTYPE::PEER, "", {}});
  }
  EnterWave(CAMPTYPE::PEER);
}

int BattleController::Update() {
  _packs.NewQueue();
  Trace("ROUND " + std::to_string(_round) + ", STEP " + std::to_string(_step));
  int result = Play();
  // Raised after Play, so a release is recorded with the step in which it ran.
  _step += 1;
  // ROUND_OVER stays internal; callers see PASS and go on.
  if (result == FIGHTRESULT::ROUND_OVER) {
    _round += 1;
    result = FIGHTRESULT::PASS;
  }
  ReportSSkillStates();
  if (_round > 10 && _mode == FIGHTMODE::MODE4) return FIGHTRESULT::LOSE;
  if (_round > 5 && _mode == FIGHTMODE::MODE5) return FIGHTRESULT::LOSE;
  // Just a finished round raises _round, so a win during round 20 leaves it at 20 and is returned
  // as WIN, while a round 20 that ends undecided gives TIMEOUT.
  if (_round > 20) return FIGHTRESULT::TIMEOUT;
  if (result == FIGHTRESULT::WIN) Recover();
  return result;
}

// Heals our living heroes once per wave; the flag guards against a further Update after the win.
void BattleController::Recover() {
  if (_wave_recovered) return;
  _wave_recovered = true;
  for (auto& hero : _our.heroes) {
    double recovery = hero->GetRecove();
    if (hero->IsDeath() || !OnField(*hero) || recovery <= 0) continue;
    // The share is a percentage, recovery divided by level and capped at 100. With recovery 500,
    // level 10 and base HP 1190 it is 50, so up to 595 HP come back, or less if less is missing. A
    // level of 0 gives the full 100 and avoids the division.
    double share = hero->GetLevel() > 0 ? std::min(recovery / hero->GetLevel(), 100.0) : 100.0;
    double amount = std::min(std::ceil(hero->GetBaseHp() * share / 100), hero->GetBaseHp() - hero->GetHp());
    if (amount > 0) hero->AddHp(amount, {SKILL_OR_BUFF::SPECIAL, 0, std::nullopt});
  }
}

void BattleController::LeaveField() {
  // Counts from 1 within the wave: a wave that began in round 4 is in its third round when _round
  // is 6.
  int wave_round = _round - _wave_round + 1;
  for (int camp : {CAMPTYPE::OUR, CAMPTYPE::PEER}) {
    for (const auto& hero : SideOf(camp).heroes) {
      const auto& exeunt = hero->GetExeunt();
      if (!exeunt || hero->IsDeath() || !OnField(*hero)) continue;
      // A hero leaves in the scene named by its record, once the wave has reached round debut or a
      // later one.
      if (exeunt->scene != _scene || wave_round < exeunt->debut) continue;
      _left.push_back({camp, hero->GetId()});
      RemoveHero(hero->GetId(), camp);
      SetFightData(Pack{FIGHTCMD::EXEUNT, hero->GetId(), camp, "", {}});
    }
  }
}

bool BattleController::HasLeft(int id, int camp) const {
  return std::find(_left.begin(), _left.end(), std::pair{camp, id}) != _left.end();
}

// Sends the super-skill states of our camp just when they differ from the last ones sent. It uses
// SSkillState, because CanReleaseSSkill could use up a seal merely by being asked.
void BattleController::ReportSSkillStates() {
  std::vector<SSkillState> states;
  for (const auto& hero : _our.heroes) {
    if (!OnField(*hero)) continue;
    states.push_back({static_cast<int>(hero->aisystem.SSkillState()), hero->GetId(), CAMPTYPE::OUR});
  }
  if (const Master* master = _our.master.get(); master && master->aisystem->HasSSkill()) {
    CanRelease state = CanRelease::DISSATISFY;
    if (master->CanReleaseSSkill()) state = master->StepsLeft() > 0 ? CanRelease::FORBIDDEN : CanRelease::CAN;
    // The master is reported under id 0, the position by which RunOrders also knows it.
    states.push_back({static_cast<int>(state), 0, CAMPTYPE::OUR});
  }
  if (states == _shown_states) return;
  // Copied before the list is moved into the pack, as the next call compares against it.
  _shown_states = states;
  Pack pack{FIGHTCMD::CANRELEASESSKILL, 0, CAMPTYPE::OUR, "", {}};
  pack.Add("CanReleaseSSKill", std::move(states));
  SetFightData(std::move(pack));
}

void BattleController::ReSetHitCount(const Combatant& who) {
  // Creates a zero entry for a fighter without one, so the break pack goes out just when a count
  // was running.
  int& count = _hit_counts[&who];
  if (count > 0) SetFightData(Pack{FIGHTCMD::HITCOUNTBREAK, who.BuffPackId(), who.GetCamp(), "", {}});
  count = 0;
}

void BattleController::ReportPerk(const Combatant& who, const Skill& skill) {
  Pack pack{FIGHTCMD::PERKSSKILL, who.BuffPackId(), who.GetCamp(), "PerksSkill", {}};
  pack.Add("skill_id", static_cast<double>(skill.GetId()));
  SetFightData(std::move(pack));
}

// A master has no death of its own here: it counts as living while its linked hero lives, and
// without a link it does not.
bool BattleController::Living(const Combatant* who) const {
  if (who->IsMaster()) {
    const Combatant* link = who->GetLinkHero();
    return link != nullptr && !link->IsDeath();
  }
  return !who->IsDeath();
}

// Heroes off the field count as dead, and the master is not considered. An empty side gives true
// as well.
bool BattleController::AllDead(int camp) const {
  const Side& side = SideOf(camp);
  return std::all_of(side.heroes.begin(), side.heroes.end(),
                     [this](const auto& hero) { return hero->IsDeath() || !OnField(*hero); });
}

// Takes the agility of this moment, so later changes do not reorder the round.
void BattleController::BuildRound() {
  _turns.clear();
  _next_turn = 0;
  auto add = [this](bool second) {
    for (int camp : {CAMPTYPE::OUR, CAMPTYPE::PEER}) {
      const Side& side = SideOf(camp);
      for (const auto& hero : side.heroes) {
        if (!hero->IsDeath() && OnField(*hero) && (!second || hero->IsSecoundAction() != 0)) {
          // The second act of a hero is queued at half agility: with 120 it acts at 120 and again
          // at 60, after an opponent with 80.
          _turns.push_back({hero.get(), second ? hero->GetAjility() / 2 : hero->GetAjility()});
        }
      }
      if (side.master && Living(side.master.get()) && (!second || side.master->IsSecoundAction() != 0)) {
        double agility = side.master->GetAjility();
        _turns.push_back({side.master.get(), second ? agility / 2 : agility});
      }
    }
  };
  add(false);
  add(true);
  // Stable, so equal agility keeps the order of adding: first acts before second ones, our camp
  // before the other, heroes by id before their master.
  std::stable_sort(_turns.begin(), _turns.end(), [](const Act& a, const Act& b) { return a.agility > b.agility; });
}

void BattleController::RunOrders() {
  std::vector<SSkillRelease> due;
  // Taken out first, so an order that arrives while these run waits for the next step instead of
  // changing the list being walked. An order that cannot be carried out is dropped.
  due.swap(_orders);
  for (const SSkillRelease& recorded : _verify) {
    // Recorded releases are replayed at exactly the scene and step they carry.
    if (recorded.scene == _scene && recorded.step == _step) due.push_back(recorded);
  }
  for (const SSkillRelease& order : due) {
    if (order.camp != CAMPTYPE::OUR && order.camp != CAMPTYPE::PEER) continue;
    Side& side = SideOf(order.camp);
    bool released = false;
    // Position 0 means the master; the master's own id works too, unless a hero on the field has
    // that id.
    if (order.pos == 0 || (side.master && order.pos == side.master->GetId() && !FindUnit(order.camp, order.pos))) {
      if (side.master && side.master->CanReleaseSSkill()) {
        side.master->RunAI(true);
        released = true;
      }
    } else if (Combatant* hero = FindUnit(order.camp, order.pos)) {
      // FindUnit returns heroes alone, so the cast holds.
      auto* as_hero = static_cast<Hero*>(hero);
      if (as_hero->aisystem.CanReleaseSSkill() == CanRelease::CAN) {
        hero->RunAI(true);
        released = true;
      }
    }
    if (released) _released.push_back({_scene, order.pos, order.camp, _step});
  }
}

Combatant* BattleController::FindUnit(int camp, int pos) const {
  for (const auto& hero : SideOf(camp).heroes) {
    // Returns null for a hero that is off the field, as for an unknown position.
    if (hero->GetId() == pos) return OnField(*hero) ? hero.get() : nullptr;
  }
  return nullptr;
}

// The opposing camp is tested first at each check, so if both camps are down the result is WIN.
int BattleController::Play() {
  RunOrders();
  if (AllDead(CAMPTYPE::PEER)) return FIGHTRESULT::WIN;
  if (AllDead(CAMPTYPE::OUR)) return FIGHTRESULT::LOSE;
  if (_next_turn >= _turns.size()) {
    // Heroes leave between rounds, before the new turn list is built, and their leaving can decide
    // the battle, hence the two checks that follow.
    LeaveField();
    if (AllDead(CAMPTYPE::PEER)) return FIGHTRESULT::WIN;
    if (AllDead(CAMPTYPE::OUR)) return FIGHTRESULT::LOSE;
    BuildRound();
  }
  // Passes over queued fighters that have died or cannot run since the list was built.
  auto skip_idle = [this] {
    while (_next_turn < _turns.size() && !(Living(_turns[_next_turn].who) && _turns[_next_turn].who->CanRunAI())) {
      ++_next_turn;
    }
  };
  skip_idle();
  // If nobody can act, this is skipped and the round still ends below, so the battle does not get
  // stuck.
  if (_next_turn < _turns.size()) {
    Combatant* actor = _turns[_next_turn++].who;
    if (actor->IsMaster()) {
      auto* master = static_cast<Master*>(actor);
      // In other fight types our master waits for an order through RunOrders and takes its plain
      // turn here.
      bool on_its_own = _type == FIGHTTYPE::AUTO || _type == FIGHTTYPE::PVP || master->GetCamp() == CAMPTYPE::PEER;
      if (on_its_own && master->CanReleaseSSkill()) {
        master->RunAI(true);
        _released.push_back({_scene, 0, master->GetCamp(), _step});
      } else {
        master->RunAI(false);
      }
    } else {
      actor->RunAI(false);
    }
  }
  if (AllDead(CAMPTYPE::PEER)) return FIGHTRESULT::WIN;
  if (AllDead(CAMPTYPE::OUR)) return FIGHTRESULT::LOSE;
  // Looking ahead now reports the end of the round in the same step as its last act, with no empty
  // step after it.
  skip_idle();
  if (_next_turn >= _turns.size()) {
    EndRound();
    return FIGHTRESULT::ROUND_OVER;
  }
  return FIGHTRESULT::PASS;
}

// Cooldowns of dead heroes stand still, while those of the master go down in any case. The emptied
// list makes the next Play build a new round.
void BattleController::EndRound() {
  for (int camp : {CAMPTYPE::OUR, CAMPTYPE::PEER}) {
    Side& side = SideOf(camp);
    for (auto& hero : side.heroes) {
      if (!hero->IsDeath()) hero->aisystem.SubSkillCoolCD();
    }
    if (side.master) side.master->aisystem->SubSkillCoolCD();
  }
  _turns.clear();
  _next_turn = 0;
}

// Before InitBattle there is no sequence, and the answer is 0.
int BattleController::random(int n) { return _random ? _random->random(n) : 0; }

// Amounts without a camp or an id are ignored. Kind 1 adds to hurt, 2 to cure and 3 to bear.
void BattleController::StatNum(std::optional<int> camp, double amount, int kind, std::optional<int> id) {
  if (!camp || !id) return;
  StatEntry& entry = _stats[{*camp, *id}];
  if (kind == 1) entry.hurt += amount;
  if (kind == 2) entry.cure += amount;
  if (kind == 3) entry.bear += amount;
}

Combatant* BattleController::GetOurBoss(int camp) const {
  for (const auto& hero : SideOf(camp).heroes) {
    if (hero->IsBoss()) return hero.get();
  }
  return nullptr;
}

void BattleController::RemoveHero(int id, int camp) {
  if (std::find(_removed.begin(), _removed.end(), std::pair{camp, id}) == _removed.end()) _removed.push_back({camp, id});
}

Combatant* BattleController::GetHeroData(int id, int camp) const {
  if (camp != CAMPTYPE::OUR && camp != CAMPTYPE::PEER) return nullptr;
  return FindUnit(camp, id);
}

// The steps go to the camp opposite to the one given: to its living heroes on the field and to its
// master.
void BattleController::SetPeerStep(int camp, int count) {
  Side& side = SideOf(OtherCamp(camp));
  for (auto& hero : side.heroes) {
    if (!hero->IsDeath() && OnField(*hero)) hero->SetStep(count);
  }
  if (side.master) side.master->SetStep(count);
}

int BattleController::GetHitCount(const Combatant& who) const {
  auto it = _hit_counts.find(&who);
  return it == _hit_counts.end() ? 0 : it->second;
}

// Dead heroes stay in the list unless they were removed, so callers must test IsDeath themselves.
std::vector<Combatant*> BattleController::GetOurVec(int camp) const {
  std::vector<Combatant*> list;
  if (camp != CAMPTYPE::OUR && camp != CAMPTYPE::PEER) return list;
  for (const auto& hero : SideOf(camp).heroes) {
    if (std::find(_removed.begin(), _removed.end(), std::pair{camp, hero->GetId()}) == _removed.end()) {
      list.push_back(hero.get());
    }
  }
  return list;
}

Combatant* BattleController::GetPeerMaster(int camp) const {
  int other = OtherCamp(camp);
  return SideOf(other).master.get();
}

// Compares HP points, not percentages. On a tie the hero with the lower id wins, and null means
// that no living candidate was found.
Combatant* BattleController::Lowest(int camp, int except_id) const {
  Combatant* best = nullptr;
  for (Combatant* member : GetOurVec(camp)) {
    if (member->IsDeath() || member->GetId() == except_id) continue;
    if (best == nullptr || member->GetHp() < best->GetHp()) best = member;
  }
  return best;
}

Combatant* BattleController::Highest(int camp, int kind) const {
  auto value = [kind](const Combatant* member) {
    if (kind == ATTRTYPE::HP) return member->GetHp();
    // WULI_ATTACK stands for the better of the two attacks: a hero with 100 and 140 counts as 140.
    if (kind == ATTRTYPE::WULI_ATTACK) return std::max(member->GetWuLiAtk(), member->GetMoFaAtk());
    return member->Attr(kind);
  };
  Combatant* best = nullptr;
  for (Combatant* member : GetOurVec(camp)) {
    if (member->IsDeath()) continue;
    if (best == nullptr || value(member) > value(best)) best = member;
  }
  return best;
}

bool BattleController::LogSwitch(const std::string& path, const std::string& filename) {
  // Path and filename are joined as they are, so path needs its own trailing separator. Opening
  // empties an existing file, and tracing is on just if that worked.
  std::ofstream file(path + filename, std::ios::trunc);
  _log_on = static_cast<bool>(file);
  return _log_on;
}

void BattleController::Trace(const std::string& line) {
  if (!_log_on) return;
  _log += line;
  _log += '\n';
}

std::string BattleController::GetRandomSequence() const { return _random ? _random->GetSequence() : "[]"; }

std::vector<std::pair<PackTarget, StatEntry>> BattleController::GetPeerStatNum() const {
  std::vector<std::pair<PackTarget, StatEntry>> list;
  for (const auto& [key, entry] : _stats) {
    // The key holds camp then id, while the result takes id first.
    if (key.first == CAMPTYPE::PEER) list.push_back({{key.second, key.first}, entry});
  }
  return list;
}

std::vector<HpAnger> BattleController::GetOurEndHpAnger() const {
  std::vector<HpAnger> list;
  for (const auto& hero : _our.heroes) list.push_back({hero->GetId(), hero->GetHp(), hero->GetAnger()});
  return list;
}

// Counts living heroes, including those that have left the field.
int BattleController::GetOurNum() const {
  return static_cast<int>(std::count_if(_our.heroes.begin(), _our.heroes.end(), [](const auto& h) { return !h->IsDeath(); }));
}

// Covers the current wave alone, its dead heroes included.
std::vector<PeerHp> BattleController::GetPeerHp() const {
  std::vector<PeerHp> list;
  for (const auto& hero : _peer.heroes) list.push_back({hero->GetId(), hero->GetHp(), hero->GetBossHp()});
  return list;
}

std::string BattleController::PrintStatNum() const {
  std::string out;
  auto number = [](double value) {
    std::string text;
    fight::JsonWriter::AppendNumber(text, value);
    return text;
  };
  for (const auto& [key, entry] : _stats) {
    out += "camp " + std::to_string(key.first) + " id " + std::to_string(key.second) + " hurt " + number(entry.hurt) +
           " cure " + number(entry.cure) + " bear " + number(entry.bear) + "\n";
  }
  return out;
}

}  // namespace gen1
