#pragma once

#include "app/screens/kit/NoticePopup.h"

#include <optional>
#include <vector>

namespace app {

// The player's level rose: old and new level, energy and vigor before and after the level's
// refill, what opens now and what opens next, and the soft-tutorial step of the new level.
class tipsLeveUpLayer : public NoticePopup {
 public:
  struct Feature {
    std::string icon, name, desc;
    int level = 0;
    bool openNow = true;
  };

  // Shows when an old level is recorded and the new one is higher; consumes the record.
  static bool show(std::optional<int> frontLv = std::nullopt, std::optional<int> curLv = std::nullopt);
  // The soft-tutorial step a level starts (0 for none, and always in iOS builds).
  static int getGuildeId(int level);
  // Up to four entries: the new level's own, then the next level with entries.
  static std::vector<Feature> features(int curLv);

  // What closing the popup does to the tutorial: the step that stands after a battle moves on
  // (to the next step on the map, or to the home screen's); other steps stay.
  static void moveTutorialOn();
  // The steps after chapter 2's battles (of steps 75, 91 and 108) that the popup's close moves:
  // the map moves them itself when it shows again with no level-up due, so that the tutorial
  // does not stand still on a player who levelled elsewhere.
  static bool movesTutorialAfterBattle(double step);

  tipsLeveUpLayer(int frontLv, int curLv);
  int setData(int frontLv, int curLv);
  int defaultZOrder() const override { return 10; }

 protected:
  void onOver() override;
  void onClose() override;

 private:
  void onGo();
  int jump_ = 0;
};

}  // namespace app
