#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <memory>

namespace app {

class HeroData;
class HeroInfoLayer;

// The information panel of the servant detail layer (layout "HeroUIall/HeroUIView_servantInfo"):
// model, name, career, level, advance grade, breakthrough badge, power, exp, the chips toward
// the next star and the six equipment places of the current advance rank. Its buttons put on
// one or all pieces (CPutOnEquip, CPutOnAllEquip), advance (CAdvance), rise a star
// (CUpdateHeroStar), find chips and switch the layer's left panel. Each refusal is a toast and
// sends nothing; the layer applies the replies and calls back for the effects.
class HeroInfoNode : public engine::Node {
 public:
  static constexpr int kPlaces = 6;

  HeroInfoNode(const HeroData& herodata, HeroInfoLayer& layer);

  void updateUI(const HeroData& herodata);
  void showEquipEffect(int pos);
  void showAutoEquipEffect(int oldEquip, int newEquip);
  void equipPlusTouch(int pos);
  void oneKeyTouch();
  void advanceTouch();
  void starTouch();
  UiMap& uimap() { return uimap_; }
  UiMap& cell(int pos) { return cells_[static_cast<std::size_t>(pos - 1)]; }
  // The piece of a place at the shown servant's career and advance.
  std::int64_t equipOf(int pos) const;

 private:
  std::shared_ptr<engine::Node> redPointOn(const char* button);

  UiMap uimap_;
  HeroInfoLayer& layer_;
  std::int64_t heroId_ = 0;
  std::array<UiMap, kPlaces> cells_;
  std::shared_ptr<engine::Node> one_key_red_point, star_red_point, baoju_red_point, skill_red_point;
};

}  // namespace app
