#pragma once

#include "app/records/FightBack/FightBackRules.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UILayer.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class ArmatureNode;
}

namespace app {

// The territory popup of the counter-attack map, in one of five views: the challenge of the
// next territory, the introduction of a patrol on a free territory, its setup (pet, duration,
// grade, cost), a patrol under way with its accrued rewards, event log and collection, and the
// help view that puts down a riot on a friend's territory. It reads the scene's map live and
// sends the player's requests; the scene answers their replies. The patrol and collect
// requests close it at once.
class FightBackLayer : public UILayer {
 public:
  static constexpr int Type_PK = 1;
  static constexpr int Type_XunLuo = 2;
  static constexpr int Type_XunLuo_2 = 3;
  static constexpr int Type_XunLuoing = 4;
  static constexpr int Type_Help = 5;
  static constexpr int kRewardCells = 11;
  // The help's blow ends by its own animation; this bounds the touch lock should it never end.
  static constexpr float kHelpLockSeconds = 3;

  FightBackLayer(int city, int type, std::shared_ptr<const fight_back_rules::Map> map);
  ~FightBackLayer() override;
  static std::shared_ptr<FightBackLayer> show(int city, int type, std::shared_ptr<const fight_back_rules::Map> map);

  void onEnter() override;
  void onExit() override;
  int defaultZOrder() const override { return 20; }

  int type() const { return type_; }
  int timeType() const { return timeType_; }
  int grade() const { return grade_; }
  std::int64_t chosenPet() const { return pet_; }
  const std::vector<fight_back_rules::Entry>& rewardList() const { return running_; }
  int logLines() const { return logLines_; }

  // What the controls do (the buttons call these).
  void choosePet(std::int64_t uniqueId);
  void chooseDuration(int timeType);
  void chooseGrade(int grade);
  void go();
  void collect();
  void help();
  void challenge();
  // One second of the patrol countdowns.
  void tick();

 private:
  const fight_back_rules::City& city() const;
  bool friendsMap() const;
  void showGroups();
  void drawChallenge();
  void drawIntroduction();
  void drawSetup();
  void drawCost();
  void drawPatrol();
  void drawAccrued();
  void showModel(std::int64_t staticPetId);
  void checkGuide();
  void endHelpBlow();
  void covered();

  int city_;
  int type_;
  std::shared_ptr<const fight_back_rules::Map> map_;
  int timeType_ = 1;
  int grade_ = 1;
  std::int64_t pet_ = 0;
  std::vector<fight_back_rules::Entry> running_;
  int logLines_ = 0;
  bool helped_ = false;
  std::shared_ptr<TouchLock::Guard> lock_;
  std::shared_ptr<engine::ArmatureNode> blow_;
  engine::TimerHandle ticker_{};
  engine::TimerHandle lockTimer_{};
};

}  // namespace app
