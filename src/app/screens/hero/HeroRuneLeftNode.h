#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <vector>

namespace app {

class HeroData;
class HeroInfoLayer;

// The left rune panel of the servant detail layer (layout "HeroUIall/HeroUIView_fuwen_left"):
// the picked rune's attributes now and at the next level, its experience bar and six rune
// gems. Pressing a gem feeds one at once and one every 0.025 s while held, predicting the bar
// (five times a gem's experience on a critical feed), until the bar is full, the gems run out,
// the finger leaves the gem or lifts; the press then sends one CUpdateRune with the count fed.
// Feeding starts only while the layer's right panel is the rune tab.
class HeroRuneLeftNode : public engine::Node {
 public:
  static constexpr int kGemCells = 6;
  static constexpr float kFeedSeconds = 0.025f;
  static constexpr int kCriticalTimes = 5;

  struct Gem {
    std::int64_t item_id = 0;
    std::int64_t number = 0;
    int quality = 0;
    std::int64_t exp = 0;
    std::int64_t critical = 0;
  };

  HeroRuneLeftNode(const HeroData& herodata, HeroInfoLayer& layer);

  void updateUI(const HeroData& herodata, int pos = 0);
  // Adds predicted experience; true when the bar is full.
  bool runeLeftAddExp(std::int64_t addExp);
  bool isBaoshiBaoji(const Gem& gem, int curLv, int pos) const;
  // A press on gem cell `index` (1 to 6) starts feeding; the release stops it.
  void pressGem(int index);
  void stopFeeding();
  int pickedPos() const { return pos_; }
  int fedCount() const { return fed_; }
  std::int64_t predictedExp() const { return exp_; }
  const std::vector<Gem>& gems() const { return gems_; }
  UiMap& uimap() { return uimap_; }
  UiMap& gemCell(int index) { return cells_[static_cast<std::size_t>(index - 1)]; }

 private:
  void feedOne();
  void onTouch(engine::TouchEventType type);

  UiMap uimap_;
  HeroInfoLayer& layer_;
  std::int64_t heroId_ = 0;
  int pos_ = 1;
  std::vector<Gem> gems_;
  std::array<UiMap, kGemCells> cells_;
  int target_ = 0;
  int fed_ = 0;
  std::int64_t exp_ = 0, maxExp_ = 0;
  engine::TimerHandle timer_{};
};

}  // namespace app
