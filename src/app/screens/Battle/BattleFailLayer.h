#pragma once

#include "app/screens/Battle/BattleResultSources.h"
#include "app/screens/kit/UILayer.h"

#include <functional>

namespace app {

// The defeat screen over the battlefield, complete from its creation: the experience, gold and
// prestige of the battle with the level bar, or the condition text for the kinds that give
// none; the get-stronger button; the fight music stopped for the defeat sound, and 3 s later
// the music of the screen the battle returns to. Any tap elsewhere fires
// `QelEvent.BattleExit` at once (or runs `leave` when one is given).
class BattleFailLayer : public UILayer {
 public:
  static constexpr const char* kLayout = "TollgateUIall/lose";
  static constexpr float kMusicDelay = 3;

  explicit BattleFailLayer(BattleResultSources sources, std::function<void()> leave = {});

  // The current stage is an elite or hidden elite stage (no row: not elite).
  bool isEliteTollgate() const;

 private:
  void fill();

  BattleResultSources sources_;
  std::function<void()> leave_;
  int snapshotLevel_ = 0;
  std::int64_t playerExpMax_ = DEFAULT_MAX_EXP;
};

}  // namespace app
