/*
 * Moves the tutorial's current step, `guide` in the player info, between a stage's fighting step,
 * 0 and its challenge step. A loss finds the fighting step in the table, keeps the challenge's
 * saved step with the stage in `TutorialWait` and sends both on. Opening the same stage searches
 * the table by that saved step and puts the challenge step back.
 */
#include "app/screens/kit/TutorialStageWait.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TutorialWait.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include <cmath>
#include <cstdint>

namespace app {

namespace {

PlayerInfo* player() {
  DyDataManager* model = kitModel();
  return model != nullptr ? &model->roleData().player_info() : nullptr;
}

// Config rows are looked up by whole numbers, so a step such as 66.6 gives 0 instead of the row of
// 66. A missing model or row gives 0 too, which `stageLost` takes as a reason to change nothing.
std::int64_t savedStepOf(double step) {
  DyDataManager* model = kitModel();
  if (model == nullptr || step != std::floor(step)) return 0;
  const Row row = model->config().row("st_guide", static_cast<std::int64_t>(step));
  return row ? row.integer("save_guide_id") : 0;
}

}  // namespace

// Step 66 moves to the sub-step 66.6, which the level-up popup of its battle moves on to 67.
const std::map<double, double>& TutorialStageWait::challengeSteps() {
  static const std::map<double, double> steps{{11, 12},   {29, 31},   {48, 49},   {66, 66.6}, {68, 72},   {75, 76},
                                              {88, 90},   {91, 92},   {105, 107}, {108, 109}, {111, 114}, {127, 128},
                                              {131, 132}, {208, 209}, {210, 211}, {212, 0}};
  return steps;
}

bool TutorialStageWait::stageLost(int tollgate) {
  PlayerInfo* info = player();
  // A step of 0 has to leave here: the entry {212, 0} would otherwise match it.
  if (info == nullptr || tollgate == 0 || info->guide == 0) return false;
  for (const auto& [challenge, fighting] : challengeSteps()) {
    // With the step at 31, the entry {29, 31} matches and the save of step 29 is the one kept.
    if (fighting != info->guide) continue;
    const std::int64_t saved = savedStepOf(challenge);
    if (saved == 0) return false;
    info->guide = 0;
    TutorialWait::shared().set(tollgate, static_cast<double>(saved));
    NewGuildeLayer::sendGuideWait(saved, tollgate);
    return true;
  }
  return false;
}

int TutorialStageWait::waitingAt() { return TutorialWait::shared().tollgate(); }

bool TutorialStageWait::stageOpened(int tollgate) {
  PlayerInfo* info = player();
  TutorialWait& wait = TutorialWait::shared();
  if (info == nullptr || tollgate == 0 || wait.tollgate() != tollgate) return false;
  // The challenge step whose save is the one kept for the wait.
  for (const auto& entry : challengeSteps()) {
    if (savedStepOf(entry.first) != static_cast<std::int64_t>(wait.checkpoint())) continue;
    info->guide = entry.first;
    wait.clear();
    return true;
  }
  return false;
}

}  // namespace app
