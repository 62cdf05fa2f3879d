#include "fight/BuffManager.h"

#include <algorithm>

#include "fight/FightPackManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"

namespace fight {

std::shared_ptr<Buff> BuffManager::CreateBuff(HeroController* caster, int buff_id, double number) const {
  return std::allocate_shared<Buff>(std::pmr::polymorphic_allocator<Buff>(_buffs.get_allocator()), caster, buff_id,
                                    number, _hero.GetRoleMgr().Tables());
}

bool BuffManager::AttachBuff(const std::shared_ptr<Buff>& buff) {
  if (!buff->AttachTo(_hero)) return false;
  _buffs.push_back(buff);
  ListChanged(*buff, 1);
  return true;
}

std::shared_ptr<Buff> BuffManager::AddBuff(HeroController* caster, int buff_id) {
  for (const auto& buff : _buffs) {
    if (buff->GetBuffId() != buff_id) continue;
    _hero.GetRoleMgr().Packs().AddBuff(_hero.GetId(), _hero.GetCamp(), buff_id);
    auto kept = buff;  // the refresh may take records out of the list
    kept->Refresh(caster);
    return kept;
  }
  auto buff = CreateBuff(caster, buff_id, 0);
  if (AttachBuff(buff)) _hero.GetRoleMgr().Packs().AddBuff(_hero.GetId(), _hero.GetCamp(), buff_id);
  return buff;
}

std::shared_ptr<Buff> BuffManager::AddBuffByIdNum(HeroController* caster, int buff_id, double number) {
  for (const auto& buff : _buffs) {
    if (buff->GetBuffId() != buff_id) continue;
    auto kept = buff;
    kept->AddNum(number);
    kept->Refresh(caster);
    return kept;
  }
  auto buff = CreateBuff(caster, buff_id, number);
  if (AttachBuff(buff)) _hero.GetRoleMgr().Packs().AddBuff(_hero.GetId(), _hero.GetCamp(), buff_id);
  return buff;
}

void BuffManager::RemoveAt(size_t index) {
  auto buff = _buffs[index];
  _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(index));
  ListChanged(*buff, -1);
  buff->Remove();
}

bool BuffManager::RemoveBuff(int buff_id) {
  for (size_t i = 0; i < _buffs.size(); ++i) {
    if (_buffs[i]->GetBuffId() == buff_id) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}

void BuffManager::RemoveAllBuffs() {
  while (!_buffs.empty()) RemoveAt(0);
}

template <class Pred>
void BuffManager::RemoveWhere(Pred pred) {
  size_t i = 0;
  while (i < _buffs.size()) {
    if (pred(*_buffs[i])) {
      RemoveAt(i);
    } else {
      ++i;
    }
  }
}

void BuffManager::Refine() {
  RemoveWhere([](const Buff& b) { return b.CanClean(); });
}

void BuffManager::Dispel() {
  RemoveWhere([](const Buff& b) { return b.CanDispel(); });
}

void BuffManager::ActionBeginUpdate() {
  // A tick may take records out (a drained shield, a used reborn, every record at death); the
  // record that moves into a passed position is then skipped in this act.
  // The record is held while it ticks, since the tick may take it out of the list.
  for (size_t p = 0; p < _buffs.size(); ++p) {
    if (!_buffs[p]->IsActive()) continue;
    auto buff = _buffs[p];
    buff->UpdateOnSufferBeforeActor();
  }
}

double BuffManager::SubShield(double damage) {
  // Every hit asks; most fighters carry no shield.
  if (_records_of[BUFFTYPE::SHIELD] == 0 && _records_of[BUFFTYPE::EXCESSIVE_HEAL_SHIELD] == 0) return damage;
  double rest = damage;
  size_t p = 0;
  while (p < _buffs.size()) {
    auto [absorbed, drained] = _buffs[p]->SubShield(rest);  // touches the record alone
    rest -= absorbed;
    if (rest <= 0) break;  // a shield drained by exactly the rest stays, with 0 points
    if (drained) {
      RemoveAt(p);
    } else {
      ++p;
    }
  }
  if (rest < damage) {
    _hero.GetRoleMgr().Packs().AbsorbDamage(_hero.GetId(), _hero.GetCamp(), damage - rest);
  }
  return rest;
}

std::pair<int, int> BuffManager::GetRebornHealFactor() {
  if (_records_of[BUFFTYPE::REBORN] == 0) return {0, 0};
  const size_t count = _buffs.size();
  for (size_t i = 0; i < count && i < _buffs.size(); ++i) {
    const int percent = _buffs[i]->GetRebornHealFactor();
    if (percent > 0) {
      const int buff_id = _buffs[i]->GetBuffId();
      RemoveAt(i);
      return {buff_id, percent};
    }
  }
  return {0, 0};
}

void BuffManager::GetBoomDamage(int /*id*/, int /*camp*/) {
  // The hitting caster is passed but not consulted: the first active bomb goes off.
  if (_records_of[BUFFTYPE::BOOM] == 0) return;
  for (const auto& candidate : _buffs) {
    if (!candidate->GetBoom()) continue;
    auto bomb = candidate;
    bomb->RunBoom();
    if (!_hero.IsDead()) bomb->Remove();
    auto it = std::find(_buffs.begin(), _buffs.end(), bomb);
    if (it != _buffs.end()) {
      _buffs.erase(it);
      ListChanged(*bomb, -1);
    }
    return;
  }
}

void BuffManager::CheckGetAngerBuff() {
  if (_records_of[BUFFTYPE::GET_ANGER] == 0) return;
  const size_t count = _buffs.size();
  for (size_t i = 0; i < count && i < _buffs.size(); ++i) {
    if (!_buffs[i]->IsActiveKind(BUFFTYPE::GET_ANGER)) continue;  // the others do nothing here
    auto buff = _buffs[i];  // held: the anger it gives may change the list
    buff->CheckGetAnger();
  }
}

// Whether the list holds a debuff is a condition of some traits' attribute bonuses.
void BuffManager::ListChanged(const Buff& buff, int change) {
  const int effect = buff.GetBuffEffect();
  if (effect >= 0 && effect < kCountedEffects) _records_of[effect] += change;
  _hero.GetModel().Attrs().DebuffsChanged();
}

void BuffManager::AddBuffAttr(const AttrContribution& contribution) {
  for (const auto& [attr, amount] : contribution) {
    _buff_attrs[attr] += amount;
    _hero.GetModel().Attrs().BuffSumChanged(attr);
  }
}

void BuffManager::RemoveBuffAttr(const AttrContribution& contribution) {
  for (const auto& [attr, amount] : contribution) {
    _buff_attrs[attr] -= amount;
    _hero.GetModel().Attrs().BuffSumChanged(attr);
  }
}

// The queries of every hit below mostly find no record of their kind: the counts answer first.
double BuffManager::GetReflectBuffDamage(double damage) const {
  if (_records_of[BUFFTYPE::REFLECT] == 0) return 0;
  double sum = 0;
  for (const auto& buff : _buffs) {
    const double answer = buff->GetReflectDamage(damage);
    if (answer > 0) sum += answer;
  }
  return sum;
}

int BuffManager::GetDoubleDamageBuffRate() const {
  if (_records_of[BUFFTYPE::DOUBLE_DMG] == 0) return 0;
  int best = 0;
  for (const auto& buff : _buffs) best = std::max(best, buff->GetDoubleDamageRate());
  return best;
}

int BuffManager::GetDeathKillBuffRate() const {
  if (_records_of[BUFFTYPE::DEATH_KILL] == 0) return 0;
  int best = 0;
  for (const auto& buff : _buffs) best = std::max(best, buff->GetDeathKillRate());
  return best;
}

std::pair<int, int> BuffManager::GetMissHealBuffFactor() const {
  if (_records_of[BUFFTYPE::MISS_HEAL] == 0) return {0, 0};
  std::pair<int, int> best{0, 0};
  for (const auto& buff : _buffs) {
    const int rate = buff->GetMissHealFactor();
    if (rate > best.first) best = {rate, buff->GetBuffId()};
  }
  return best;
}

double BuffManager::GetBuffHealByDamage(double damage) const {
  if (_records_of[BUFFTYPE::HEAL_CHANGE_GIVE_HP] == 0) return 0;
  double best = 0;
  for (const auto& buff : _buffs) best = std::max(best, buff->GetBuffHealByDamage(damage));
  return best;
}

double BuffManager::GetDecDmgByEffect() const {
  if (_records_of[BUFFTYPE::INC_DAMAGE_BY_EFFECT] == 0) return 0;  // read for every hit; most fighters carry none
  double sum = 0;
  for (const auto& buff : _buffs) {
    const double answer = buff->GetDecDmgByEffect();
    if (answer > 0) sum += answer;
  }
  return sum;
}

bool BuffManager::HasBuff() const {
  return std::any_of(_buffs.begin(), _buffs.end(), [](const auto& b) { return b->IsBuff(); });
}

bool BuffManager::HasDebuff() const {
  return std::any_of(_buffs.begin(), _buffs.end(), [](const auto& b) { return b->IsDebuff(); });
}

int BuffManager::GetBuffCountByEffect(int effect) const {
  int count = 0;
  for (const auto& buff : _buffs) {
    if (buff->GetBuffEffect() == effect) count += buff->GetOverlay();
  }
  return count;
}

}  // namespace fight
