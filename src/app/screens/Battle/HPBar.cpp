/*
 * Builds a board, an HP fill, an anger fill and a count as child nodes, then animates only the HP
 * fill. TweenTo records a target and a step size, and the frame callback moves the fill until it
 * lands on the target; setCurrent and setAnger draw at once. Missing pictures are replaced by
 * plain shapes or text, which changes how the board is anchored and how the count is written.
 */
#include "app/screens/Battle/HPBar.h"

#include "app/screens/Battle/BattleArt.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr engine::Size kBoardSize{88, 16};
constexpr engine::Size kFillSize{84, 7};
constexpr engine::Size kAngerSize{84, 4};
constexpr engine::Vec2 kFillAt{-0.1f, 3.5f};
constexpr engine::Vec2 kAngerAt{0, -3};
constexpr float kCountX = 55;

// Bars are drawn from their bottom-left corner; the widget places their centres.
void centreOn(engine::Node& bar, engine::Size size, engine::Vec2 centre) {
  // The HP fill, 84 by 7 and centred at (-0.1, 3.5), gets its corner at (-42.1, 0).
  bar.setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
}

}  // namespace

HPBar::HPBar(const std::string& barImage, const std::string& boardImage, int /*camp*/) {
  setName("HPBar");
  auto board = pictureOr(boardImage, kBoardSize, {25, 25, 25});
  board->setName("board");
  // The real picture is centred by its anchor; the replacement is shifted by half its size
  // instead.
  if (engine::FileUtils::shared().exists(boardImage)) board->setAnchorPoint({0.5f, 0.5f});
  else board->setPosition(-kBoardSize.width / 2, -kBoardSize.height / 2);
  addChild(board, 0);
  hpFill_ = imageBar("hp_fill", barImage, kFillSize, {70, 200, 70});
  centreOn(*hpFill_, kFillSize, kFillAt);
  addChild(hpFill_, 1);
  angerFill_ = imageBar("anger_fill", kAngerFill, kAngerSize, {250, 200, 40});
  centreOn(*angerFill_, kAngerSize, kAngerAt);
  setBarPercent(*angerFill_, 0);
  addChild(angerFill_, 1);
  if (engine::FileUtils::shared().exists(kCountGlyphs)) {
    count_ = engine::AtlasLabel::create("", kCountGlyphs, 12, 16, U'.');
  } else {
    auto text = engine::Text::create("", "", 14);
    text->setTextColor({255, 220, 60});
    count_ = text;
  }
  count_->setName("anger_count");
  count_->setAnchorPoint({0, 0.5f});
  count_->setPosition(kCountX, 0);
  addChild(count_, 1);
  show();
  scheduleUpdate([this](float) { step(); });
}

void HPBar::TweenTo(double percent) {
  target_ = static_cast<int>(std::floor(percent));
  // The step is fixed once per slide: from 100, TweenTo(45.9) aims at 45 and moves 55 / 18, about
  // 3.06, a frame. A call in mid-slide works out a new step from the current position.
  each_ = std::abs(target_ - current_) / kSlideFrames;
  tween_ = true;
}

void HPBar::setCurrent(double percent) {
  current_ = percent;
  tween_ = false;
  show();
}

void HPBar::step() {
  // Returning while hidden leaves the slide pending with its step unchanged.
  if (!tween_ || !isVisible()) return;
  // Clamping to the target makes the last step land on it exactly, which the equality test below
  // relies on to end the slide.
  if (current_ > target_) current_ = std::max(current_ - each_, static_cast<double>(target_));
  else if (current_ < target_) current_ = std::min(current_ + each_, static_cast<double>(target_));
  if (current_ == target_) tween_ = false;
  show();
}

void HPBar::show() { setBarPercent(*hpFill_, static_cast<float>(current_)); }

void HPBar::setAnger(double percent, double anger) {
  setBarPercent(*angerFill_, static_cast<float>(percent));
  // The cap itself shows nothing: 4 gives an empty string, 5 gives ".5". Fractions are cut off.
  countText_ = anger > kMaxAnger ? "." + std::to_string(static_cast<long long>(anger)) : std::string();
  if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(count_.get())) atlas->setString(countText_);
  // The atlas draws its first cell for '.'; the plain-text stand-in writes that cell as a times sign.
  else if (auto* text = dynamic_cast<engine::Text*>(count_.get()))
    text->setString(countText_.empty() ? countText_ : "×" + countText_.substr(1));
}

double HPBar::angerPercent() const { return barPercent(*angerFill_); }

const std::string& HPBar::angerCount() const { return countText_; }

}  // namespace app
