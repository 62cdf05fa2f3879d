#pragma once

#include "app/records/Strengthen/BallWakeupRules.h"
#include "app/screens/Strengthen/GrowthTabNode.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

namespace pro_morlball {
class SMorlballWakeup;
}

namespace app {

// Tab 2 of the ball growth scene: the effect of the next awakening level, its gold, item and
// spare balls against what the player holds, and CMorlballWakeup. The tab owns the reply while it
// is in the scene.
class wakeupBallNode : public GrowthTabNode {
 public:
  wakeupBallNode();
  void onEnter() override;
  void onExit() override;

  void update() override;
  void OnWakeup();
  void applyReply(const pro_morlball::SMorlballWakeup& reply);

  std::int64_t needGold() const { return step_.gold; }
  bool isMeetItem() const { return step_.materialsMet(); }
  UiMap& ui() { return ui_; }

 private:
  void drawMaterial(int i, const BallWakeupRules::Material& material, const std::string& name, int quality);

  UiMap ui_;
  BallWakeupRules::Step step_;
  WhileShown handlers_;
};

}  // namespace app
