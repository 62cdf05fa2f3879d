#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace app {

class HeroData;

// The treasure panel of the servant detail layer (layout "HeroUIall/HeroUIView_baoju"): the one
// treasure the servant owns (the st_treasure row naming it), grey while not worn, its base
// bonus, strengthen and refine levels. The icon opens the worn or the not-worn popup (whose
// equip button sends CPutOnTreasure); strengthen and refine open from player level 28 once the
// treasure is worn; the trial button leads to the trial tower.
class HeroBaojuNode : public engine::Node {
 public:
  explicit HeroBaojuNode(const HeroData& herodata);

  void updateUI(const HeroData& herodata);
  // The put-on reply succeeded: the servant wears its treasure.
  void petOnBaojuSuccess();
  void playEffect();
  void updateBaojuInfo();
  void iconTouch();
  void strengthenTouch();
  void refineTouch();
  void trialsTouch();
  std::int64_t treasureId() const { return treasureId_; }
  UiMap& uimap() { return uimap_; }

  void onEnter() override;
  void onExit() override;

 private:
  UiMap uimap_;
  std::int64_t heroId_ = 0;
  std::int64_t treasureId_ = 0;
  std::shared_ptr<engine::Node> refine_red_point;
  std::function<void()> stopListening_;
};

}  // namespace app
