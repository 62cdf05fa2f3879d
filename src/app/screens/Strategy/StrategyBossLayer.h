#pragma once

#include "app/records/Strategy/BossGateRules.h"
#include "app/screens/kit/UILayer.h"

#include "engine/scene/Node.h"

#include <cstdint>

namespace app {

// The boss gate popup: today's boss (Mondays, Wednesdays and Fridays) with its name and model,
// which weekday form is today's, whether the gate is not yet open, open (12:00:00 to 19:59:59
// server time) or closed, the fights left, fights bought with diamonds, the boss damage
// ranking, and the boss battle, an ordinary stage battle on today's stage. A one-second timer
// moves the state forward within the day. Records `MAP_TYPE_WORLDBOSS` while open. Its reward
// button opens the score rewards.
class StrategyBossLayer : public UILayer {
 public:
  static constexpr int kDefaultModel = 6217;
  static constexpr int kRankBoard = 110;
  static constexpr int kBossConsume = 105;

  StrategyBossLayer();

  void updateContent();
  void checkRedPoint();
  void showWorldBoss(bool isOpen);
  void initTimeHandle();
  void tapFight();
  void openBuyPrompt();

  boss_gate_rules::OpenState openState() const { return openState_; }
  bool ticking() const { return static_cast<bool>(timer_); }

 private:
  void tick(float elapsed);
  void startBattle();
  void stopTimer();

  boss_gate_rules::OpenState openState_ = boss_gate_rules::NotOpen;
  double secondsLeft_ = 0;
  engine::TimerHandle timer_{};
};

}  // namespace app
