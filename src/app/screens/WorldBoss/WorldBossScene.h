#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pro_world_boss {
class SWorldBossFight;
}

namespace app {

class PublicTopNode;

// The world boss shared by the server's players: while a boss is up, its HP, the end of its
// run, the player's fights left (3 a boss) and cool-down; while none is, the summoning value
// towards the next. The state comes from the server on every visit (through the bosses'
// record, which the one `SWorldBossData` handler fills); a one-second tick counts the run and
// the cool-down down and asks again, once, when the run ends. A fight is the server's and is
// shown at once on the battle screen, which comes back here.
class WorldBossScene : public SceneView {
 public:
  WorldBossScene(MyApp& app, std::string name);
  ~WorldBossScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // The live state arrived: draws the boss up or resting.
  void applyState();
  // One second of the server clock.
  void tick();
  void tapChallenge();

  bool waiting() const { return !received_; }
  bool bossUp() const { return bossUp_; }
  std::int64_t runEnd() const { return runEnd_; }
  std::int64_t coolDownEnd() const { return coolDownEnd_; }
  std::optional<int> fightsUsed() const { return fightsUsed_; }
  int rank() const { return rank_; }
  UiMap& uimap() { return ui_; }

 private:
  void onFight(const pro_world_boss::SWorldBossFight& reply);
  void drawFightsLeft();
  std::int64_t now() const;

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  bool received_ = false;
  int bossLevel_ = 0;
  std::int64_t damage_ = 0;
  int rank_ = 0;
  bool bossUp_ = false;
  std::int64_t runEnd_ = 0;
  std::int64_t bar_ = 0;
  std::int64_t coolDownEnd_ = 0;
  std::optional<int> fightsUsed_;
  std::int64_t askedForRunEnd_ = 0;  // the run end already asked about, so a lagging reply asks no more
  engine::TimerHandle ticker_{};
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
