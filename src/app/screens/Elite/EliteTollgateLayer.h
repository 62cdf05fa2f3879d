#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace app {

// The popup of one elite chapter: a row per lair (the four elite stages, then the hidden stage
// once the fourth is won) with the stage's picture, number and stars, its claimable stage chest
// and the player's current stage. An open row opens the stage's dialog. Read once when built.
class EliteTollgateLayer : public UILayer {
 public:
  static constexpr float CELL_H = 110;

  static std::shared_ptr<EliteTollgateLayer> show(int chapter);
  explicit EliteTollgateLayer(int chapter);

  int chapter() const { return chapter_; }
  const std::vector<int>& stages() const { return stages_; }
  // The row's picture was tapped.
  void tapRow(int row);
  // The stage whose chest claim went out last (0: none); the screen below handles the reply.
  static int claimedStageChest() { return claimedStage_; }

 private:
  void fillList();
  engine::NodePtr makeRow(int row, int stage);
  void openChest(int stage, UiMap& cell);
  void checkGuide(engine::Node& firstPicture);

  int chapter_ = 0;
  bool ishaveHidden = false;
  std::vector<int> stages_;
  static inline int claimedStage_ = 0;
};

}  // namespace app
