#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>

namespace pro_arena {
class SEnterFight;
class SSearchRival;
}  // namespace pro_arena

namespace app {

class StrategyData;

// The melee arena popup: score, rank, team power and tries left from the hub's state, the team
// editor (the team lives on the server), a rival search whose result shows for 1.3 s under a
// touch block before the fight request goes out, the fight shown from the server's stored
// battle, tries bought with diamonds, the fight records, the ranking window and the arena
// store, and the countdown to the weekly season's end (Sundays 21:00 server time). Records
// `MAP_TYPE_PVP` while open, so the hub reopens it after the fight.
class DaluandouLayer : public UILayer {
 public:
  static constexpr float kResultShowSeconds = 0.3f;
  static constexpr float kResultFadeDelay = 0.8f;
  static constexpr float kResultFadeSeconds = 0.5f;
  static constexpr int kBlockZ = 100000;
  static constexpr int kRankBoard = 103;
  static constexpr int kArenaStore = 2;

  DaluandouLayer();

  void updateContent();
  void initContentInfo();
  // Shows a search result, then runs its follow-up (the fight request after a rival was found).
  void prepareEnterPVP(const pro_arena::SSearchRival& reply);
  void tapSearch();
  void openBuyDialog();
  void onFight(const pro_arena::SEnterFight& reply);

  // The seconds the season countdown holds now.
  std::int64_t seasonCount() const { return count_; }
  bool blocked() const { return block_ != nullptr; }

 private:
  void tick(float elapsed);
  void editTeam();
  StrategyData* hub() const;

  std::int64_t count_ = 0;
  engine::TimerHandle countdown_{};
  std::shared_ptr<engine::Node> block_;
};

}  // namespace app
