/*
 * Paints up to two pictures over the same box: a background chosen from the enabled, highlighted
 * and selected state, and a cross that needs the selected state. A release inside flips the state
 * before the listener runs, so isSelected already agrees with the event it receives.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/ImagePaint.h"

namespace engine {

CheckBox::CheckBox() { setTouchEnabled(true); }

CheckBox::CheckBox(std::string background, std::string cross) : CheckBox() {
  cross_ = std::move(cross);
  setBackgroundImage(std::move(background));
}

void CheckBox::setBackgroundImage(std::string image) {
  background_ = std::move(image);
  if (ownSize_) return;
  // Calling Node directly leaves ownSize_ unset, so a later background can still resize the box.
  if (auto size = naturalImageSize(background_)) Node::setContentSize(*size);
}

void CheckBox::setContentSize(Size size) {
  ownSize_ = true;
  Node::setContentSize(size);
}

std::string CheckBox::currentBackground() const {
  if (!isEnabled() && !backgroundDisabled_.empty()) return backgroundDisabled_;
  if ((isHighlighted() || selected_) && !backgroundSelected_.empty()) return backgroundSelected_;
  return background_;
}

std::string CheckBox::currentCross() const {
  if (!selected_) return {};
  if (!isEnabled() && !crossDisabled_.empty()) return crossDisabled_;
  return cross_;
}

void CheckBox::onReleasedInside() {
  selected_ = !selected_;
  if (!callback_) return;
  // The copy keeps the running function alive if the listener replaces callback_ through
  // addEventListener.
  auto callback = callback_;
  callback(*this, selected_ ? CheckBoxEvent::Selected : CheckBoxEvent::Unselected);
}

void CheckBox::draw(Renderer& renderer, const DrawContext& context) {
  ImagePaint paint;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = context.grey;
  const Rect box{{0, 0}, contentSize()};
  for (auto image : {currentBackground(), currentCross()}) {
    paint.image = std::move(image);
    drawImageBox(renderer, context.world, paint, box);
  }
}

}  // namespace engine
