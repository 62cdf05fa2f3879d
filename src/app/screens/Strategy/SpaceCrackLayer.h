#pragma once

#include "app/screens/kit/UILayer.h"

#include <array>
#include <memory>

namespace app {

class SpaceCrackData;

// The space crack over the strategy hub: ten stages as runes over a turning circle, the stars
// won on each, the bar towards 25 stars and the cards earned (10, 15, 25). The current
// stage's three lineups come in as cards whose fight button leads through the lineup editor
// into the battle; back from a win the cards fly out, the stage's stars pop in, the counters
// move on and the next stage's cards fly in. The battle is the server's, handed over as a
// stored battle; none is fought from 04:55:00 to 05:04:59.
class SpaceCrackLayer : public UILayer {
 public:
  SpaceCrackLayer();

  void initAnimation();
  void initContent();
  void initEnemyNode();
  void openTollegateLayer();
  void closeTollegateLayer();
  void showBattleWin();
  void setCallCardInfo(int stars);
  void editTeamData();
  bool canEnterBattle() const;

  int shownStage() const { return shown_; }
  int progressShown() const { return resNum_; }
  int progressTarget() const { return desNum_; }
  int cardCount() const;
  // The lineup cards standing, 0 to 3.
  int cardsOnScreen() const;

 private:
  SpaceCrackData* crack() const;
  void playSegment(int k, bool once);
  void stopAtSegment(int k, bool atEnd);
  void showStars(int stage, int stars);
  void startFight(int team);

  std::array<std::shared_ptr<engine::Node>, 3> cards_{};
  int shown_ = 1;
  int resNum_ = 0;
  int desNum_ = 0;
  float climb_ = 0;
};

}  // namespace app
