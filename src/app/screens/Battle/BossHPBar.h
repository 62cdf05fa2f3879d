#pragma once

#include "engine/scene/Scheduler.h"

#include <memory>
#include <string>

namespace engine {
class LoadingBar;
class Node;
}

namespace app {

// A boss's life as stacked bar layers of cycling colours, bound to three widgets a screen
// provides: the bar of the current layer, an image of the next layer's colour and a text of
// the layers still behind the current one. It adds no nodes. Every frame a pending layer change
// empties the layer at 1 % of a layer and starts the next full; with none pending the layer
// slides toward its target by the same step. The last layer has colour 10, the one before it 9,
// and so on backwards, cycling every ten layers.
class BossHPBar {
 public:
  static constexpr int MAX_HP_COUNT = 10;

  // `count` layers behind the first; the text widget is an engine::Text or engine::AtlasLabel.
  // Without the colour pictures, a child "stand_in" of the bar or the image shows the colour.
  BossHPBar(std::shared_ptr<engine::LoadingBar> bar, std::shared_ptr<engine::Node> nextImage,
            std::shared_ptr<engine::Node> countText, int count);
  ~BossHPBar();
  BossHPBar(const BossHPBar&) = delete;
  BossHPBar& operator=(const BossHPBar&) = delete;

  void setMaxHp(double max);
  void setCurrHp(double hp);
  void tweenTo(double hp);
  // One more layer change to play; the new layer then slides to `cur`.
  void nextHp(double cur);
  void resetIndex();

  // The colour picture of a colour index 1 to 10.
  static std::string colourImage(int index);
  int currentColour() const;
  int nextColour() const;
  int hpIndex() const { return hpIndex_; }
  int totalCount() const { return totalCount_; }
  int pendingChanges() const { return targetCount_; }
  double curHp() const { return curHp_; }
  double targetHp() const { return targetHp_; }
  double eachHp() const { return eachHp_; }

 private:
  void step();
  void updateColor();
  void updateHpCount();
  void show();
  int colourOf(int layersAhead) const;

  std::shared_ptr<engine::LoadingBar> bar_;
  std::shared_ptr<engine::Node> nextImage_;
  std::shared_ptr<engine::Node> countText_;
  engine::TimerHandle timer_{};
  double maxHp_ = 100;
  double curHp_ = 100;
  double targetHp_ = 100;
  double eachHp_ = 1;
  int targetCount_ = 0;
  int totalCount_ = 1;
  int hpIndex_ = 1;
};

}  // namespace app
