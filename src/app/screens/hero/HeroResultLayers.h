#pragma once

#include "app/records/DataCenter/HeroData.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>

namespace app {

// The result of an advance (or of a breakthrough level) of a servant (layout
// "HeroUIall/HeroUIView_advancedSuccess"): the model, the grade or the power and breakthrough
// change, both heads, six attributes before and after and the skill the advance unlocks,
// revealed group by group 0.3 s apart. Confirm closes it at once.
class HeroAdvanceSuccessLayer : public UILayer {
 public:
  static constexpr int Type_Advance = 1;
  static constexpr int Type_Break = 2;
  static constexpr float kGroupSeconds = 0.3f;
  static constexpr std::uint8_t kBackdrop = 204;

  HeroAdvanceSuccessLayer(const HeroData& oldHero, const HeroData& newHero, int type = Type_Advance);
  void playShowEffect();
  void onEnter() override;

 private:
  int type_;
};

// The result of a star rise (layout "HeroUIall/HeroUIView_starUpgrade"): the model, the new
// stars and the talent that opens with them. Confirm closes it at once.
class HeroStarUpSuccessLayer : public UILayer {
 public:
  HeroStarUpSuccessLayer(double fightPowerOld, double fightPowerNew, std::int64_t heroId, int newStar);
};

}  // namespace app
