/*
 * Picks one of three pictures from the enabled and highlighted state and paints it over the
 * content size, with an optional title kept at the centre. The size follows the normal picture
 * until setContentSize is called, which ends that following for good. The press zoom goes to the
 * painted box and, through onPressStateChanged, to the title's scale, so the content size does not
 * change during a press.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button() { setTouchEnabled(true); }

Button::Button(std::string normal, std::string pressed, std::string disabled) : Button() {
  pressed_ = std::move(pressed);
  disabled_ = std::move(disabled);
  setNormalImage(std::move(normal));
}

void Button::setNormalImage(std::string image) {
  normal_ = std::move(image);
  if (ownSize_) return;
  if (auto size = naturalImageSize(normal_)) {
    // The qualified call bypasses the override, which would set ownSize_ and stop later pictures
    // from sizing the button.
    Node::setContentSize(*size);
    placeTitle();
  }
}

void Button::setContentSize(Size size) {
  ownSize_ = true;
  Node::setContentSize(size);
  placeTitle();
}

// The title setters all come through here, so setting just a font or colour already creates the
// title child.
Text& Button::titleRenderer() {
  if (!title_) {
    title_ = Text::create();
    title_->setTextHorizontalAlignment(HAlign::Center);
    addChild(title_, 1);
    placeTitle();
  }
  return *title_;
}

void Button::setTitleText(std::string text) {
  titleRenderer().setString(std::move(text));
  placeTitle();
}

std::string Button::titleText() const { return title_ ? title_->string() : std::string(); }

void Button::setTitleFontName(std::string font) {
  titleRenderer().setFontName(std::move(font));
  placeTitle();
}

void Button::setTitleFontSize(float size) {
  titleRenderer().setFontSize(size);
  placeTitle();
}

void Button::setTitleColor(Color3B color) { titleRenderer().setTextColor(color); }

void Button::placeTitle() {
  if (!title_) return;
  const Size size = contentSize();
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(size.width / 2, size.height / 2);
}

// A state without its own picture falls through: a disabled button lacking a disabled picture can
// still show the pressed one while highlighted.
const std::string& Button::currentImage() const {
  if (!isEnabled() && !disabled_.empty()) return disabled_;
  if (isHighlighted() && !pressed_.empty()) return pressed_;
  return normal_;
}

float Button::currentZoom() const {
  return isHighlighted() && zoomOnPress_ && isEnabled() ? 1.0f + zoomScale_ : 1.0f;
}

void Button::onPressStateChanged() {
  // The title grows with the picture.
  if (title_) title_->setScale(currentZoom());
}

void Button::draw(Renderer& renderer, const DrawContext& context) {
  ImagePaint paint;
  paint.image = currentImage();
  paint.nineSlice = nineSlice_;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = context.grey;
  const Size size = contentSize();
  const float zoom = currentZoom();
  // Half the growth comes off the origin so the zoom is centred: 100 wide at zoom 1.1 spans -5 to
  // 105.
  const Rect box{{size.width * (1 - zoom) / 2, size.height * (1 - zoom) / 2}, {size.width * zoom, size.height * zoom}};
  drawImageBox(renderer, context.world, paint, box);
}

}  // namespace engine
