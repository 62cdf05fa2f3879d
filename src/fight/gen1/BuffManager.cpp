/*
 * Keeps one combatant's buffs and turns them into damage, healing, shielding and packs. Each buff
 * works from its own copy of its table row and reports through its holder's driver. Queries scan
 * the list by effect, so percentages of several buffs with the same effect add up. The removal
 * methods share RemoveWhere, which has a buff send its pack before it is destroyed.
 */
#include "fight/gen1/BuffManager.h"

#include <cmath>

#include "fight/gen1/BattleController.h"
#include "fight/gen1/Skill.h"

namespace gen1 {

Buff::Buff(const BuffRow& row, Combatant& holder, Skill* source)
    : _row(row), _holder(holder), _time(row.buff_time), _shield_left(row.param) {
  // The caster is kept as id and camp, not as a pointer; without a source it stays absent.
  if (source != nullptr) _caster = source->Caster().Ref();
}

void Buff::ReSetBuffCount(Skill* source) {
  _time = _row.buff_time;
  _shield_left = _row.param;
  // Without a source the earlier caster stays credited, though time and shield are renewed.
  if (source != nullptr) _caster = source->Caster().Ref();
}

void Buff::RunBuff() {
  // A dead holder takes no poison damage, but the act is still counted below.
  if (_row.effect == BUFFTYPE::POISON && !_holder.IsDeath()) {
    HitInfo hit;
    hit.skill_or_buff = SKILL_OR_BUFF::BUFF;
    hit.id = _row.config_id;
    hit.source = _caster;
    _holder.SubHp(_row.param, hit);
  }
  _time -= 1;
}

void Buff::RemoveBuff() {
  Pack pack{FIGHTCMD::REMOVEBUFF, _holder.BuffPackId(), _holder.GetCamp(), "RemoveBuff", {}};
  pack.Add("buff_id", static_cast<double>(_row.config_id));
  _holder.battle_logic.SetFightData(std::move(pack));
}

double Buff::Absorb(double amount) {
  double taken = std::min(amount, _shield_left);
  if (taken < 0) taken = 0;
  _shield_left -= taken;
  return taken;
}

Buff* BuffManager::Find(int buff_id) {
  for (auto& buff : _buffs) {
    if (buff->GetId() == buff_id) return buff.get();
  }
  return nullptr;
}

bool BuffManager::Holds(int effect) const {
  for (const auto& buff : _buffs) {
    if (buff->GetEffect() == effect) return true;
  }
  return false;
}

double BuffManager::Sum(int effect) const {
  double total = 0;
  for (const auto& buff : _buffs) {
    if (buff->GetEffect() == effect) total += buff->GetParam();
  }
  return total;
}

// A hit of 100.5 on shields of 30 and 20 leaves 50.5, answered as 51. A used-up shield stays in
// the list and absorbs 0.
double BuffManager::SubShield(double hp) {
  double absorbed = 0;
  for (auto& buff : _buffs) {
    if (hp - absorbed <= 0) break;
    if (buff->GetEffect() == BUFFTYPE::SHIELD || buff->GetEffect() == BUFFTYPE::BOUTSHIELD) {
      absorbed += buff->Absorb(hp - absorbed);
    }
  }
  if (absorbed > 0) {
    Pack pack{FIGHTCMD::ABSORB, _holder.GetId(), _holder.GetCamp(), "Absorb", {}};
    pack.Add("num", absorbed);
    _holder.battle_logic.SetFightData(std::move(pack));
  }
  return std::ceil(hp - absorbed);
}

template <typename Pred>
void BuffManager::RemoveWhere(Pred pred) {
  for (auto it = _buffs.begin(); it != _buffs.end();) {
    if (pred(**it)) {
      (*it)->RemoveBuff();
      // erase already answers the next element, so the iterator advances by hand only when the
      // buff is kept.
      it = _buffs.erase(it);
    } else {
      ++it;
    }
  }
}

void BuffManager::Dispel() {
  RemoveWhere([](const Buff& buff) { return buff.Row().is_remove > 0; });
}

void BuffManager::Refine() {
  RemoveWhere([](const Buff& buff) { return buff.Row().is_clean > 0; });
}

void BuffManager::RemoveBuffById(int buff_id) {
  if (buff_id == 0) return;
  RemoveWhere([buff_id](const Buff& buff) { return buff.GetId() == buff_id; });
}

void BuffManager::AddThiredHurt(double amount) {
  // With held parameters 20 and 10, an amount of 200 adds 60.
  _thired_hurt += amount * Sum(BUFFTYPE::THIREDHURT) / 100;
}

double BuffManager::HasCasterGift() {
  double anger = 0;
  for (const auto& buff : _buffs) {
    if (buff->GetEffect() != BUFFTYPE::CASTERGIFT || buff->GetParam() <= 0) continue;
    anger += buff->GetParam();
    Pack pack{FIGHTCMD::GROWUP, _holder.BuffPackId(), _holder.GetCamp(), "GrowUp", {}};
    pack.Add("buff_id", static_cast<double>(buff->GetId()));
    _holder.battle_logic.SetFightData(std::move(pack));
  }
  return anger;
}

Buff* BuffManager::HasChunGe() {
  for (auto& buff : _buffs) {
    if (buff->GetEffect() == BUFFTYPE::CHUNGE) return buff.get();
  }
  return nullptr;
}

void BuffManager::ChunGeEffect(Buff& revive) {
  // With 5000 base HP and a parameter of 30 this restores 1500.
  double amount = std::max(1.0, _holder.GetBaseHp() * revive.GetParam() / 100);
  _holder.AddHp(amount, {SKILL_OR_BUFF::BUFF, revive.GetId(), std::nullopt});
}

void BuffManager::RemoveChunGe() {
  Buff* revive = HasChunGe();
  if (revive == nullptr) return;
  // The id is copied because the removal destroys the buff that revive points at.
  int id = revive->GetId();
  RemoveWhere([id](const Buff& buff) { return buff.GetId() == id; });
}

}  // namespace gen1
