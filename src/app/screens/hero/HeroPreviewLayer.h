#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Node;
}

namespace app {

// The preview of a servant not held yet (layout "HeroUIall/HeroUIView_servantUncallInfo"): card
// picture, model, career, name, description, its four skills with their tips and the chip
// progress. The summon button (enough chips) hands the chip id to `callFunc` and closes; the
// chip button shows where to get chips. Refreshed when a shop closes.
class HeroPreviewLayer : public UILayer {
 public:
  HeroPreviewLayer(std::int64_t heroId, std::function<void(std::int64_t chipId)> callFunc);

  void updateHero(std::int64_t heroId);
  void updateUI() { updateHero(hero_id); }
  void close();
  void onEnter() override;

  // The servant's model in `container`, playing "stand", with a touch area whose taps play
  // walk, cast, dead and win01 in turn (each back to "stand" when it ends).
  static void addHeroModle(engine::Node& container, std::int64_t heroId);

 private:
  std::int64_t chipId() const;

  std::int64_t hero_id = 0;
  std::function<void(std::int64_t)> callFunc_;
};

}  // namespace app
