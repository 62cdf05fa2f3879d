#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_tollgate.pb.h"

#include <google/protobuf/message.h>

#include <functional>

namespace app {

// The earlier stage dialog for one stage of a lair: portrait and name of the lair, stars, the
// stage's drops and last enemy wave, its energy; sweeping once or ten times for a stage won with
// three stars, a hidden lair's tries and reset, and the challenge with the saved lineup.
// `closed` runs when the dialog closes, before its close effect.
class TollgateInfoLayer : public UILayer {
 public:
  static constexpr int kShownDrops = 5;
  static constexpr float kDropSpacing = 75;
  // The head frame is 100 wide: at 0.75 the heads stand 5 apart.
  static constexpr float kEnemySpacing = 80;
  static constexpr float kCellScale = 0.75f;

  explicit TollgateInfoLayer(int stage, std::function<void()> closed = {});

  void updateUI();
  // Runs the entry check and sends the request for `runs` runs (1 or 10) when it passes.
  void sweep(int runs);
  void challenge();
  void close();

 private:
  void fillDrops(UiMap& detail);
  void fillEnemies(UiMap& detail);
  void onSwept(const pro_tollgate::SMopUpTollgate* msg);
  // The stage's energy and legend checks; false after showing why not.
  bool check(int runs) const;

  int stage_ = 0;
  int asked_ = 0;  // runs of the sweep under way
  std::function<void()> closed_;
  UiMap detail_;
};

}  // namespace app
