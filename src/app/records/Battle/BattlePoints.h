#pragma once

#include "engine/base/Vec2.h"

#include <array>
#include <optional>

namespace app {

class ConfigData;

// The points of the battle grid, read from `st_battlepoint` (one row per slot 1 to 7). Every
// column is an offset from the screen centre written for the left side (ours); a point on the
// right side negates the horizontal offset and keeps the vertical one. A slot the table lacks
// keeps the built-in grid, so a short table never leaves a fighter without a place.
class BattlePoints {
 public:
  struct Offsets {
    engine::Vec2 pos, cen, front, back, target;
  };
  static constexpr int kSlots = 7;

  BattlePoints() = default;
  BattlePoints(const ConfigData* config, engine::Vec2 centre);

  // Where a fighter of that camp stands at that slot (ids outside 1..7 take the nearest slot).
  engine::Vec2 heroPos(int slot, int camp) const;
  // Where a caster moving with `movepos` stops: nothing for 0 (it stays), the screen centre
  // for an unknown kind. `turns` is set when it arrives behind its target and must face back.
  struct Strike {
    engine::Vec2 point;
    bool turns = false;
  };
  std::optional<Strike> strikePoint(int movepos, int casterSlot, int casterCamp, int targetSlot, int targetCamp) const;
  // The aim point of the ground and sky effects of kinds 2 to 4 against a main target; kinds
  // 1, 5 and 6 are the screen centre and the target's own bones, which the battlefield knows.
  std::optional<engine::Vec2> areaPoint(int kind, int targetSlot, int targetCamp) const;

  const Offsets& offsets(int slot) const;
  engine::Vec2 centre() const { return centre_; }

 private:
  engine::Vec2 onSide(engine::Vec2 offset, int camp) const;
  engine::Vec2 centre_{512, 320};
  std::array<Offsets, kSlots> rows_ = builtIn();
  static std::array<Offsets, kSlots> builtIn();
};

}  // namespace app
