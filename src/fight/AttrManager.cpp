/*
 * Works out a fighter's effective attributes from its base values, the buffs' sums and the traits'
 * bonuses, and holds its current HP and anger. A change notice works nothing out: it sets a bit
 * per attribute in _stale_rates or drops the flag of the max-HP pair or of the current HP. The
 * next read goes through KeptRates(), KeptHp() or KeptCurrentHp(), which redo what is marked.
 * AddHp() and SubHp() therefore drop the current-HP flag, and AddAttr() and SubAttr() call
 * BaseChanged(), or reads would go on answering old values.
 */
#include "fight/AttrManager.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "fight/BuffManager.h"
#include "fight/HeroController.h"
#include "fight/SpecialManager.h"

namespace fight {

namespace {
bool ValidId(int attr_id) { return attr_id >= 1 && attr_id <= HEROATTRTYPE::COUNT; }

// The rates kept as they are read: every one from ATK_PERCENT to PVP_DEC_DMG but HP_PERCENT
// (read unrounded) and the two damage rates (which take add-ons on each read).
bool PlainRate(int attr_id) {
  return attr_id >= HEROATTRTYPE::ATK_PERCENT && attr_id <= HEROATTRTYPE::PVP_DEC_DMG &&
         attr_id != HEROATTRTYPE::HP_PERCENT && attr_id != HEROATTRTYPE::INC_DMG && attr_id != HEROATTRTYPE::DEC_DMG;
}
}  // namespace

// MaxHp() already asks the owner's buff manager for its sums, so that manager must be able to
// answer before this constructor runs.
AttrManager::AttrManager(HeroController& owner, const Attributes& attr, double cur_hp, double cur_anger,
                         double level)
    : _owner(owner), _level(level) {
  // A passed anger of 0 or less counts as not given and falls back to the base anger.
  _anger = cur_anger > 0 ? cur_anger : attr[HEROATTRTYPE::ANGER];
  for (int id = 1; id <= HEROATTRTYPE::COUNT; ++id) _attr[id] = attr[id];
  // The owner's managers are not complete yet (the traits are filed after): nothing is kept.
  const double max_hp = MaxHp();
  // HP of 0 or less means a full start: with a max of 1000, 0 and 1200 both give 1000, while 400
  // stays 400.
  _hp = (cur_hp <= 0 || cur_hp >= max_hp) ? max_hp : cur_hp;
}

// The HP attributes feed no rate, so they drop the HP flags instead of setting a bit. An id out of
// range is ignored, which also keeps the shift in Bit() within the word.
void AttrManager::BuffSumChanged(int attr_id) {
  if (attr_id == HEROATTRTYPE::HP || attr_id == HEROATTRTYPE::HP_PERCENT) {
    _hp_kept = _current_hp_kept = false;
  } else if (attr_id >= 1 && attr_id <= HEROATTRTYPE::COUNT) {
    _stale_rates |= Bit(attr_id);  // a buff touches a few attributes: only their rates are stale
  }
}

void AttrManager::DebuffsChanged() {
  // Only the attributes the traits' bonuses under a debuff name rest on the debuffs.
  _stale_rates |= _owner.GetSpecialMgr().UnderDebuffAttrs() & kAllRates;
}

void AttrManager::BaseChanged(int attr_id) {
  if (attr_id == HEROATTRTYPE::HP || attr_id == HEROATTRTYPE::HP_PERCENT) {
    _hp_kept = _current_hp_kept = false;
  }
  _stale_rates |= Bit(attr_id);
}

// Each pass takes the lowest set bit and then clears it: with bits 2 and 4 set, id 2 is redone,
// then id 4. The values worked out here must match WorkRates(), so a new kept value has to be
// added to both.
void AttrManager::RefreshRates(std::uint64_t stale) {
  namespace A = HEROATTRTYPE;
  Rates& r = _rates;
  for (std::uint64_t bits = stale; bits != 0; bits &= bits - 1) {
    const int id = std::countr_zero(bits);
    if (PlainRate(id)) r.rate[id] = Rate(id);
  }
  // Attack rests on two attributes, so either bit redoes it. This must follow the loop, which has
  // just renewed the percent if that was stale; otherwise the kept percent still holds.
  if (stale & (Bit(A::ATK) | Bit(A::ATK_PERCENT))) r.atk = ScaledValue(A::ATK, r.rate[A::ATK_PERCENT]);
  if (stale & (Bit(A::DEF) | Bit(A::DEF_PERCENT))) r.def = ScaledValue(A::DEF, r.rate[A::DEF_PERCENT]);
  // The loop skips the damage rates, so they are done here. Their two parts stay apart and
  // unrounded because the add-on is summed between them on each read.
  if (stale & Bit(A::INC_DMG)) {
    r.inc_dmg_base = _attr[A::INC_DMG] + GetBuffAddAttr(A::INC_DMG);
    r.inc_dmg_trait = TraitBonus(A::INC_DMG);
  }
  if (stale & Bit(A::DEC_DMG)) {
    r.dec_dmg_base = _attr[A::DEC_DMG] + GetBuffAddAttr(A::DEC_DMG);
    r.dec_dmg_trait = TraitBonus(A::DEC_DMG);
  }
}

// Fills a local record and leaves the kept one alone, so that the assertion in KeptRates() can
// compare the two.
AttrManager::Rates AttrManager::WorkRates() {
  Rates r;
  for (int id = HEROATTRTYPE::ATK_PERCENT; id <= HEROATTRTYPE::PVP_DEC_DMG; ++id) {
    if (PlainRate(id)) r.rate[id] = Rate(id);
  }
  r.atk = ScaledValue(HEROATTRTYPE::ATK, r.rate[HEROATTRTYPE::ATK_PERCENT]);
  r.def = ScaledValue(HEROATTRTYPE::DEF, r.rate[HEROATTRTYPE::DEF_PERCENT]);
  r.inc_dmg_base = _attr[HEROATTRTYPE::INC_DMG] + GetBuffAddAttr(HEROATTRTYPE::INC_DMG);
  r.inc_dmg_trait = TraitBonus(HEROATTRTYPE::INC_DMG);
  r.dec_dmg_base = _attr[HEROATTRTYPE::DEC_DMG] + GetBuffAddAttr(HEROATTRTYPE::DEC_DMG);
  r.dec_dmg_trait = TraitBonus(HEROATTRTYPE::DEC_DMG);
  return r;
}

AttrManager::HpValues AttrManager::WorkHp() { return HpValues{.max_hp = MaxHp(), .hp_rate = HpRate()}; }

const AttrManager::Rates& AttrManager::KeptRates() {
  if (_stale_rates != 0) {
    // Each value rests on its own attributes and reads nothing else that changes: working out
    // only the stale ones gives what working out all of them would.
    if (_stale_rates == kAllRates) {
      _rates = WorkRates();
    } else {
      RefreshRates(_stale_rates);
    }
    _stale_rates = 0;
  }
  assert(_rates == WorkRates() && "stale kept value");
  return _rates;
}

const AttrManager::HpValues& AttrManager::KeptHp() {
  if (!_hp_kept) {
    _hp_values = WorkHp();
    _hp_kept = true;
  }
  assert(_hp_values == WorkHp() && "stale kept value");
  return _hp_values;
}

// Keeps the value only if CurrentHp() left _hp alone. Without HP buffs, a stored 1000 under a max
// fallen to 800 answers 800 and becomes 800, so nothing is kept; the next read finds 800 unchanged
// and keeps it.
double AttrManager::KeptCurrentHp() {
  const double max_hp = KeptHp().max_hp;
  if (!_current_hp_kept) {
    const double stored = _hp;
    _current_hp = CurrentHp(max_hp);
    _current_hp_kept = _hp == stored;  // a read that lowered the stored HP is made again next time
  }
  // Kept, a read again would give the same and leave the stored HP as it is.
  assert(std::min(std::ceil(_hp + GetBuffAddAttr(HEROATTRTYPE::HP)), max_hp) == _current_hp && "stale kept value");
  assert((std::ceil(_hp + GetBuffAddAttr(HEROATTRTYPE::HP)) <= max_hp || _hp == max_hp) && "stale kept value");
  return _current_hp;
}

// Meant for the plain rates: the slots of other ids are not filled and read 0.
double AttrManager::KeptRate(int attr_id) { return KeptRates().rate[attr_id]; }

double AttrManager::GetBuffAddAttr(int attr_id) { return _owner.GetBuffMgr().GetAddAttrValue(attr_id); }

double AttrManager::TraitBonus(int attr_id) { return _owner.GetSpecialMgr().GetUnderDebuffAttr(attr_id); }

// Rounds up once, over the whole sum: a base of 100.4 with a buff of 0.4 gives 101, where rounding
// each part would give 102.
double AttrManager::Rate(int attr_id) {
  return std::ceil(_attr[attr_id] + GetBuffAddAttr(attr_id) + TraitBonus(attr_id));
}

// The rate counts in thousandths and scales the base alone; buffs and traits are added flat. A
// base of 2000 at rate 250 with a buff of 50 gives 2550.
double AttrManager::ScaledValue(int value_id, double rate) {
  return std::ceil(_attr[value_id] * (1 + rate / 1000) + GetBuffAddAttr(value_id) + TraitBonus(value_id));
}

double AttrManager::GetAtk() { return KeptRates().atk; }

double AttrManager::GetDef() { return KeptRates().def; }

double AttrManager::HpRate() { return _attr[HEROATTRTYPE::HP_PERCENT] + GetBuffAddAttr(HEROATTRTYPE::HP_PERCENT); }

double AttrManager::GetHpRate() { return KeptHp().hp_rate; }

// Rounds down, unlike attack and defence, and takes no trait bonus: a base of 1001 at rate 250
// gives 1251.25, so 1251. It reads no kept value, which lets the constructor and the assertion
// call it.
double AttrManager::MaxHp() {
  return std::floor(_attr[HEROATTRTYPE::HP] * (1 + HpRate() / 1000) + GetBuffAddAttr(HEROATTRTYPE::HP));
}


double AttrManager::GetHpShare() {
  const double max_hp = KeptHp().max_hp;
  if (max_hp <= 0) return 0;
  const double hp = KeptCurrentHp();
  // The division is repeated only when one of the two values moved. Both remembered values start
  // as NaN, which differs from everything, so the first read works the share out.
  if (hp != _share_hp || max_hp != _share_max_hp) {
    _share = std::clamp(hp / max_hp, 0.0, 1.0);
    _share_hp = hp;
    _share_max_hp = max_hp;
  }
  return _share;
}

// _hp is held without the buffs' HP sum, which is added here on reading. Above the max, the max is
// also written back to _hp, which is why KeptCurrentHp() compares _hp before and after.
double AttrManager::CurrentHp(double max_hp) {
  double hp = std::ceil(_hp + GetBuffAddAttr(HEROATTRTYPE::HP));
  if (hp > max_hp) {
    hp = max_hp;
    _hp = max_hp;
  }
  return hp;
}

// Caps at the effective max and returns the stored HP, without the buffs' sum: 900 plus 250 under
// a max of 1000 gives 1000.
double AttrManager::AddHp(double amount) {
  HpStored();
  _hp = _hp + amount;
  const double max_hp = GetMaxHp();
  if (_hp > max_hp) _hp = max_hp;
  return _hp;
}

double AttrManager::SubHp(double amount) {
  HpStored();
  _hp = _hp - amount;
  if (_hp < 0) _hp = 0;
  return _hp;
}

double AttrManager::GetAnger() {
  if (_anger < 0) _anger = 0;
  return _anger;
}

// An unforced add stops at FULLANGER; a forced one may pass it, up to MAXANGER. A later unforced
// add of a positive amount brings such anger back down to FULLANGER.
void AttrManager::AddAnger(double amount, bool force) {
  if (_anger + amount > ANGERTYPE::FULLANGER && !force) {
    _anger = ANGERTYPE::FULLANGER;
    return;
  }
  _anger = _anger + amount;
  if (_anger > ANGERTYPE::MAXANGER) _anger = ANGERTYPE::MAXANGER;
}

double AttrManager::SubAnger(double amount) {
  _anger = _anger - amount;
  if (_anger < 0) _anger = 0;
  return _anger;
}

// The add-ons read the current HP (which may lower the stored HP) and the anger: worked out on
// each read, in the order of the sum.
double AttrManager::IncDamageRate(double base, double trait) {
  return std::ceil(base + _owner.GetSpecialMgr().GetSpecialAddonIncDmg() + trait);
}

// The buffs' effect is subtracted before the rounding: 120.5 less 20 gives 101.
double AttrManager::DecDamageRate(double base, double trait) {
  return std::ceil(base + _owner.GetSpecialMgr().GetSpecialAddonDecDmg() + trait -
                   _owner.GetBuffMgr().GetDecDmgByEffect());
}

double AttrManager::GetIncDamageRate() {
  const Rates& k = KeptRates();
  return IncDamageRate(k.inc_dmg_base, k.inc_dmg_trait);
}

double AttrManager::GetDecDamageRate() {
  const Rates& k = KeptRates();
  return DecDamageRate(k.dec_dmg_base, k.dec_dmg_trait);
}

// Base plus buffs only, with no percent scaling, trait bonus or rounding, so for ATK this differs
// from GetAtk(). An invalid id answers -1.
double AttrManager::GetAttrById(int attr_id) {
  if (!ValidId(attr_id)) return -1;
  return _attr[attr_id] + GetBuffAddAttr(attr_id);
}

// A change of base HP or anger moves the current value by the same amount. HP is not capped here;
// the next read of the current HP does that.
void AttrManager::AddAttr(int attr_id, double value) {
  if (!ValidId(attr_id)) return;
  BaseChanged(attr_id);
  _attr[attr_id] = _attr[attr_id] + value;
  if (attr_id == HEROATTRTYPE::HP) _hp = _hp + value;
  if (attr_id == HEROATTRTYPE::ANGER) _anger = _anger + value;
}

// Current HP and anger stop at 0, so adding the same value back is no exact undo: HP of 200 less
// 300 is 0, and 300 more makes it 300.
void AttrManager::SubAttr(int attr_id, double value) {
  if (!ValidId(attr_id)) return;
  BaseChanged(attr_id);
  _attr[attr_id] = _attr[attr_id] - value;
  if (attr_id == HEROATTRTYPE::HP) {
    _hp = _hp - value;
    if (_hp < 0) _hp = 0;
  }
  if (attr_id == HEROATTRTYPE::ANGER) {
    _anger = _anger - value;
    if (_anger < 0) _anger = 0;
  }
}

AttrTable AttrManager::GetAttrTable() {
  const Rates& k = KeptRates();
  const HpValues& h = KeptHp();
  // The reads with effects keep their order: the current HP (which may lower the stored HP)
  // before the damage rates' add-ons, which read it again.
  const double hp = KeptCurrentHp();
  const double inc_dmg = IncDamageRate(k.inc_dmg_base, k.inc_dmg_trait);
  const double dec_dmg = DecDamageRate(k.dec_dmg_base, k.dec_dmg_trait);
  const Attributes& r = k.rate;
  namespace A = HEROATTRTYPE;
  // Designated initializers must follow the order in which AttrTable declares its fields; fields
  // left out, such as BEAT_BACK, keep their default 0.
  return AttrTable{.ATK = k.atk,
                   .DEF = k.def,
                   .HP = hp,
                   .MAX_HP = h.max_hp,
                   .ATK_PERCENT = r[A::ATK_PERCENT],
                   .DEF_PERCENT = r[A::DEF_PERCENT],
                   .HP_PERCENT = h.hp_rate,
                   .CRIT = r[A::CRIT],
                   .DEC_CRIT = r[A::DEC_CRIT],
                   .HIT = r[A::HIT],
                   .MISS = r[A::MISS],
                   .CRIT_DMG = r[A::CRIT_DMG],
                   .DEC_CRIT_DMG = r[A::DEC_CRIT_DMG],
                   .INC_DMG = inc_dmg,
                   .DEC_DMG = dec_dmg,
                   .INC_POISON = r[A::INC_POISON],
                   .DEC_POISON = r[A::DEC_POISON],
                   .INC_BURN = r[A::INC_BURN],
                   .DEC_BURN = r[A::DEC_BURN],
                   .HEAL = r[A::HEAL],
                   .BE_HEAL = r[A::BE_HEAL],
                   .BLOCK = r[A::BLOCK],
                   .DIS_BLOCK = r[A::DIS_BLOCK],
                   .PVP_INC_DMG = r[A::PVP_INC_DMG],
                   .PVP_DEC_DMG = r[A::PVP_DEC_DMG],
                   .ANGER = GetAnger(),
                   .LEVEL = _level};
}

}  // namespace fight
