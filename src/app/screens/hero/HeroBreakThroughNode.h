#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <cstdint>

namespace app {

class HeroData;

// The breakthrough panel of the servant detail layer (layout "HeroUIall/HeroUIView_breakthrough"):
// the breach level, the life and defence bonuses reached and those of the next step, ten
// progress cells, and the chips and breach stones the next step needs. Its button checks the
// player level, the chips and the stones in that order and sends CHeroBreach; the layer calls
// onHeroBreakSuccess on a successful reply.
class HeroBreakThroughNode : public engine::Node {
 public:
  static constexpr int kCells = 10;

  explicit HeroBreakThroughNode(const HeroData& herodata);

  void updateUI(const HeroData& herodata);
  Row getCurtBreakCfg(int level, int steps) const;
  Row getNxtBreakCfg(int level, int steps) const;
  void setProgress(int breakCount);
  void breakTouch();
  void onHeroBreakSuccess();
  void playBreakSuccessEffect(int index);
  UiMap& uimap() { return uimap_; }
  UiMap& need(int i) { return needs_[static_cast<std::size_t>(i - 1)]; }

 private:
  std::int64_t chipId() const;
  std::int64_t chipsHeld() const;

  UiMap uimap_;
  std::int64_t heroId_ = 0;
  std::array<UiMap, 2> needs_;
};

}  // namespace app
