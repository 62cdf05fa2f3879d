#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <string>

namespace app {

// The pause popup of a battle: the music and sound switches (selected = off, as the sound
// module keeps them), continue, and quit.
//
// Quit in a test battle fires `QelEvent.BattleExit`. Otherwise it fires `QelEvent.BattleStop`,
// reports the stage as failed ("user exit") to analytics when the engine mode is manual (1) and
// a stage is being fought, and fires `QelEvent.BattleUserLeave` in every mode, so the battle
// always ends as left by the player (whose result the battle scene shows). Either way the popup
// closes and the director runs again.
class BattlePauseLayer : public UILayer {
 public:
  static constexpr const char* kLayout = "GeneralUIall/GeneralUIView_pause";
  static constexpr const char* kUserExit = "user exit";

  struct Battle {
    bool testBattle = false;
    int fightType = 1;
    int stageId = 0;
    // Runs when the popup closes, by continue or quit (the battle scene resumes its field).
    std::function<void()> closed;
    // The analytics report of a stage the player left.
    std::function<void(const std::string& mission, const std::string& why)> missionFailed;
  };

  explicit BattlePauseLayer(Battle battle);

 private:
  void quit();

  Battle battle_;
};

}  // namespace app
