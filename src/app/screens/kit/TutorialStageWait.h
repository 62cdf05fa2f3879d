#pragma once

#include <map>

namespace app {

// The tutorial's road past a lost stage battle. The hand leads the player from a stage dialog's
// challenge button into the battle; when that battle is lost, the tutorial no longer forces
// anything: it saves the step of that stage's challenge with the stage, and waits, with the
// step at 0, so that every screen answers taps and the player can grow the team. The wait
// outlasts a restart (the server keeps it with the saved step). When the player opens that
// stage again, the step goes back to its challenge and the hand points at the button again.
class TutorialStageWait {
 public:
  // The stage dialogs' challenge steps (the hand on the challenge button), each with the step
  // that stands while the battle it starts is fought.
  static const std::map<double, double>& challengeSteps();

  // A stage battle was lost. When the current step is one a challenge set, the tutorial waits at
  // `tollgate`: the challenge step's `save_guide_id` is saved with the stage and the step is 0.
  // True when the tutorial now waits; nothing changes otherwise.
  static bool stageLost(int tollgate);

  // The stage the tutorial waits at, 0 when it does not wait.
  static int waitingAt();

  // The player opens `tollgate`: when the tutorial waits there, the step becomes that stage's
  // challenge step again and the wait ends (the server's ends with the challenge's own save).
  // True then.
  static bool stageOpened(int tollgate);
};

}  // namespace app
