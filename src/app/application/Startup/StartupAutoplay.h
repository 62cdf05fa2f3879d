#pragma once

#include "engine/director/FrameHooks.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

// The first visible node of that name below `root` (depth first, hidden subtrees skipped).
engine::Node* findVisibleNode(engine::Node& root, const std::string& name);
// A touch down and up on the middle of the node, as a finger would give it.
void tapNode(engine::Node& node);

// A development aid for unattended runs (the run script, demonstrations): it plays the start-up
// screens the way a player would, with one account: confirms the notices and the update, logs
// in, enters the chosen server and takes the offered gender and name, then taps where the
// tutorial's first steps point; when the link is spoiled it presses the connection box's buttons
// and logs in again. Once the player is logged in with all initial data (and past those first
// steps) it logs "logged in as ..." (a line nothing else writes) and calls `finished`.
class StartupAutoplay {
 public:
  StartupAutoplay(std::string account, std::function<void()> finished);
  ~StartupAutoplay();

 private:
  void step();
  bool tap(const std::string& name);
  // Taps the tutorial overlay on screen where a person would; false when none is up.
  bool tapTutorial();

  std::string account_;
  std::function<void()> finished_;
  std::unique_ptr<engine::ScopedFrameHook> hook_;
  std::string lastScene_;
  float sinceStep_ = 0;
  int quietSteps_ = 0;
  int tutorialTaps_ = 0;
  int stepsAwaitingTutorial_ = 0;
  bool nameSent_ = false;  // the name page was confirmed once
  bool done_ = false;
};

}  // namespace app
