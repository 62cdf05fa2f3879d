/*
 * Steps through a list of story rows, drawing one box at a time. showRows stores the rows and the
 * callback, then showNext replaces the box on each accepted tap; past the last row it hides the
 * node and runs the callback, which for an empty list happens at once.
 */
#include "app/Battle/StoryNode.h"

#include "app/Battle/BattleArt.h"
#include "app/DataCenter/Define.h"

#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr float kBoxX = 112;
constexpr float kBoxY = 40;
constexpr float kBoxWidth = 800;
constexpr float kBoxHeight = 150;
constexpr float kPortrait = 120;

}  // namespace

StoryNode::StoryNode() : UILayer(false) {
  setName("StoryNode");
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !ready_) return;
    showNext();
  });
}

void StoryNode::showRows(std::vector<StoryRow> rows, std::function<void()> done) {
  rows_ = std::move(rows);
  next_ = 0;
  done_ = std::move(done);
  showNext();
}

void StoryNode::showNext() {
  removeChildByName("story_box");
  if (next_ >= rows_.size()) {
    ready_ = false;
    setVisible(false);
    // The callback is moved to a local first, so it can call showRows again and set a new done_.
    if (auto done = std::move(done_)) done();
    return;
  }
  const StoryRow& row = rows_[next_++];
  setVisible(true);
  shown_ = row.text;
  auto box = pictureOr("", {kBoxWidth, kBoxHeight}, {20, 24, 48});
  box->setName("story_box");
  box->setPosition(kBoxX, kBoxY);
  // An arg2 of 0 puts the portrait at x 16 and the text at 160; otherwise they go to 664 and 24.
  const bool left = row.arg2 == 0;
  auto portrait = pictureOr("UI/story/" + std::to_string(row.arg3) + ".png", {kPortrait, kPortrait}, {120, 100, 60},
                            "#" + std::to_string(row.arg3));
  portrait->setName("Image_portrait");
  portrait->setPosition(left ? 16 : kBoxWidth - kPortrait - 16, (kBoxHeight - kPortrait) / 2);
  box->addChild(portrait);
  auto text = engine::Text::create(row.text, std::string(Define::DEFAULT_FONT), 26);
  text->setName("Text_story");
  text->setTextAreaSize({kBoxWidth - kPortrait - 64, kBoxHeight - 30});
  text->setAnchorPoint({0, 0.5f});
  text->setPosition(left ? kPortrait + 40 : 24, kBoxHeight / 2);
  box->addChild(text);
  addChild(box);
  // Taps are ignored for kReadySeconds after each row appears, so a quick double tap can't skip
  // one unread.
  ready_ = false;
  scheduleOnce([this](float) { ready_ = true; }, kReadySeconds);
}

}  // namespace app
