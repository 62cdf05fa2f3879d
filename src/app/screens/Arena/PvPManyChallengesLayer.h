#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>

namespace pro_arena {
class SArenaQuickChallenge;
}

namespace app {

// Up to five arena battles in a row against one rival below the player, fought by the server
// without replay, one request at a time, each result listed as it comes. A stop layer over the
// waiting overlay leaves only its stop button while the run goes on. The run stops on a
// level-up, after five results or when no challenge is left; after at most three results
// without a level-up it also offers the vigor item. A refused request shows its code and
// sends nothing more; the stop button still ends the run. A popup runs once.
class PvPManyChallengesLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 150;

  explicit PvPManyChallengesLayer(int rank);
  static std::shared_ptr<PvPManyChallengesLayer> show(int rank);

  void onEnter() override;
  void onExit() override;

  // The stop button: no further request; a result on its way is still listed.
  void stopRun();
  bool running() const { return running_; }
  int results() const { return results_; }
  bool stopLayerShown() const { return stop_ != nullptr; }
  int defaultZOrder() const override { return 20; }

 private:
  void sendNext();
  void onResult(const pro_arena::SArenaQuickChallenge& reply);
  void addRow(const pro_arena::SArenaQuickChallenge& reply);
  void endRun();
  void drawVigor();

  int rank_;
  int results_ = 0;
  bool running_ = false;
  bool started_ = false;
  std::shared_ptr<UILayer> stop_;
};

}  // namespace app
