/*
 * Runs a popup through a fixed sequence in which each stage schedules the next. The constructor
 * builds the layout and listens for taps, which do nothing until the last stage. startFrame hides
 * the content and waits for the title, onTitleEnded starts the row timers and the over delay
 * together, and onOver finally lets a tap through. The virtual stages can be extended, but an
 * override that skips the base version also skips what that stage sets or schedules.
 */
#include "app/screens/kit/NoticePopup.h"

#include "app/screens/kit/CellTools.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"

namespace app {

NoticePopup::NoticePopup(const std::string& layout) {
  buildLayout(layout);
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    // `closed_` lets onClose run once, however many taps follow.
    if (type != engine::TouchEventType::Ended || !isOver_ || closed_) return;
    closed_ = true;
    onClose();
  });
}

engine::ArmatureNode* NoticePopup::title() const {
  return dynamic_cast<engine::ArmatureNode*>(uimap_.find(frame_.title));
}

// "row_%d" with 3 gives "row_3". A format without "%d" gives the same name for each number, so
// startFrame's hiding loop, which ends at the first name not found, must not run on it.
std::string NoticePopup::rowName(int n) const {
  std::string name = frame_.rowFormat;
  if (auto at = name.find("%d"); at != std::string::npos) name.replace(at, 2, std::to_string(n));
  return name;
}

void NoticePopup::startFrame(Frame frame) {
  frame_ = std::move(frame);
  cell::setVisible(uimap_, frame_.header, false);
  cell::setVisible(uimap_, "pet_dianjiziti01", false);
  // Every row of the layout starts hidden, also those beyond the rows this content reveals.
  if (frame_.rowFormat.find("%d") != std::string::npos)
    for (int i = frame_.firstRow; uimap_.find(rowName(i)) != nullptr; ++i) cell::setVisible(uimap_, rowName(i), false);
  isOver_ = false;
  engine::ArmatureNode* armature = title();
  if (armature != nullptr && !armature->animation().currentMovement().empty()) {
    armature->animation().setMovementListener([this](engine::MovementEventType, const std::string& movement) {
      // Any event of another movement than the loop counts as the end of the opening.
      if (movement != frame_.loop) onTitleEnded();
    });
  } else {
    after(0, [this] { onTitleEnded(); });
  }
}

void NoticePopup::onTitleEnded() {
  // The listener can report more than one event; without this guard the rows and the over delay
  // would be scheduled again.
  if (titleEnded_) return;
  titleEnded_ = true;
  if (engine::ArmatureNode* armature = title()) armature->animation().play(frame_.loop, 1);
  cell::setVisible(uimap_, frame_.header, true);
  revealRows();
  // Counted from the title's end, not from the last row: with rows 1 to 3 the last appears after
  // 0.6 s, so a shorter delay makes the popup closable before that.
  after(frame_.overDelay, [this] { onOver(); });
}

void NoticePopup::revealRows() {
  for (int i = frame_.firstRow; i <= frame_.rows; ++i) {
    const std::string row = rowName(i);
    // The row name is captured by value because the action runs after the loop has moved on.
    after(kSpaceTime * static_cast<float>(i - frame_.firstRow + 1), [this, row] { cell::setVisible(uimap_, row, true); });
  }
}

void NoticePopup::onOver() {
  isOver_ = true;
  cell::setVisible(uimap_, "pet_dianjiziti01", true);
}

void NoticePopup::after(float seconds, std::function<void()> action) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(action))));
}

}  // namespace app
