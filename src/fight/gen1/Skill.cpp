/*
 * Carries out one skill from choosing targets to applying hurt, healing and buffs. HasRelease
 * fills the target list through a main rule and a secondary rule, and RunSkill then applies the
 * caster's own stunts before walking a copy of that list with HurtCalc or CureCalc. Random draws
 * come from the battle's shared sequence, so adding, removing or reordering one shifts the results
 * that follow. The main target, the recent random picks and the heroes already hurt are remembered
 * between calls until they are replaced or cleared.
 */
#include "fight/gen1/Skill.h"

#include <algorithm>

#include "fight/gen1/BattleController.h"
#include "fight/gen1/BuffManager.h"
#include "fight/gen1/DamageCalc.h"

namespace gen1 {

namespace {

bool Alive(const Combatant* combatant) { return combatant != nullptr && !combatant->IsDeath(); }

bool BigSkill(int skill_type) { return skill_type == SKILLTYPE::BIG || skill_type == SKILLTYPE::SUPERBIG; }

}  // namespace

// The row is copied, but the caster is held by reference and must outlive the skill. The cooldown
// starts full.
Skill::Skill(const SkillRow& row, Combatant& caster, int level)
    : _row(row), _hero(caster), _level(level), _cd(row.cool_cd) {}

bool Skill::CanConditionArg() const {
  double threshold = 0;
  switch (_row.condition_arg) {
    case ConditionArg::NONE:
      return true;
    case ConditionArg::HP75:
      threshold = 0.75;
      break;
    case ConditionArg::HP50:
      threshold = 0.50;
      break;
    case ConditionArg::HP25:
      threshold = 0.25;
      break;
    case ConditionArg::SERVANT1:
      return _hero.battle_logic.GetOurVec(_hero.GetCamp()).size() > 1;
    case ConditionArg::ROUND3:
      // True in rounds 3, 6, 9 and so on.
      return _hero.battle_logic.GetRound() % 3 == 0;
    default:
      return false;
  }
  // The comparisons are strict, so exactly 75% HP fails HP75. For a boss with base 1000, HP 200,
  // GetBossHp 2 and a strip count of 2, the result is 202 / 1000 * 3 = 0.606, which passes HP75
  // but not HP50.
  double base = _hero.GetBaseHp();
  // Without a base HP the ratio counts as 0, which is below every threshold, and the division is
  // avoided.
  if (base <= 0) return 0 < threshold;
  if (!_hero.IsBoss()) return _hero.GetHp() / base < threshold;
  // The strip count, not the strips' HP, is added: kept as the table's designers tuned it.
  return ((_hero.GetHp() + _hero.GetBossHp()) / base) * (_hero.GetHpStripStatic() + 1) < threshold;
}

// Despite its name this changes state: it replaces the target list and may consume random draws,
// so calling it twice can give different targets.
bool Skill::HasRelease() {
  _targets.clear();
  CreateTarget();
  return !_targets.empty();
}

void Skill::CreateTarget() {
  Combatant* main = nullptr;
  Combatant* attached = _hero.buffmanager().GetAttchHero();
  // A living attached hero overrides the main rule, but only for hurt skills. MainRule is then not
  // run and makes no draw.
  if (Alive(attached) && InHurtBand(_row.main_target)) {
    main = attached;
  } else {
    main = MainRule();
  }
  if (main == nullptr) return;
  _targets.push_back(main);
  // Kept so that the hurt and cure calculations can tell the main target from the secondary ones.
  // It keeps its former value when no main target is found.
  _main_target = main->Ref();
  OtherTarget(*main);
}

// Tries the positions in the given order and returns the first living combatant, or null if there
// is none.
Combatant* Skill::Scan(const int* order, int count, bool enemy) const {
  BattleController& driver = _hero.battle_logic;
  for (int i = 0; i < count; ++i) {
    Combatant* found = enemy ? driver.GetPeerById(order[i], _hero.GetCamp()) : driver.GetOurById(order[i], _hero.GetCamp());
    if (Alive(found)) return found;
  }
  return nullptr;
}

// Starts in the caster's own column of the front row and turns to the back row only when the front
// has nobody alive. A caster at 5 is in column 2 and tries 2, 1, 3, 5, 6, 4.
Combatant* Skill::FrontScan(bool enemy) const {
  static constexpr int kOrders[3][6] = {{1, 2, 3, 4, 5, 6}, {2, 1, 3, 5, 6, 4}, {3, 2, 1, 6, 5, 4}};
  int column = _hero.GetId() > 3 ? _hero.GetId() - 3 : _hero.GetId();
  // A caster outside positions 1-6 has no column, so only the one computed position is tried.
  if (column < 1 || column > 3) return Scan(&column, 1, enemy);
  return Scan(kOrders[column - 1], 6, enemy);
}

// The mirror of FrontScan, with the back row first: a caster at 2 maps to 5 and tries 5, 6, 4, 2,
// 3, 1.
Combatant* Skill::BackScan(bool enemy) const {
  static constexpr int kOrders[3][6] = {{4, 5, 6, 1, 2, 3}, {5, 6, 4, 2, 3, 1}, {6, 5, 4, 3, 2, 1}};
  int back = _hero.GetId() <= 3 ? _hero.GetId() + 3 : _hero.GetId();
  if (back < 4 || back > 6) return Scan(&back, 1, enemy);
  return Scan(kOrders[back - 4], 6, enemy);
}

Combatant* Skill::RandomHurt() {
  std::vector<Combatant*> living;
  for (Combatant* member : _hero.battle_logic.GetPeerVec(_hero.GetCamp())) {
    if (Alive(member)) living.push_back(member);
  }
  if (living.empty()) return nullptr;
  // The draw is used as a 1-based place, hence the minus 1. With nobody alive the method returns
  // earlier and no draw is made.
  return living[_hero.battle_logic.random(static_cast<int>(living.size())) - 1];
}

// Avoids repeats by remembering the ids it has picked. Once every peer has been picked it returns
// null, until ClearLastHits starts a new cycle.
Combatant* Skill::RandomOneHurt() {
  std::vector<Combatant*> fresh;
  for (Combatant* member : _hero.battle_logic.GetPeerVec(_hero.GetCamp())) {
    if (std::find(_last_hits.begin(), _last_hits.end(), member->GetId()) == _last_hits.end()) fresh.push_back(member);
  }
  if (fresh.empty()) return nullptr;
  Combatant* pick = fresh[_hero.battle_logic.random(static_cast<int>(fresh.size())) - 1];
  _last_hits.push_back(pick->GetId());
  return pick;
}

Combatant* Skill::MainRule() {
  BattleController& driver = _hero.battle_logic;
  int camp = _hero.GetCamp();
  auto living = [](Combatant* found) { return Alive(found) ? found : nullptr; };
  switch (_row.main_target) {
    case MAINGOALTYPE::FRONTROWHURT:
      return FrontScan(true);
    case MAINGOALTYPE::BACKROWHURT:
      return BackScan(true);
    case MAINGOALTYPE::FRONTROWCURE:
      return FrontScan(false);
    case MAINGOALTYPE::BACKROWCURE:
      return BackScan(false);
    case MAINGOALTYPE::HPLOWHURT:
      return living(driver.GetHpLowPeer(camp));
    case MAINGOALTYPE::HPHIGHTHURT:
      return living(driver.GetHpHighPeer(camp));
    case MAINGOALTYPE::HPLOWCURE:
      return living(driver.GetHpLowOur(camp));
    case MAINGOALTYPE::HPHIGHTCURE:
      return living(driver.GetHpHighOur(camp));
    case MAINGOALTYPE::RANDOMHURT:
      return RandomHurt();
    case MAINGOALTYPE::RANDOMONEHURT:
      return RandomOneHurt();
    case MAINGOALTYPE::PEERMASTER:
      return driver.GetPeerMaster(camp);
    case MAINGOALTYPE::SPEEDFAST:
      return driver.GetSpeedMaxPeer(camp);
    case MAINGOALTYPE::ATSHIGHT:
      return driver.GetHighATSPeer(camp);
    case MAINGOALTYPE::SELFCURE:
      // A master has no HP of its own, so its self-targeted skill goes to the linked hero.
      if (_hero.IsMaster() && _hero.GetLinkHero() != nullptr) return _hero.GetLinkHero();
      return &_hero;
    case MAINGOALTYPE::OUTSELFCURE:
      return driver.GetHpLowOurNotId(_hero.GetId(), camp);
    default:
      return nullptr;
  }
}

void Skill::AddIfAlive(int camp, int pos, const Combatant& main) {
  // The camp passed in is the main target's, so "our" here means the main target's side, whichever
  // side the caster is on.
  Combatant* found = _hero.battle_logic.GetOurById(pos, camp);
  if (Alive(found) && found != &main && found->GetId() != main.GetId()) _targets.push_back(found);
}

std::vector<Combatant*> Skill::Candidates(const Combatant& main) const {
  std::vector<Combatant*> candidates;
  for (Combatant* member : _hero.battle_logic.GetOurVec(main.GetCamp())) {
    if (Alive(member) && member->GetId() != main.GetId()) candidates.push_back(member);
  }
  return candidates;
}

// The list is taken by value because picks are erased from it to prevent duplicates. With 5
// candidates and a count of 2, it draws from 5 and then from 4.
void Skill::PickRandom(std::vector<Combatant*> candidates, int count) {
  if (candidates.empty()) return;
  // When a multi-target rule would take everybody, they are added in order without any draw. A
  // count of 1 still draws, even with a single candidate.
  if (count > 1 && static_cast<int>(candidates.size()) <= count) {
    _targets.insert(_targets.end(), candidates.begin(), candidates.end());
    return;
  }
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    int place = _hero.battle_logic.random(static_cast<int>(candidates.size())) - 1;
    _targets.push_back(candidates[place]);
    candidates.erase(candidates.begin() + place);
  }
}

void Skill::OtherTarget(Combatant& main) {
  int p = main.GetId();
  int k = main.GetCamp();
  switch (_row.other_target) {
    case ORDERGOALTYPE::GUNROW: {
      // Gives the place in the same column of the other row, so 2 leads to 5 and 5 to 2. Index 0
      // and positions outside the grid lead to 3.
      static constexpr int kBehind[7] = {3, 4, 5, 6, 1, 2, 3};
      AddIfAlive(k, (p >= 1 && p <= 6) ? kBehind[p] : 3, main);
      break;
    }
    case ORDERGOALTYPE::GUNCOL: {
      // Finds the first position of the main target's row. A main target at 5 gives 4, so 4 and 6
      // are added.
      int first = (p >= 1 && p <= 3) ? 1 : (p >= 4 && p <= 6) ? 4 : 0;
      if (first == 0) break;
      for (int pos = first; pos < first + 3; ++pos) {
        if (pos != p) AddIfAlive(k, pos, main);
      }
      break;
    }
    case ORDERGOALTYPE::SPOTTER: {
      // Lists the places directly beside, before or behind each position. The order of an entry is
      // the order in which targets are hit.
      static const std::vector<int> kNeighbours[7] = {{}, {2, 4}, {1, 3, 5}, {2, 6}, {1, 5}, {4, 6, 2}, {5, 3}};
      if (p < 1 || p > 6) break;
      for (int pos : kNeighbours[p]) AddIfAlive(k, pos, main);
      break;
    }
    case ORDERGOALTYPE::RANDOMONE:
      PickRandom(Candidates(main), 1);
      break;
    case ORDERGOALTYPE::RANDOMTWO:
    case ORDERGOALTYPE::RANDOMTHREE:
    case ORDERGOALTYPE::RANDOMFORE:
    case ORDERGOALTYPE::RANDOMFIVE:
      // Relies on these kinds being numbered consecutively: RANDOMTWO gives 2 and RANDOMFIVE gives
      // 5.
      PickRandom(Candidates(main), _row.other_target - ORDERGOALTYPE::RANDOMONE + 1);
      break;
    case ORDERGOALTYPE::HPLOW: {
      Combatant* low = _hero.battle_logic.GetHpLowPeer(k);
      if (Alive(low)) _targets.push_back(low);
      break;
    }
    default:
      break;  // NONE, MAXHPHIGHT and unknown kinds add nobody
  }
}

// Looks through the row's two stunt slots, the first one winning if both match. A result of 0
// means the stunt is absent, so a stunt whose parameter is 0 has no effect of its own.
double Skill::Stunt(int kind) const {
  if (kind == _row.stunt_id1) return _row.param1;
  if (kind == _row.stunt_id2) return _row.param2;
  return 0;
}

void Skill::Scaled(double& factor, double& addon) const {
  factor = _row.hurt_factor;
  addon = _row.addon_hurt;
  // Level 1 adds nothing. A factor of 100 with an upgrade value of 5 becomes 110 at level 3.
  double steps = _row.upgrade_value * (_level - 1);
  if (_row.upgrade_type == SKILL_UPGRADE_TYPE::UPGRADE_FACTOR) factor += steps;
  if (_row.upgrade_type == SKILL_UPGRADE_TYPE::UPGRADE_EXTRA) addon += steps;
}

void Skill::Attacks(const Combatant& defender, double& atk, double& def) const {
  switch (_row.effect_type) {
    case EFFECTTYPE::PHYTYPE:
      atk = _hero.GetWuLiAtk();
      def = defender.GetWuLiDef();
      break;
    case EFFECTTYPE::MAGICTYPE:
      atk = _hero.GetMoFaAtk();
      def = defender.GetMoFaDef();
      break;
    case EFFECTTYPE::MIXTYPE:
      atk = _hero.GetWuLiAtk() + _hero.GetMoFaAtk();
      def = defender.GetWuLiDef() + defender.GetMoFaDef();
      break;
    default:
      atk = _hero.GetWuLiAtk() + _hero.GetMoFaAtk();
      // Other effect types use both attacks and ignore defence.
      def = 0;
      break;
  }
}

double Skill::CureAttack() const {
  switch (_row.effect_type) {
    case EFFECTTYPE::PHYTYPE:
      return _hero.GetWuLiAtk();
    case EFFECTTYPE::MAGICTYPE:
      return _hero.GetMoFaAtk();
    default:
      return _hero.GetWuLiAtk() + _hero.GetMoFaAtk();
  }
}

void Skill::RunSkill(int n) {
  (void)n;
  // Both attacks are raised to the higher one before any damage is worked out: 300 and 500 become
  // 500 and 500. They are not restored here.
  if (Stunt(STUNTTYPE::CHANGEATKATS) != 0) {
    double higher = std::max(_hero.GetWuLiAtk(), _hero.GetMoFaAtk());
    _hero.SetWuLiAtk(higher);
    _hero.SetMoFaAtk(higher);
  }
  if (Stunt(STUNTTYPE::GIVEANGER) != 0) {
    // A boss with strips left gets the anger at any HP; otherwise the caster needs an HP ratio of
    // at least 0.35.
    bool strips_left = _hero.IsBoss() && _hero.GetBossHp() > 0;
    if (strips_left || _hero.HpRatio() >= 0.35) _hero.AddAnger(ANGERTYPE::FULLANGER, true);
  }
  _hero.buffmanager().RemoveBuffById(static_cast<int>(Stunt(STUNTTYPE::SELFDISPEL)));
  if (double percent = Stunt(STUNTTYPE::SUBHP); percent != 0) {
    // The cost is a percentage of current HP, not base HP: 10 percent of 2000 takes 200. A cost of
    // 1 or less is skipped.
    double cost = _hero.GetHp() * percent / 100;
    if (cost > 1) {
      HitInfo hit;
      hit.effect_type = _row.effect_type;
      hit.id = _row.config_id;
      hit.source = _hero.Ref();
      _hero.SubHp(cost, hit);
    }
  }
  // The targets may change while a release runs (a death releases last-gasp skills elsewhere):
  // walk a copy.
  std::vector<Combatant*> targets = _targets;
  // This type tries its buffs before the hurt or cure and even on a target that cannot be hurt.
  // HurtCalc and CureCalc leave the buffs out for it, or they would be rolled twice.
  if (_row.skill_type == SKILLTYPE::LINGZHOU) {
    for (Combatant* target : targets) {
      BuffPeerEffect(*target);
      if (!Alive(target)) continue;
      if (InHurtBand(_row.main_target) && !target->buffmanager().GetGod()) {
        HurtCalc(*target, true);
      } else if (InCureBand(_row.main_target)) {
        CureCalc(*target, true);
      }
    }
    return;
  }
  if (double anger = Stunt(STUNTTYPE::BACKANGER); anger > 0) {
    _hero.AddAnger(anger, true);
  } else if (anger < 0) {
    _hero.SubAnger(anger, true);
  }
  for (Combatant* target : targets) {
    // Checked again for each target, because effects on an earlier one may have killed it since
    // the list was made.
    if (!Alive(target)) continue;
    if (InHurtBand(_row.main_target)) {
      // Skips the whole calculation, so such a target uses none of the draws of a hurt.
      if (target->buffmanager().GetGod()) continue;
      HurtCalc(*target, true);
      // Counts a target even when it dodged, since HurtCalc's result is not looked at.
      CountHitTarget(*target);
    } else if (InCureBand(_row.main_target)) {
      CureCalc(*target, true);
    }
  }
}

// With apply false it returns a damage number without striking and takes the factor and addon from
// the caller. Dispel, Refine, the career pack and the draws still happen in that case, so such a
// call is not free of side effects.
double Skill::HurtCalc(Combatant& defender, bool apply, double factor, double addon) {
  BattleController& driver = _hero.battle_logic;
  if (Stunt(STUNTTYPE::DISPEL) != 0) defender.buffmanager().Dispel();
  if (Stunt(STUNTTYPE::REFINE) != 0) defender.buffmanager().Refine();
  HurtInput data;
  Attacks(defender, data.atk, data.defend);
  Scaled(data.hurt_factor, data.addon_hurt);
  if (BigSkill(_row.skill_type)) data.addon_hurt += _hero.buffmanager().GetThiredHurt();
  data.gedang_level = defender.GetGeDangLevel();
  data.defend_level = defender.GetLevel();
  data.baoji_addon_rate = _hero.GetBaoJiLevel();
  data.vio_level = defender.GetVioLevel();
  data.attack_addon_rate = _hero.GetHurtAddonRate();
  data.defend_addon_rate = defender.GetHurtReduceRate();
  data.baoji_hurt_addon_rate = _hero.GetBaojiHurtAddonRate();
  data.defend_dizz = defender.buffmanager().GetDizz();
  data.defend_weaken = defender.buffmanager().GetWeaken();
  data.hit_count = defender.GetHitCount();
  data.sub_hurt = defender.buffmanager().GetSubHurt();
  data.mingzhong_level = _hero.GetMingZhongLevel();
  data.berserker_buff = _hero.buffmanager().HasBerserkerGift();
  data.pvp_hurt_reduce = defender.GetPVPHurtReduce();
  data.pvp_hurt_addon = _hero.GetPVPHurtAddon();
  // Comes after Scaled and the big-skill bonus, so the caller's values replace both.
  if (!apply) {
    data.hurt_factor = factor;
    data.addon_hurt = addon;
  }
  HurtResult result = driver.damage_calc.CalcDamage(data, apply);
  double d = result.num;
  if (double career = Stunt(STUNTTYPE::CAREER); career != 0 && career == defender.GetCareer()) {
    d = 2 * d;
    driver.SetFightData(Pack{FIGHTCMD::CAREERDAMAGE, defender.GetId(), defender.GetCamp(), "CareerDamage", {}});
  }
  // The bonuses that follow are percentages of the running damage, so they compound: 200 with a
  // saber value of 10 becomes 220. A defender at exactly 0.5 gets neither the saber nor the archer
  // bonus.
  double saber = _hero.buffmanager().HasSaberGift();
  if (defender.HpShare() > 0.5) d = d + d * saber / 100;
  double archer = _hero.buffmanager().HasArcherGift();
  if (defender.HpShare() < 0.5) d = d + d * archer / 100;
  d = d + d * _hero.buffmanager().RiderBuff(defender) / 100;
  double dodge = defender.GetShangBi(_hero.GetMingZhongLevel());
  // ADDHIT lowers the dodge by its percentage. A rating of 1200 with ADDHIT 20 against level 20
  // gives 960 / 30 = 32, so a draw of 31 misses the target and 32 hits it.
  dodge = (dodge * (100 - Stunt(STUNTTYPE::ADDHIT)) / 100) / (defender.GetLevel() + 10);
  // Drawn even when apply is false, so both kinds of call use up the same draw here.
  int draw = driver.random(100);
  if (dodge > draw && apply) {
    driver.SetFightData(Pack{FIGHTCMD::MISS, defender.GetId(), defender.GetCamp(), "", {}});
    defender.ReSetHitCount();
    // A miss ends here, before any anger loss, buffs or life steal.
    return 0;
  }
  if (!_hero.IsMaster() && _hero.HpRatio() >= 0.4) d = d + d * _hero.buffmanager().HasJudderBuff().first / 100;
  if (!apply) return d;
  if (Stunt(STUNTTYPE::CRITICAL) > 0) {
    double share = defender.GetHp() <= 1 ? 200 : defender.HpShare();
    d = d * (100 + share) / 100;
  }
  if (Stunt(STUNTTYPE::OURHPLOWHURT) > 0) {
    double share = _hero.GetHp() <= 1 ? 200 : _hero.HpShare();
    d = d * (100 + share) / 100;
  }
  // Must run before AddHurtHero, or the first hit would count as a repeat. With REDUCE 30, a
  // second hit of 200 falls to 140. The memory lasts until ClearHurtHero.
  if (IsHurtHero(defender.GetId())) d = d * (100 - Stunt(STUNTTYPE::REDUCE)) / 100;
  AddHurtHero(defender.GetId());
  // Added after REDUCE, so a repeat hit does not shrink this share, but SUBGOALS below still
  // scales it. With 140 damage, a base HP of 1000 and a rate of 5, the total is 190.
  d = d + defender.GetBaseHp() * Stunt(STUNTTYPE::SUBSTRRIPHPRATE) / 100;
  if (double sub_goals = Stunt(STUNTTYPE::SUBGOALS); sub_goals != 0 && defender.GetId() != _main_target.id) {
    d = d * sub_goals / 100;
  }
  // A hit that was not dodged deals at least 1.
  if (d < 1) d = 1;
  HitInfo hit{result.is_cirt, result.is_gedang, data.hit_count, _row.effect_type, SKILL_OR_BUFF::SKILL,
              _row.config_id, _hero.Ref(), false};
  defender.SubHp(d, hit);
  if (double loss = Stunt(STUNTTYPE::LOSSANGER); loss != 0 && !defender.IsDeath()) {
    if (loss > 0) {
      defender.SubAnger(loss, true);
    } else {
      defender.AddAnger(loss, true);
    }
  }
  // Updated only after the hit, so the calculation and the hit details both used the earlier
  // count.
  defender.DouHitCount();
  if (!_hero.IsMaster()) defender.buffmanager().RunBoomAttchHero(_hero.GetId(), _hero.GetCamp());
  if (_row.skill_type != SKILLTYPE::LINGZHOU) BuffPeerEffect(defender);
  if (double blood = Stunt(STUNTTYPE::BLOOD); blood != 0) {
    // Based on the computed damage, not on the HP the defender really lost: 400 damage at 25
    // percent heals 100.
    double b = d * blood / 100;
    if (b < 0) b = 1;
    if (!_hero.IsMaster() && b > 0) _hero.AddHp(b, {SKILL_OR_BUFF::SKILL, _row.config_id, _hero.Ref()});
  }
  defender.HitEvent();
  return d;
}

double Skill::CureCalc(Combatant& target, bool apply, double factor, double addon) {
  if (Stunt(STUNTTYPE::DISPEL) != 0) target.buffmanager().Dispel();
  if (Stunt(STUNTTYPE::REFINE) != 0) target.buffmanager().Refine();
  CureInput data;
  data.atk = CureAttack();
  Scaled(data.hurt_factor, data.addon_hurt);
  // For a LINGZHOU skill the row's own scaled values stay in force even with apply false. That
  // lets a caller leave out the factor and addon, as the curse path of the master does.
  if (!apply && _row.skill_type != SKILLTYPE::LINGZHOU) {
    data.hurt_factor = factor;
    data.addon_hurt = addon;
  }
  double heal = _hero.battle_logic.damage_calc.CalcCure(data);
  // The bonus belongs to the target's buffs and needs its HP ratio below 0.4: a heal of 500 with a
  // value of 20 becomes 600.
  if (target.HpRatio() < 0.4) heal = heal + heal * target.buffmanager().HasJudderBuff().second / 100;
  if (double sub_goals = Stunt(STUNTTYPE::SUBGOALS); sub_goals != 0 && target.GetId() != _main_target.id) {
    heal = heal * sub_goals / 100;
  }
  if (apply) {
    target.AddHp(heal, {SKILL_OR_BUFF::SKILL, _row.config_id, _hero.Ref()});
    if (_row.skill_type != SKILLTYPE::LINGZHOU) BuffPeerEffect(target);
  }
  return heal;
}

// Applies the self buff without a chance roll. An id with no row in the tables, or a dead target,
// adds nothing.
void Skill::BuffSelfEffect(Combatant& target) {
  const BuffRow* row = _hero.battle_logic.tables().Buff(_row.self_buff_id);
  if (row != nullptr && !target.IsDeath()) target.AddBuff(*row, this);
}

void Skill::StartBuff() {
  // Walks a copy, so the loop holds even if a new buff leads to a change of the target list.
  std::vector<Combatant*> targets = _targets;
  for (Combatant* target : targets) BuffSelfEffect(*target);
}

// Rolls each buff slot of the row separately. Under UPGRADE_BUFF the first slot gains the upgrade
// value for each level above 1: a chance of 40 with a value of 5 is 50 at level 3.
void Skill::BuffPeerEffect(Combatant& target) {
  BattleController& driver = _hero.battle_logic;
  bool upgrade = _row.upgrade_type == SKILL_UPGRADE_TYPE::UPGRADE_BUFF;
  double s = _row.upgrade_value;
  struct Slot {
    int buff_id;
    double chance;
  };
  const Slot slots[2] = {{_row.buff_id1, _row.buff_dex1 + (upgrade ? s * (_level - 1) : 0)},
                         {_row.buff_id2, _row.buff_dex2 + (upgrade ? _row.buff_dex2 * s / 100 : 0)}};
  for (const Slot& slot : slots) {
    const BuffRow* row = driver.tables().Buff(slot.buff_id);
    if (row == nullptr) continue;
    double chance = slot.chance;
    // The target's resistance cuts the chance by a percentage of itself: 50 against a rate of 20
    // leaves 40.
    if (row->can_reduce != 0) chance = chance - chance * target.GetRangXingRate() / 100;
    // Drawn before the death check, so a target that has just died still uses up its draw. A draw
    // equal to the chance succeeds.
    int draw = driver.random(100);
    if (draw <= chance && !target.IsDeath()) target.AddBuff(*row, this);
  }
}

void Skill::CreateReleasePack(bool from_master, int n) {
  std::vector<PackTarget> living;
  // Only targets alive at this moment are reported; the list used for the release itself is left
  // unchanged.
  for (const Combatant* target : _targets) {
    if (Alive(target)) living.push_back(target->Ref());
  }
  Pack pack{FIGHTCMD::RELEASESKILL, from_master ? 0 : _hero.GetId(), _hero.GetCamp(), "ReleaseSkill", {}};
  pack.Add("skill_id", static_cast<double>(_row.config_id))
      .Add("release_num", static_cast<double>(n))
      .Add("Target", std::move(living));
  _hero.battle_logic.SetFightData(std::move(pack));
}

// An aura reads only the second stunt slot, treating its id as an attribute kind.
void Skill::RunAura(Combatant& member) { StuntChange(_row.stunt_id2, _row.param2, member); }

void Skill::StuntChange(int kind, double amount, Combatant& member) {
  // With an amount of 10 and an upgrade value of 2, level 4 gives 16.
  if (_row.upgrade_type == SKILL_UPGRADE_TYPE::UPGRADE_AURA) amount += _row.upgrade_value * (_level - 1);
  bool flat = kind >= ATTRTYPE::FIRST && kind <= ATTRTYPE::LAST;
  // Percent kinds are the flat kinds shifted by AMEND. The shift is taken off below, so both forms
  // name the same attribute and differ only in the flat flag.
  bool percent = kind >= ATTRTYPE::FIRST + ATTRTYPE::AMEND && kind <= ATTRTYPE::LAST + ATTRTYPE::AMEND;
  if (!flat && !percent) return;
  int base = flat ? kind : kind - ATTRTYPE::AMEND;
  if (base == ATTRTYPE::SECOND_ACTION || base == ATTRTYPE::CUREUP) return;
  if (base == ATTRTYPE::ANGER) {
    member.AddAnger(amount, flat);
  } else {
    member.AddAttr(base, amount, flat);
  }
}

void Skill::AddHurtHero(int id) {
  if (!IsHurtHero(id)) _hurt_hero.push_back(id);
}

bool Skill::IsHurtHero(int id) const { return std::find(_hurt_hero.begin(), _hurt_hero.end(), id) != _hurt_hero.end(); }

// Keeps raw pointers, one per id, so the list must be cleared before those combatants are
// destroyed.
void Skill::CountHitTarget(Combatant& target) {
  for (const Combatant* counted : _count_hit_target) {
    if (counted->GetId() == target.GetId()) return;
  }
  _count_hit_target.push_back(&target);
}

// Tells whether at least one counted target is still alive; false when none has been counted.
bool Skill::HasTargetLife() const {
  return std::any_of(_count_hit_target.begin(), _count_hit_target.end(), [](const Combatant* c) { return Alive(c); });
}

}  // namespace gen1
