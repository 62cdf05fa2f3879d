/*
 * Plays a layered life bar from three values: the current layer's life, its target and a queue of
 * layer changes. Callers set these, and the frame callback registered on the bar widget moves the
 * life one step and redraws; only setCurrHp jumps at once. While changes are queued the target is
 * ignored, and each emptied layer advances the index from which the colours and the remaining
 * count are derived.
 */
#include "app/screens/Battle/BossHPBar.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

constexpr const char* kStandIn = "stand_in";

// Without the colour pictures a widget's "stand_in" box (when it has one) shows the layer's
// colour, and for the bar its filled part.
void paintStandIn(engine::Node& widget, int colour, float percent) {
  auto* box = widget.childByName(kStandIn);
  if (!box || engine::FileUtils::shared().exists(BossHPBar::colourImage(colour))) return;
  static constexpr engine::Color3B kColours[BossHPBar::MAX_HP_COUNT] = {
      {120, 60, 200}, {60, 90, 220}, {40, 170, 220}, {40, 190, 120}, {130, 200, 50},
      {230, 210, 40}, {240, 150, 30}, {230, 90, 40}, {220, 50, 90}, {210, 40, 40}};
  box->setColor(kColours[std::clamp(colour, 1, BossHPBar::MAX_HP_COUNT) - 1]);
  box->setScaleX(std::clamp(percent, 0.f, 100.f) / 100);
}

}  // namespace

BossHPBar::BossHPBar(std::shared_ptr<engine::LoadingBar> bar, std::shared_ptr<engine::Node> nextImage,
                     std::shared_ptr<engine::Node> countText, int count)
    : bar_(std::move(bar)), nextImage_(std::move(nextImage)), countText_(std::move(countText)), totalCount_(count + 1) {
  // The callback captures `this` while the bar is shared and may outlive this object, so the
  // destructor must unschedule it through the handle kept here.
  if (bar_) timer_ = bar_->scheduleUpdate([this](float) { step(); });
  resetIndex();
}

BossHPBar::~BossHPBar() {
  if (bar_) bar_->unschedule(timer_);
}

std::string BossHPBar::colourImage(int index) {
  char name[64];
  std::snprintf(name, sizeof name, "UI/zhandouUI/boss_life_progressBar%02d.png", index);
  return name;
}

int BossHPBar::colourOf(int layersAhead) const {
  // The remainder takes the divisor's sign, so one layer past the last wraps to colour 1.
  const int remainder = ((layersAhead % MAX_HP_COUNT) + MAX_HP_COUNT) % MAX_HP_COUNT;
  // With 12 layers the first has 11 after it: remainder 1, colour 9. The last has 0 after it:
  // colour 10.
  return MAX_HP_COUNT - remainder;
}

int BossHPBar::currentColour() const { return colourOf(totalCount_ - hpIndex_); }
int BossHPBar::nextColour() const { return colourOf(totalCount_ - hpIndex_ - 1); }

void BossHPBar::setMaxHp(double max) {
  maxHp_ = max;
  // A step is a hundredth of a layer, so a full layer drains in about 100 frames whatever its
  // size.
  eachHp_ = max / 100;
}

void BossHPBar::setCurrHp(double hp) {
  curHp_ = targetHp_ = hp;
  show();
}

void BossHPBar::tweenTo(double hp) { targetHp_ = std::max(hp, 0.0); }

void BossHPBar::nextHp(double cur) {
  // Calls add up: three of them queue three changes, but only the last `cur` stays as the target.
  ++targetCount_;
  targetHp_ = cur;
}

void BossHPBar::resetIndex() {
  hpIndex_ = 1;
  updateColor();
  updateHpCount();
}

void BossHPBar::updateColor() {
  if (bar_) {
    bar_->setImage(colourImage(currentColour()));
    show();
  }
  if (!nextImage_) return;
  // Nothing lies behind the last layer, so the picture is hidden; its colour would otherwise wrap
  // round to 1.
  if (hpIndex_ + 1 > totalCount_) {
    nextImage_->setVisible(false);
    return;
  }
  if (auto* image = dynamic_cast<engine::ImageView*>(nextImage_.get())) image->setImage(colourImage(nextColour()));
  paintStandIn(*nextImage_, nextColour(), 100);
  nextImage_->setVisible(true);
}

void BossHPBar::updateHpCount() {
  const std::string text = "." + std::to_string(totalCount_ - hpIndex_);
  if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(countText_.get())) atlas->setString(text);
  // The atlas draws its first cell for '.'; plain text writes that cell as a times sign.
  else if (auto* plain = dynamic_cast<engine::Text*>(countText_.get())) plain->setString("×" + text.substr(1));
}

void BossHPBar::step() {
  if (targetCount_ > 0) {
    curHp_ -= eachHp_;
    // From a full layer of 100, step 100 reaches 0 and is drawn empty; step 101 falls below and
    // starts the next layer full.
    if (curHp_ < 0) {
      curHp_ = maxHp_;
      --targetCount_;
      ++hpIndex_;
      updateColor();
      updateHpCount();
    }
  } else if (curHp_ > targetHp_) {
    curHp_ = std::max(curHp_ - eachHp_, targetHp_);
  } else if (curHp_ < targetHp_) {
    curHp_ = std::min(curHp_ + eachHp_, targetHp_);
  }
  show();
}

void BossHPBar::show() {
  if (!bar_ || maxHp_ <= 0) return;
  bar_->setPercent(static_cast<float>(curHp_ * 100 / maxHp_));
  paintStandIn(*bar_, currentColour(), bar_->percent());
}

}  // namespace app
