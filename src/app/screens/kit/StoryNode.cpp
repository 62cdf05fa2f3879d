/*
 * Runs the dialogue overlay as a small cycle: a row is shown, typed out character by character,
 * unlocked for a tap when complete, and the tap either raises the go-on event or moves to the next
 * row of a list. Flags set from the row's id when it is shown decide what its completion or its
 * tap does besides. The black layers are added to the overlay's parent, so they stay visible while
 * the overlay itself is hidden.
 */
#include "app/screens/kit/StoryNode.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/UTF8String.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr engine::Size kPortraitStandIn{200, 240};
constexpr float kStyleFontSize = 26;
constexpr float kStyleOutline = 1;

void showPortrait(engine::Node& node, int portraitId) {
  auto* portrait = dynamic_cast<engine::ImageView*>(&node);
  if (!portrait) return;
  portrait->setImage(QelInit::isRunning() ? global::IconPath().heroStoryIcon(portraitId) : std::string());
  portrait->useNaturalSize();
  // A portrait that is not installed keeps a speaker's room for its quiet box.
  if (portrait->contentSize().width <= 0) portrait->setContentSize(kPortraitStandIn);
}

}  // namespace

StoryNode::StoryNode(std::function<void()> callback, StoryTimings timings)
    : UILayer(false), callback_(std::move(callback)), timings_(timings) {
  setName("StoryNode");
  const engine::Size screen = engine::Director::instance().visibleSize();
  // The dimmer behind everything of the overlay.
  auto dimmer = createUILayer();
  dimmer->setName("story_dimmer");
  addChild(dimmer, -1);
  buildLayout(kLayout);
  setContentSize(screen);
  uimap_.root()->setPosition(screen.width / 2, kBottom);
  if (auto* handbook = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_LEVEUP"))) {
    // Stays null when the layout has no such armature; the typing code checks for that before
    // playing it.
    handbook_ = handbook;
    handbook->setVisible(false);
    handbook->animation().stop();
    handbook->animation().setMovementListener([this](engine::MovementEventType, const std::string&) {
      handbook_->animation().stop();
      handbook_->setVisible(false);
      if (callback_) callback_();
    });
  }
  uimap_.at("Text_chat_right").setVisible(false);
  for (const char* side : {"Text_chat", "Text_chat_right"})
    for (int tag : {kLeftCursorTag, kRightCursorTag})
      if (engine::Node* cursor = uimap_.at(side).childByTag(tag)) cursor->setVisible(false);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    // A tap counts only on a complete line, so a player cannot skip the typing.
    if (type == engine::TouchEventType::Ended && isAllShow_) tapped();
  });
  // Hidden until the first line; each accepted tap hides it again and showContent brings it back.
  setVisible(false);
}

void StoryNode::showTxt(const StoryRow& row) {
  // A single line drops what is left of a running list, and that list's callback is not run.
  listMode_ = false;
  storys_.clear();
  endCallback_ = nullptr;
  showContent(row);
}

void StoryNode::showEndStorys(std::vector<StoryRow> rows, std::function<void()> callback) {
  listMode_ = true;
  storys_ = std::move(rows);
  endCallback_ = std::move(callback);
  showNext();
}

void StoryNode::showNext() {
  if (storys_.empty()) {
    // The callback is moved out before it runs, so it may start a new list from inside without
    // overwriting the function being executed.
    if (auto done = std::move(endCallback_)) done();
    return;
  }
  // Copied, because erasing the front element would leave a reference dangling.
  const StoryRow row = storys_.front();
  storys_.erase(storys_.begin());
  showContent(row);
}

void StoryNode::showContent(const StoryRow& row) {
  setVisible(true);
  ++shownLines_;
  isGameOver_ = row.story_id == kSinkStory;
  isCloseOver_ = row.story_id == kCoverStory;
  isGetTujian_ = row.story_id == kHandbookStory;
  // Both sides get the same picture; only visibility picks the speaker's side.
  showPortrait(uimap_.at("Image_people01"), row.arg3);
  showPortrait(uimap_.at("Image_people02"), row.arg3);
  const bool left = row.arg2 == 0;
  auto& leftText = uimap_.at<engine::Text>("Text_chat");
  auto& rightText = uimap_.at<engine::Text>("Text_chat_right");
  engine::Node* leftCursor = leftText.childByTag(kLeftCursorTag);
  engine::Node* rightCursor = rightText.childByTag(kRightCursorTag);
  uimap_.at("Image_people01").setVisible(left);
  uimap_.at("Image_people02").setVisible(!left);
  leftText.setVisible(left);
  rightText.setVisible(!left);
  // A line cut short before (a tap cannot do it, a new row can) leaves nothing behind.
  leftText.stopAllActions();
  rightText.stopAllActions();
  if (leftCursor) leftCursor->setVisible(false);
  if (rightCursor) rightCursor->setVisible(false);
  engine::Text& text = left ? leftText : rightText;
  text.setString("");
  line_ = row.text;
  type(text, left ? leftCursor : rightCursor);
}

void StoryNode::type(engine::Text& text, engine::Node* cursor) {
  // Locks taps until `complete` runs.
  isAllShow_ = false;
  typingText_ = &text;
  typed_ = 0;
  // Counted with the same helper that cuts the text, so the last step shows the whole line even
  // when characters take several bytes.
  const int length = UTF8String::len(line_);
  auto complete = [this, cursor] {
    isAllShow_ = true;
    if (cursor) cursor->setVisible(true);
    if (isGetTujian_ && handbook_) {
      // Cleared first, so the animation is started once for the row.
      isGetTujian_ = false;
      handbook_->setVisible(true);
      handbook_->animation().play("tujian", 0);
      handbook_->animation().gotoAndPlay(0);
    }
  };
  // An empty line is complete at once and needs no action, so the player can tap it away
  // immediately.
  if (length == 0) {
    complete();
    return;
  }
  auto oneMore = [this] {
    // Each step sets the prefix from character 1 again instead of appending: after three steps the
    // label holds the first three characters.
    ++typed_;
    typingText_->setString(UTF8String::sub(line_, 1, typed_));
  };
  // The delay precedes each character, so a line of 20 characters is complete after one second.
  // `complete` follows in the same sequence, and stopping the label's actions cancels both.
  text.runAction(engine::Sequence::create(
      engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(kCharSeconds), engine::CallFunc::create(oneMore)),
                             static_cast<unsigned>(length)),
      engine::CallFunc::create(complete)));
}

std::string StoryNode::shownText() const {
  return typingText_ ? typingText_->string() : std::string();
}

void StoryNode::tapped() {
  setVisible(false);
  if (QelInit::isRunning()) global::QelSound().clearLastStory();
  // The list branch returns before the sink check and the go-on event, so within a list story 6
  // does not darken the field and no tap raises that event.
  if (listMode_) {
    if (isCloseOver_) {
      // The cover clears over the field whether or not story 6 left it dark.
      if (auto old = overlayer_.lock()) old->removeFromParent();
      blackLayer(90000, 255);
      if (auto cover = overlayer_.lock())
        cover->runAction(engine::Sequence::create(engine::FadeTo::create(timings_.heiping2, 0), engine::CallFunc::create([this] {
          if (auto done = overlayer_.lock()) done->removeFromParent();
        })));
    }
    // With a row left this shows the overlay again; with none it stays hidden and the list's
    // callback runs.
    showNext();
    return;
  }
  if (isGameOver_) {
    // The count is taken at the tap. If another line has been shown when the timer fires, the
    // numbers differ and the field is not darkened.
    const unsigned line = shownLines_;
    // The overlay's timer: the fade starts only if no other line came meanwhile.
    scheduleOnce(
        [this, line](float) {
          if (shownLines_ != line || !isGameOver_) return;
          // Starts fully transparent just above z 0 and is left in place after fading in.
          blackLayer(1, 0);
          if (auto black = overlayer_.lock()) black->runAction(engine::FadeTo::create(kFadeInSeconds, 255));
        },
        timings_.heiping);
  }
  global::QelEventCenter().DispichEvent(QelEvent::BattleGoOnLogic);
}

void StoryNode::blackLayer(int z, std::uint8_t opacity) {
  engine::Node* host = parent();
  // An overlay not yet added to a parent has nowhere to put the layer, so `overlayer_` keeps its
  // old value.
  if (!host) return;
  auto black = engine::ColorLayer::create({0, 0, 0, 255});
  black->setName(kBlackName);
  black->setContentSize(engine::Director::instance().visibleSize());
  black->setOpacity(opacity);
  host->addChild(black, z);
  // The host owns the layer; this weak reference follows the latest one and goes empty once that
  // is destroyed.
  overlayer_ = black;
}

engine::Color4B StoryNode::outlineOf(int colorType) {
  switch (colorType) {
    case 1: return {0xa8, 0x99, 0x18, 255};
    case 2: return {0xa8, 0x18, 0x18, 255};
    // Any number other than 1 and 2 gets the blue, not just 0.
    default: return {0x2b, 0xa7, 0xee, 255};
  }
}

std::shared_ptr<engine::Text> StoryNode::getTxtColor(const std::string& txt, int colorType) {
  auto text = engine::Text::create(txt, std::string(Define::DEFAULT_FONT), kStyleFontSize);
  text->enableOutline(outlineOf(colorType), kStyleOutline);
  return text;
}

}  // namespace app
