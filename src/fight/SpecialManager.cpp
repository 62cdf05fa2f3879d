/*
 * Keeps one fighter's trait rows and carries out their effects when the battle reaches a trigger
 * point. Init sorts the rows by kind and builds the index that the later walks rely on, so it must
 * run before a trigger is fired. RunTrigger takes the kinds of a point in table order and hands
 * each row to RunEffect. An effect either acts on fighters directly or writes its answer into the
 * TriggerRecord, which the code that fired the trigger reads afterwards.
 */
#include "fight/SpecialManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "fight/BattleEnums.h"
#include "fight/BuffManager.h"
#include "fight/FightLog.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"
#include "fight/SkillTargetHelper.h"

namespace fight {

namespace S = SPECIALTYPE;

namespace {

// The kinds that act at each fired trigger point, in the walk order (ascending value).
constexpr int kBegin[] = {S::REPLACE_SKILL_ALL, S::ADD_TARGET_BUFF_BEGIN, S::ADD_ATTR_DURINGFIGHT};
constexpr int kAfterAct[] = {S::ADD_BUFF_AFTERACT, S::ADD_ATTR_AFTERACT};
// The order decides the outcome within one round end: both heals and the new buffs come before the
// debuff cleaning, which therefore works on the state they leave.
constexpr int kRoundOver[] = {S::RECOVER_DAMAGE_HP_ROUNDOVER, S::ADD_DMG_DECDMG_ROUNDOVER,
                              S::RECOVER_HP_BY_ATK_ROUNDOVER, S::ADD_BUFF_ROUNDOVER,
                              S::CLEAN_DEBUFF_ROUNDOVER};
constexpr int kKillEnemy[] = {S::ADD_ANGER_AFTERKILL, S::ADD_BUFF_AFTERKILL};
constexpr int kAfterDie[] = {S::TARGET_ADD_BUFF_BEKILLED};
constexpr int kAfterBlock[] = {S::ADD_BUFF_AFTERBLOCK};
constexpr int kBeforeGetBuff[] = {S::IMMUNE_BUFF_DURINGFIGHT};
constexpr int kAfterGetBuff[] = {S::TARGET_COPY_BUFF};
constexpr int kRecoverAnger[] = {S::RECOVER_ONE_ANGER_DURINGFIGHT};

// The spans point at the constant arrays above and stay valid for the whole run. Being constexpr,
// the function also feeds the table built below.
constexpr std::span<const int> KindsAt(TriggerPoint point) {
  switch (point) {
    case TriggerPoint::BEGIN:
      return kBegin;
    case TriggerPoint::AFTER_ACT:
      return kAfterAct;
    case TriggerPoint::ROUNDOVER:
      return kRoundOver;
    case TriggerPoint::KILL_ENEMY:
      return kKillEnemy;
    case TriggerPoint::AFTER_DIE:
      return kAfterDie;
    case TriggerPoint::AFTER_BLOCK:
      return kAfterBlock;
    case TriggerPoint::BEFORE_GET_BUFF:
      return kBeforeGetBuff;
    case TriggerPoint::AFTER_GET_BUFF:
      return kAfterGetBuff;
    case TriggerPoint::RECOVER_ANGER:
      return kRecoverAnger;
    default:
      return {};  // BEFORE_ACT and the points nothing fires
  }
}

// Relies on AFTER_PARTNER_ATTACK being the last trigger point. A point added behind it would get
// no bit in the table, and each point needs a value below 32 to fit the mask.
constexpr int kTriggerPointCount = static_cast<int>(TriggerPoint::AFTER_PARTNER_ATTACK) + 1;

// By kind: bits by TriggerPoint of the points at which the kind acts.
constexpr std::array<std::uint32_t, S::COUNT + 1> kTriggerPointsOfKind = [] {
  std::array<std::uint32_t, S::COUNT + 1> points{};
  for (int point = 0; point < kTriggerPointCount; ++point) {
    // Derived from the same lists RunTrigger walks, so the two cannot disagree. A kind listed at
    // two points gets both bits.
    for (int kind : KindsAt(static_cast<TriggerPoint>(point))) points[kind] |= std::uint32_t{1} << point;
  }
  return points;
}();

}  // namespace

int SpecialManager::Draw(int n) const { return _role_mgr.random(n); }

void SpecialManager::Log(const SpecialRow& row) {
  if (!FightLog::Enabled()) return;
  FightLog::Debug("Special %s special_id:%d, param1:%d, param2:%d, param3:%d", S::nameOf(row.special_type),
                  row.config_id, row.param1, row.param2, row.param3);
}

// The types are resolved from this fighter's side. The list is a copy, so effects run over it do
// not change who is visited.
RoleList SpecialManager::TargetsOf(int target_type) {
  SkillTargetHelper helper(_role_mgr, &_hero);
  return helper.GetTargetByType(target_type);
}

SpecialManager::SpecialManager(HeroController& hero, RoleManager& role_mgr)
    : _hero(hero), _role_mgr(role_mgr), _rows(role_mgr.Memory()) {}

void SpecialManager::Init(const std::vector<int>& specials) {
  const BattleTables& tables = _role_mgr.Tables();
  // Each id is looked up once. A kind no rule reads acts nowhere; of the replacements only the
  // greatest id is kept (the first of equal ones).
  _rows.clear();
  _rows.reserve(specials.size());
  for (int id : specials) {
    const SpecialRow* row = tables.FindSpecial(id);
    // Besides skipping unknown ids, this keeps the kind within the bounds of the tables it indexes
    // below.
    if (!row || row->special_type < S::FIRST || row->special_type > S::COUNT) continue;
    if (row->special_type == S::REPLACE_SKILL_ALL) {
      auto kept = std::find_if(_rows.begin(), _rows.end(),
                               [](const SpecialRow* r) { return r->special_type == S::REPLACE_SKILL_ALL; });
      if (kept != _rows.end()) {
        // The greater id takes over the slot of the earlier one, so ids 12, 30 and 7 leave a
        // single row, 30. RunTrigger thus finds at most one replacement to apply.
        if (row->config_id > (*kept)->config_id) *kept = row;
        continue;
      }
    }
    _rows.push_back(row);
  }
  // Kind after kind, each kind in list order: a fighter has a handful of traits, so sorting
  // them in place by insertion costs less than counting out every kind.
  for (std::size_t i = 1; i < _rows.size(); ++i) {
    const SpecialRow* row = _rows[i];
    std::size_t j = i;
    // Only strictly greater kinds move up, so rows of the same kind keep the order of the list and
    // act in that order.
    for (; j > 0 && _rows[j - 1]->special_type > row->special_type; --j) _rows[j] = _rows[j - 1];
    _rows[j] = row;
  }
  // _start[k]: the first row of a kind k or above.
  std::size_t kind = 0;
  const auto count = static_cast<std::uint32_t>(_rows.size());
  _kinds = {};
  _acting_points = 0;
  for (std::uint32_t at = 0; at < count; ++at) {
    const auto row_kind = static_cast<std::size_t>(_rows[at]->special_type);
    // For sorted kinds 3, 3, 7 this sets entries 0 to 3 to 0 and entries 4 to 7 to 2, and the loop
    // after it sets the rest to 3. The rows of kind 3 then run from entry 3 to just before entry
    // 4, and a kind without rows has equal bounds.
    for (; kind <= row_kind; ++kind) _start[kind] = at;
    // One bit per kind over 64-bit words: kind 70 would be bit 6 of word 1.
    _kinds[row_kind >> 6] |= std::uint64_t{1} << (row_kind & 63);
    // Collects the points at which at least one row acts, so a point whose bit is clear has
    // nothing to run.
    _acting_points |= kTriggerPointsOfKind[row_kind];
  }
  for (; kind < _start.size(); ++kind) _start[kind] = count;
  _under_debuff_attrs = 0;
  for (const SpecialRow* row : Of(S::ADD_ATTR_UNDERDEBUFF)) {
    // Attribute numbers outside 1 to 63 are left out, as a shift by 64 or more is undefined.
    if (row->param1 >= 1 && row->param1 < 64) _under_debuff_attrs |= std::uint64_t{1} << row->param1;
  }
  _hero.GetModel().Attrs().Invalidate();  // some traits add to attributes
}

// Rows of one point share the same record, so when two of them write the same field the later one
// stands. The record may be null; effects that need it then do nothing.
void SpecialManager::RunTrigger(TriggerPoint opportunity, TriggerRecord* result, HeroController* killer) {
  for (int kind : KindsAt(opportunity)) {
    // The index is fixed after Init, so nested walks (buffs given inside) stay sound.
    for (const SpecialRow* row : Of(kind)) {
      if (RunEffect(kind, *row, result, killer) && FightLog::Enabled()) {
        FightLog::Debug("Trigger %s special_id:%d, param1:%d, param2:%d", S::nameOf(kind), row->config_id,
                        row->param1, row->param2);
      }
    }
  }
}

// The result tells whether the row took effect, and RunTrigger uses it to log only those that did.
bool SpecialManager::RunEffect(int kind, const SpecialRow& row, TriggerRecord* result,
                               HeroController* killer) {
  switch (kind) {
    case S::REPLACE_SKILL_ALL:
      if (row.param1 <= 0 || row.param2 <= 0) return false;
      _hero.ReplaceSkill(row.param1, row.param2);
      return true;
    case S::ADD_TARGET_BUFF_BEGIN:
      return BuffTheTargets(row);
    case S::ADD_ATTR_DURINGFIGHT:
    case S::ADD_ATTR_AFTERACT:
      return RaiseOwnAttr(row);
    case S::ADD_BUFF_AFTERACT:
    case S::ADD_BUFF_ROUNDOVER:
    case S::ADD_BUFF_AFTERKILL:
    case S::ADD_BUFF_AFTERBLOCK:
      // The test for death comes first, so a dead fighter chooses no targets and spends no random
      // draw on them. ADD_TARGET_BUFF_BEGIN goes without this test.
      return !_hero.IsDead() && BuffTheTargets(row);
    case S::RECOVER_DAMAGE_HP_ROUNDOVER:
      return HealByAttack(row, false);
    case S::RECOVER_HP_BY_ATK_ROUNDOVER:
      return HealByAttack(row, true);
    case S::ADD_DMG_DECDMG_ROUNDOVER:
      // One positive parameter is enough: 50 and 0 raise INC_DMG by 50 and leave DEC_DMG alone.
      if (_hero.IsDead() || (row.param1 <= 0 && row.param2 <= 0)) return false;
      if (row.param1 > 0) _hero.AddAttr(HEROATTRTYPE::INC_DMG, row.param1);
      if (row.param2 > 0) _hero.AddAttr(HEROATTRTYPE::DEC_DMG, row.param2);
      return true;
    case S::CLEAN_DEBUFF_ROUNDOVER:
      return CleanDebuffRoundover(row);
    case S::ADD_ANGER_AFTERKILL:
      return AddAngerAfterKill(row);
    case S::IMMUNE_BUFF_DURINGFIGHT:
      if (!result) return false;
      result->can_add_buff = false;
      return true;
    case S::TARGET_COPY_BUFF:
      return result && CopyBuffToCaster(*result);
    case S::RECOVER_ONE_ANGER_DURINGFIGHT:
      if (!result) return false;
      // This replaces the amount already in the record, such as the per-round gain SkillController
      // puts there, and does not add to it.
      result->recover_anger = 1;
      return true;
    case S::TARGET_ADD_BUFF_BEKILLED:
      return KillerAddBuff(row, killer);
    default:
      return false;
  }
}

// Here param1 is a target type and param2 a buff id. Finding no target still counts as having
// acted.
bool SpecialManager::BuffTheTargets(const SpecialRow& row) {
  if (row.param1 <= 0 || row.param2 <= 0) return false;
  for (HeroController* target : TargetsOf(row.param1)) {
    // Asked again for each target, because the self type returns the fighter even when it is dead.
    if (!target->IsDead()) target->AddBuff(&_hero, row.param2);
  }
  return true;
}

bool SpecialManager::RaiseOwnAttr(const SpecialRow& row) {
  if (row.param1 <= 0 || row.param2 <= 0 || _hero.IsDead()) return false;
  _hero.AddAttr(row.param1, row.param2);
  return true;
}

bool SpecialManager::HealByAttack(const SpecialRow& row, bool round_first) {
  if (row.param1 <= 0 || _hero.IsDead()) return false;
  // The parameter counts thousandths of the attack: 2000 attack with 150 heals 300.
  double amount = _hero.GetATK() * row.param1 / 1000;
  if (round_first) {
    // A negative attack would make a negative heal; it counts as a heal of 0.
    amount = std::max(std::ceil(amount), 0.0);
  } else if (amount <= 0) {
    return false;
  }
  _hero.AddHp(amount, HealSource{SKILL_OR_BUFF::SPECIAL, row.config_id, {}, {}, false});
  return true;
}

bool SpecialManager::CleanDebuffRoundover(const SpecialRow& row) {
  if (row.param1 <= 0 || _hero.IsDead()) return false;
  for (HeroController* target : TargetsOf(row.param1)) {
    if (!target->IsDead()) target->GetBuffMgr().Refine();
  }
  return true;
}

bool SpecialManager::AddAngerAfterKill(const SpecialRow& row) {
  // The guard is the manager's: one anger gain on kills per step, whichever trait gave it.
  const int step = _role_mgr.GetStep();
  if (row.param1 <= 0 || _hero.IsDead() || step <= _kill_add_anger_step) return false;
  // Stored before the anger is given. If one step brings two kills, or the fighter has two such
  // traits, the first gain records the step and the rest are refused until the step number grows.
  _kill_add_anger_step = step;
  _hero.AddAnger(row.param1, true);
  return true;
}

// Gives the buff in the record back to the fighter who cast it, with that fighter as both giver
// and receiver. A buff already refused through can_add_buff is not copied, nor is one marked
// ignore_copy_buff.
bool SpecialManager::CopyBuffToCaster(TriggerRecord& record) {
  HeroController* giver = record.caster;
  if (record.ignore_copy_buff || !giver || giver->IsDead() || !record.can_add_buff || record.buff_id == 0) {
    return false;
  }
  if (record.buff_num && *record.buff_num != 0) {
    giver->AddBuffByIdNum(giver, record.buff_id, *record.buff_num, true);
  } else {
    giver->AddBuff(giver, record.buff_id, true);
  }
  return true;
}

// Here param1 is the buff id itself, since the receiver is already known. The fighter that owns
// the trait is passed as the giver, and a death without a killer does nothing.
bool SpecialManager::KillerAddBuff(const SpecialRow& row, HeroController* killer) {
  if (!killer || row.param1 <= 0 || killer->IsDead()) return false;
  killer->AddBuff(&_hero, row.param1, true);
  return true;
}

}  // namespace fight
