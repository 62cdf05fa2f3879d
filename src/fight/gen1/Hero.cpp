/*
 * Carries out damage, healing, anger and attribute changes on one hero and sends the resulting
 * packs to the driver. SubHp is the main path: it rounds the hit, lets shields take their part,
 * picks by battle mode and camp whose HP falls, and then settles revival or death. SubBossHp does
 * the HP arithmetic for bosses, whose bar refills from strips. The attribute arrays feed the base
 * HP, so a change to the HP attribute also moves the current HP.
 */
#include "fight/gen1/Hero.h"

#include <algorithm>
#include <cmath>

#include "fight/BattleDataError.h"
#include "fight/gen1/BattleController.h"

namespace gen1 {

namespace {

std::array<double, ATTRTYPE::LAST + 1> FlatFrom(const HeroRecord& record) {
  // The check has to come before the copy, because each kind becomes an array index.
  ValidateSide({record}, "hero");
  std::array<double, ATTRTYPE::LAST + 1> flat{};
  for (const auto& [kind, value] : record.attr) flat[kind] = value;
  return flat;
}

}  // namespace

// Members are set in the order Hero.h declares them, so _flat is filled before _cur_hp and _anger
// read it. With an HP attribute of 300, a cur_hp of 500 starts at 300, and a cur_hp of 0 also
// starts at 300.
Hero::Hero(const HeroRecord& record, int camp, BattleController& driver)
    : Combatant(driver),
      _id(record.id),
      _camp(camp),
      _is_boss(record.boss_hp_strip.has_value()),
      _boss_hp(record.boss_hp_strip.value_or(0)),
      _boss_hp_static(record.boss_hp_strip ? *record.boss_hp_strip + 1 : 0),
      _career(record.career),
      _flat(FlatFrom(record)),
      _cur_hp(record.cur_hp > 0 ? std::min(record.cur_hp, _flat[ATTRTYPE::HP]) : _flat[ATTRTYPE::HP]),
      _anger(record.cur_anger >= 0 ? std::min(record.cur_anger, _flat[ATTRTYPE::ANGER]) : _flat[ATTRTYPE::ANGER]),
      aisystem(record, *this),
      _level(record.level),
      _exeunt(record.exeunt),
      _static_id(record.static_id) {}

void Hero::Emit(Pack pack) { battle_logic.SetFightData(std::move(pack)); }

double Hero::Attr(int kind) const {
  if (!ValidKind(kind)) return 0;
  // Rates add up before they are applied: flat 200 with rates of 20 and 30 gives 200 + 200 x 50 /
  // 100 = 300.
  return _flat[kind] + _flat[kind] * _rate[kind] / 100;
}

void Hero::ChangeFullHp(double before) {
  // Current HP moves by the same amount as the base: 400 of 1000 becomes 600 of 1200. The caller
  // must read the old base before it changes the attribute.
  _cur_hp = std::max(0.0, _cur_hp + (GetBaseHp() - before));
  Pack pack{FIGHTCMD::ATTRCHANGE, _id, _camp, "AttrChange", {}};
  pack.Add("attr_type", static_cast<double>(ATTRTYPE::HP)).Add("attr_num", GetBaseHp()).Add("cur_num", _cur_hp);
  Emit(std::move(pack));
}

void Hero::AddAttr(int kind, double amount, bool flat) {
  if (!ValidKind(kind)) return;
  // Anger is a running amount, so it changes _anger and leaves both arrays alone. The flat flag
  // arrives as forced and selects the higher cap.
  if (kind == ATTRTYPE::ANGER) return AddAnger(amount, flat);
  double before = GetBaseHp();
  (flat ? _flat : _rate)[kind] += amount;
  if (kind == ATTRTYPE::HP) ChangeFullHp(before);
}

void Hero::SubAttr(int kind, double amount, bool flat) {
  if (!ValidKind(kind)) return;
  if (kind == ATTRTYPE::ANGER) return SubAnger(amount, flat);
  double before = GetBaseHp();
  (flat ? _flat : _rate)[kind] -= amount;
  if (kind == ATTRTYPE::HP) ChangeFullHp(before);
}

void Hero::SetAttr(int kind, double value) {
  if (!ValidKind(kind)) return;
  _flat[kind] = value;
  // Clearing the rate makes Attr answer exactly the given value. No pack is sent, and _cur_hp and
  // _anger stay as they are.
  _rate[kind] = 0;
}

double Hero::GetShangBi(double hit_level) const { return std::max(GetShangBiLevel() - hit_level, 0.0); }

void Hero::SubHp(double amount, const HitInfo& hit) {
  // Rounding comes before the shields, so a hit of 0.2 reaches them as 1.
  amount = std::ceil(amount);
  bool skip_shields = false;
  if (hit.skill_or_buff == SKILL_OR_BUFF::BUFF) {
    const BuffRow* row = battle_logic.tables().Buff(hit.id);
    // An id without a row in the buff table counts as an ordinary hit and meets the shields.
    skip_shields = row != nullptr && (row->effect == BUFFTYPE::RELEASESSKILLSUBHP || row->effect == BUFFTYPE::SURVIVELIFE);
    if (skip_shields) battle_logic.Trace("buff " + std::to_string(hit.id) + " goes through shields");
  }
  if (!skip_shields) amount = buffmanager().SubShield(amount);
  // This receives what the shields let through, not the full hit.
  buffmanager().AddThiredHurt(amount);
  int mode = battle_logic.GetMode();
  auto sub_hp_pack = [&](int cmd, double shown_hp) {
    Pack pack{cmd, _id, _camp, "SubHp", {}};
    pack.Add("sub_hp", amount)
        .Add("is_crit", hit.is_crit)
        .Add("hit_count", static_cast<double>(hit.hit_count))
        .Add("effect_type", static_cast<double>(hit.effect_type))
        .Add("skill_or_buff", static_cast<double>(hit.skill_or_buff))
        .Add("id", static_cast<double>(hit.id))
        .Add("cur_hp", shown_hp)
        .Add("is_gedang", hit.is_block);
    Emit(std::move(pack));
  };
  // Books the amount twice: kind 1 for whoever dealt it, kind 3 for this hero. AddHp books healing
  // as kind 2.
  auto stats = [&] {
    if (hit.source) {
      battle_logic.StatNum(hit.source->camp, amount, 1, hit.source->id);
    } else {
      battle_logic.StatNum(std::nullopt, amount, 1, std::nullopt);
    }
    battle_logic.StatNum(_camp, amount, 3, _id);
  };
  // In these two modes a hero of the PEER camp loses no HP: the hit is shown and counted, and the
  // return skips the death check.
  if ((mode == FIGHTMODE::MODE4 || mode == FIGHTMODE::MODE5) && _camp == CAMPTYPE::PEER) {
    sub_hp_pack(FIGHTCMD::SUBHP, _cur_hp);
    stats();
    return;
  }
  if (mode != FIGHTMODE::MODE3 || _camp == CAMPTYPE::OUR) {
    if (!_is_boss) {
      _cur_hp = std::max(0.0, _cur_hp - amount);
      sub_hp_pack(FIGHTCMD::SUBHP, _cur_hp);
    } else {
      SubBossHp(amount, hit);
    }
    stats();
  } else if (_is_boss) {
    // A passed-on hit was already shown on the hero it struck, so the boss does not show it a
    // second time.
    if (!hit.passed_on) sub_hp_pack(FIGHTCMD::FAKESUBHP, _cur_hp);
    SubBossHp(amount, hit);
    stats();
  } else {
    Combatant* boss = battle_logic.GetOurBoss(_camp);
    if (boss != nullptr && !boss->IsDeath()) {
      sub_hp_pack(FIGHTCMD::FAKESUBHP, _cur_hp);
      // The boss runs its own SubHp on the amount this hero's shields left over, and books the
      // statistics there. Returning without stats() keeps the hit from being counted twice.
      HitInfo passed = hit;
      passed.passed_on = true;
      boss->SubHp(amount, passed);
      return;
    }
  }
  if (_cur_hp <= 0) {
    if (Buff* revive = buffmanager().HasChunGe()) {
      // The effect takes the buff by reference, so it must run before the buff is removed. Die is
      // not called, and the hero stays in the battle.
      buffmanager().ChunGeEffect(*revive);
      buffmanager().RemoveChunGe();
      return;
    }
    Die();
    return;
  }
  // Position and camp are compared together, since both camps use positions 1 to 6. A hit without
  // a source counts as coming from someone else.
  bool from_self = hit.source && hit.source->camp == _camp && hit.source->id == _id;
  if (!from_self) buffmanager().HasLancerGift(amount, GetBaseHp());
}

void Hero::Die() {
  // The flag is set first so that IsDeath already answers true during the death event and the
  // removal. RemoveHero comes last, and neither this method nor SubHp touches the hero after it.
  _death = true;
  aisystem.DeathEvent();
  battle_logic.Trace("hero " + std::to_string(_id) + " of camp " + std::to_string(_camp) + " dies");
  Emit(Pack{FIGHTCMD::DEATH, _id, _camp, "", {}});
  battle_logic.RemoveHero(_id, _camp);
}

void Hero::SubBossHp(double amount, const HitInfo& hit) {
  // This pack goes out before the loop, so it shows the whole hit beside the HP from before it.
  Pack pack{FIGHTCMD::SUBHP, _id, _camp, "SubHp", {}};
  pack.Add("sub_hp", amount)
      .Add("is_crit", hit.is_crit)
      .Add("hit_count", static_cast<double>(hit.hit_count))
      .Add("effect_type", static_cast<double>(hit.effect_type))
      .Add("skill_or_buff", static_cast<double>(hit.skill_or_buff))
      .Add("id", static_cast<double>(hit.id))
      .Add("cur_hp", _cur_hp)
      .Add("is_gedang", hit.is_block);
  Emit(std::move(pack));
  bool strip_went = false;
  double rest = amount;
  do {
    // The surplus must be taken before _cur_hp changes. With 30 HP, a base of 100, 2 strips and a
    // hit of 150, the surplus is 120, then 20, and the boss ends at 80 HP with no strip left. A
    // hit of exactly 30 also uses up a strip and ends at 100.
    double over = std::max(0.0, rest - _cur_hp);
    _cur_hp = std::max(0.0, _cur_hp - rest);
    rest = over;
    if (_cur_hp > 0) break;
    if (_boss_hp <= 0) break;  // damage beyond the last strip is lost
    _boss_hp -= 1;
    ReSetHp();
    strip_went = true;
    // A base HP of 0 would refill nothing: stop instead of spinning through every strip.
    if (GetBaseHp() <= 0) break;
  } while (rest > 0);
  // One BossHp pack covers the whole hit, however many strips it took.
  if (strip_went) {
    Pack boss{FIGHTCMD::BOSSHP, _id, _camp, "BossHp", {}};
    boss.Add("boss_hp_strip", static_cast<double>(_boss_hp)).Add("cur_hp", _cur_hp).Add("base_hp", GetBaseHp());
    Emit(std::move(boss));
  }
}

void Hero::AddHp(double amount, const HealInfo& heal) {
  amount = std::ceil(amount);
  if (heal.source) {
    battle_logic.StatNum(heal.source->camp, amount, 2, heal.source->id);
  } else {
    battle_logic.StatNum(std::nullopt, amount, 2, std::nullopt);
  }
  Pack pack{FIGHTCMD::ADDHP, _id, _camp, "AddHp", {}};
  pack.Add("add_hp", amount).Add("id", static_cast<double>(heal.id)).Add("skill_or_buff", static_cast<double>(heal.skill_or_buff));
  Emit(std::move(pack));
  // The cap applies only here: at 900 of 1000, a heal of 200.3 is booked and shown as 201 but ends
  // at 1000.
  _cur_hp = std::min(GetBaseHp(), _cur_hp + amount);
}

void Hero::AddAnger(double amount, bool forced) {
  if (buffmanager().HasLockAnger()) return;
  double cap = forced ? ANGERTYPE::MAXANGER : ANGERTYPE::FULLANGER;
  // The upper limit is 4, or 99 when forced, but never below the present anger. A hero at 6 who
  // gains 1 unforced therefore stays at 6 and is not cut to 4.
  _anger = std::clamp(_anger + amount, 0.0, std::max(cap, _anger));
  Pack pack{FIGHTCMD::ADDANGER, _id, _camp, "AddAnger", {}};
  pack.Add("add_anger", amount).Add("cur_anger", _anger);
  Emit(std::move(pack));
}

void Hero::SubAnger(double amount, bool forced) {
  (void)forced;
  // Anger stops at 0, while the pack shows the amount asked for: taking 3 from 2 shows 3 with 0
  // left. A lock on anger does not stop a loss.
  _anger = std::clamp(_anger - amount, 0.0, std::max<double>(ANGERTYPE::MAXANGER, _anger));
  Pack pack{FIGHTCMD::SUBANGER, _id, _camp, "SubAnger", {}};
  pack.Add("sub_anger", amount).Add("cur_anger", _anger);
  Emit(std::move(pack));
}

void Hero::CleanAnger() {
  _anger = 0;
  Pack pack{FIGHTCMD::SUBANGER, _id, _camp, "SubAnger", {}};
  // The pack names a full bar of 4 whatever the hero really had; cur_anger carries the true
  // result.
  pack.Add("sub_anger", static_cast<double>(ANGERTYPE::FULLANGER)).Add("cur_anger", _anger);
  Emit(std::move(pack));
}

void Hero::SetStep(int count) {
  if (battle_logic.GetMode() == FIGHTMODE::MODE1) return;
  _step = count;
  Pack pack{FIGHTCMD::STEP, _id, _camp, "Step", {}};
  pack.Add("num", static_cast<double>(count));
  Emit(std::move(pack));
}

// Asking uses up one step, so call it once per decision: after SetStep(2) it answers true, true,
// then false.
bool Hero::IsStep() {
  if (_step <= 0) return false;
  _step -= 1;
  Pack pack{FIGHTCMD::STEP, _id, _camp, "Step", {}};
  pack.Add("num", static_cast<double>(_step));
  Emit(std::move(pack));
  return true;
}

void Hero::RunAI(bool super_skill) {
  if (super_skill) {
    aisystem.SSKillRun();
  } else {
    aisystem.AIRun();
  }
}

}  // namespace gen1
