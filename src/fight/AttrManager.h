#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "fight/AttrTable.h"
#include "fight/BattleEnums.h"

namespace fight {

class HeroController;

// A fighter's base attributes, current HP and current anger, and its effective values: the base
// values with the buffs' sums and the traits' bonuses, with a fixed rounding per value.
//
// Effective values are kept between reads and worked out again after what they rest on
// changed: the base values, the buffs' sums (BuffSumChanged()) and the traits (Invalidate()),
// whether a debuff is carried (DebuffsChanged()), and the stored HP. The damage rates'
// add-ons read the HP share and the anger and are worked out on each read. A read of the
// current HP may lower the stored HP; it is kept only when it did not. Builds with assertions
// check every kept value against a fresh one on each read.
class AttrManager {
 public:
  using Attributes = std::array<double, HEROATTRTYPE::COUNT + 1>;  // by HEROATTRTYPE, [0] unused

  AttrManager(HeroController& owner, const Attributes& attr, double cur_hp, double cur_anger, double level);

  // The traits changed: nothing kept holds.
  void Invalidate() {
    _stale_rates = kAllRates;
    _hp_kept = _current_hp_kept = false;
  }
  // The buffs' sum for one attribute changed.
  void BuffSumChanged(int attr_id);
  // A buff joined or left the list: the rates are stale where a trait's bonus hangs on a debuff.
  void DebuffsChanged();

  AttrTable GetAttrTable();
  // Read for every hit and every step's result: the kept values are answered inline.
  double GetMaxHp() {
#ifdef NDEBUG
    if (_hp_kept) return _hp_values.max_hp;
#endif
    return KeptHp().max_hp;
  }
  double GetCurrentHp() {
#ifdef NDEBUG
    if (_current_hp_kept) return _current_hp;
#endif
    return KeptCurrentHp();
  }
  double GetHpRate();
  // Current HP over max HP, within 0 to 1; 0 without max HP (the current HP is then not read).
  double GetHpShare();
  double AddHp(double amount);
  double SubHp(double amount);
  double GetAnger();
  void AddAnger(double amount, bool force);
  double SubAnger(double amount);
  void CleanAnger() { _anger = 0; }

  double GetAtk();
  double GetDef();
  double GetAtkRate() { return KeptRate(HEROATTRTYPE::ATK_PERCENT); }
  double GetDefRate() { return KeptRate(HEROATTRTYPE::DEF_PERCENT); }
  double GetCritRate() { return KeptRate(HEROATTRTYPE::CRIT); }
  double GetDecCritRate() { return KeptRate(HEROATTRTYPE::DEC_CRIT); }
  double GetHitRate() { return KeptRate(HEROATTRTYPE::HIT); }
  double GetMissRate() { return KeptRate(HEROATTRTYPE::MISS); }
  double GetCritDamageRate() { return KeptRate(HEROATTRTYPE::CRIT_DMG); }
  double GetDecCritDamageRate() { return KeptRate(HEROATTRTYPE::DEC_CRIT_DMG); }
  double GetIncPoisonRate() { return KeptRate(HEROATTRTYPE::INC_POISON); }
  double GetDecPoisonRate() { return KeptRate(HEROATTRTYPE::DEC_POISON); }
  double GetIncBurnRate() { return KeptRate(HEROATTRTYPE::INC_BURN); }
  double GetDecBurnRate() { return KeptRate(HEROATTRTYPE::DEC_BURN); }
  double GetHealRate() { return KeptRate(HEROATTRTYPE::HEAL); }
  double GetBeHealRate() { return KeptRate(HEROATTRTYPE::BE_HEAL); }
  double GetBlockRate() { return KeptRate(HEROATTRTYPE::BLOCK); }
  double GetDisBlockRate() { return KeptRate(HEROATTRTYPE::DIS_BLOCK); }
  double GetPvpIncDamage() { return KeptRate(HEROATTRTYPE::PVP_INC_DMG); }
  double GetPvpDecDamage() { return KeptRate(HEROATTRTYPE::PVP_DEC_DMG); }
  double GetIncDamageRate();
  double GetDecDamageRate();

  double GetAttrById(int attr_id);
  void AddAttr(int attr_id, double value);
  void SubAttr(int attr_id, double value);
  double GetBuffAddAttr(int attr_id);
  double GetBase(int attr_id) const { return _attr[attr_id]; }

 private:
  // The values resting on the base values, the buffs' sums, the traits and the debuffs.
  struct Rates {
    Attributes rate{};  // Rate(id) for the plain rates (PlainRate())
    double atk = 0;
    double def = 0;
    // The damage rates before their add-ons: base plus buffs, and the traits' bonus.
    double inc_dmg_base = 0;
    double inc_dmg_trait = 0;
    double dec_dmg_base = 0;
    double dec_dmg_trait = 0;
    bool operator==(const Rates&) const = default;
  };
  // The values resting on the base values and the buffs' sums alone.
  struct HpValues {
    double max_hp = 0;
    double hp_rate = 0;
    bool operator==(const HpValues&) const = default;
  };
  // Bits by attribute id: the kept rates resting on that attribute are stale.
  static constexpr std::uint64_t kAllRates = ((std::uint64_t{1} << HEROATTRTYPE::COUNT) - 1) << 1;
  static constexpr std::uint64_t Bit(int attr_id) { return std::uint64_t{1} << attr_id; }
  const Rates& KeptRates();
  // Works out again the kept rates that rest on the attributes of `stale`.
  void RefreshRates(std::uint64_t stale);
  // A base value changed: what rests on it is stale.
  void BaseChanged(int attr_id);
  const HpValues& KeptHp();
  double KeptCurrentHp();
  Rates WorkRates();
  HpValues WorkHp();
  double KeptRate(int attr_id);
  void HpStored() { _current_hp_kept = false; }

  double Rate(int attr_id);
  double TraitBonus(int attr_id);
  double ScaledValue(int value_id, double rate);
  double MaxHp();
  double HpRate();
  double CurrentHp(double max_hp);
  double IncDamageRate(double base, double trait);
  double DecDamageRate(double base, double trait);

  HeroController& _owner;
  Attributes _attr{};
  double _hp = 0;
  double _anger = 0;
  double _level = 0;
  Rates _rates;
  HpValues _hp_values;
  double _current_hp = 0;
  // The last share worked out and the HP values it came from; read on every hit and by traits.
  double _share = 0;
  double _share_hp = std::numeric_limits<double>::quiet_NaN();
  double _share_max_hp = std::numeric_limits<double>::quiet_NaN();
  std::uint64_t _stale_rates = kAllRates;
  bool _hp_kept = false;
  bool _current_hp_kept = false;
};

}  // namespace fight
