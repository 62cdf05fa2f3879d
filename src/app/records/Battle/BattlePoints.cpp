/*
 * Computes where fighters stand, where a moving caster stops and where area effects aim. Each
 * result starts as a left-side offset from a slot's row, and `onSide` then mirrors it for the
 * enemy camp and adds the screen centre. The rows start as the built-in grid, and the constructor
 * replaces those that the config table supplies. After construction nothing changes, so the
 * queries can be made in any order.
 */
#include "app/records/Battle/BattlePoints.h"

#include "app/records/DataCenter/ConfigData.h"

#include "fight/BattleEnums.h"

#include <algorithm>

namespace app {

namespace {

// In the built-in grid this gap is added to a slot's x for `front` and subtracted for `back`; rows
// read from the table bring their own values.
constexpr float kMeleeGap = 110;       // an attacker stops this far before (or behind) its target
constexpr float kColumnCentreGap = 100;  // movepos 6 stops this much nearer the caster's side
constexpr float kRowGap = 50;            // movepos 7 likewise
constexpr float kRowBack = 75;           // area kind 4: the row's middle, behind its front slot

int clampSlot(int slot) { return std::clamp(slot, 1, BattlePoints::kSlots); }
int frontOfRow(int slot) { return slot <= 3 ? slot : slot - 3; }
int centreOfColumn(int slot) { return slot <= 3 ? 2 : 5; }

}  // namespace

// Slots 1 to 3 fill the front column and 4 to 6 the back one, with `(slot - 1) % 3` choosing the
// height: slot 5 gives index 1, so it stands at (-262, -45). All slots share one aim point,
// halfway between the columns at (-187, -45).
std::array<BattlePoints::Offsets, BattlePoints::kSlots> BattlePoints::builtIn() {
  // Front column nearer the centre; slot 7 behind the middle of the back column.
  constexpr float kFront = -112, kBack = -262, kAvatar = -402;
  constexpr float kRows[] = {80, -45, -170};
  constexpr engine::Vec2 kAim{(kFront + kBack) / 2, kRows[1]};
  std::array<Offsets, kSlots> rows{};
  for (int slot = 1; slot <= kSlots; ++slot) {
    const float x = slot == 7 ? kAvatar : slot <= 3 ? kFront : kBack;
    const float y = slot == 7 ? kRows[1] : kRows[(slot - 1) % 3];
    rows[slot - 1] = {{x, y}, {-40, y}, {x + kMeleeGap, y}, {x - kMeleeGap, y}, kAim};
  }
  return rows;
}

BattlePoints::BattlePoints(const ConfigData* config, engine::Vec2 centre) : centre_(centre) {
  if (!config) return;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const Row row = config->row("st_battlepoint", slot);
    // Skipping the slot leaves its built-in row in place; otherwise all five points are replaced
    // together, so a slot never mixes table and built-in values.
    if (!row || !row.has("posX")) continue;
    auto point = [&row](const char* x, const char* y) {
      return engine::Vec2{row.floating(x), row.floating(y)};
    };
    rows_[slot - 1] = {point("posX", "posY"), point("cenX", "cenY"), point("frontX", "frontY"),
                       point("backX", "backY"), point("targetX", "targetY")};
  }
}

const BattlePoints::Offsets& BattlePoints::offsets(int slot) const { return rows_[clampSlot(slot) - 1]; }

// Any camp other than PEER counts as ours. With the centre at (512, 320), offset (-112, 80)
// becomes (400, 400) for ours and (624, 400) for the enemy.
engine::Vec2 BattlePoints::onSide(engine::Vec2 offset, int camp) const {
  return {camp == fight::CAMPTYPE::PEER ? centre_.x - offset.x : centre_.x + offset.x, centre_.y + offset.y};
}

engine::Vec2 BattlePoints::heroPos(int slot, int camp) const { return onSide(offsets(slot).pos, camp); }

std::optional<BattlePoints::Strike> BattlePoints::strikePoint(int movepos, int casterSlot, int casterCamp, int targetSlot,
                                                             int targetCamp) const {
  const int t = clampSlot(targetSlot);
  // Further toward the caster's side: left for ours, right for the enemy.
  const float towardCaster = casterCamp == fight::CAMPTYPE::PEER ? 1.f : -1.f;
  switch (movepos) {
    case 0: return std::nullopt;
    case 1: return Strike{onSide(offsets(t).front, targetCamp)};
    case 2: return Strike{onSide(offsets(casterSlot).cen, casterCamp)};
    case 3: return Strike{onSide(offsets(t).back, targetCamp), true};
    case 4: return Strike{onSide(offsets(centreOfColumn(t)).front, targetCamp)};
    case 5: return Strike{onSide(offsets(frontOfRow(t)).front, targetCamp)};
    // The extra gap is added after mirroring because its direction depends on the caster's camp,
    // not the target's. On the built-in grid with the centre at (512, 320), our caster against
    // enemy slot 1 uses slot 2's front at x 514 and stops at 414.
    case 6: return Strike{onSide(offsets(centreOfColumn(t)).front, targetCamp) + engine::Vec2{towardCaster * kColumnCentreGap, 0}};
    case 7: return Strike{onSide(offsets(frontOfRow(t)).front, targetCamp) + engine::Vec2{towardCaster * kRowGap, 0}};
    default: return Strike{centre_};
  }
}

std::optional<engine::Vec2> BattlePoints::areaPoint(int kind, int targetSlot, int targetCamp) const {
  const int t = clampSlot(targetSlot);
  const Offsets& r = offsets(t);
  const Offsets& f = offsets(frontOfRow(t));
  switch (kind) {
    case 2: return onSide(r.target, targetCamp);
    // A back-column target moves the aim by the distance between the columns: -262 - (-112) = -150
    // on the built-in grid, so x goes from -187 to -337. The shift is made before `onSide`, so it
    // mirrors with the rest.
    case 3: return onSide(t <= 3 ? r.target : r.target + engine::Vec2{r.pos.x - f.pos.x, 0}, targetCamp);
    case 4: return onSide({f.pos.x - kRowBack, f.pos.y}, targetCamp);
    default: return std::nullopt;
  }
}

}  // namespace app
