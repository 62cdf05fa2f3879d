/*
 * Draws an optional colour rectangle and then an optional image over it, both filling the content
 * box. Setters only store the background, and draw combines it with the tint, opacity and grey of
 * the context it is given. When clipping is on, visit wraps the whole widget visit in a clip of
 * the same box.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace engine {

Panel::Panel() { setAnchorPoint({0, 0}); }

void Panel::setBackgroundColor(Color3B color) { backgroundColor_ = color; }

void Panel::setBackgroundColor(Color3B color, std::uint8_t opacity) {
  backgroundColor_ = color;
  backgroundOpacity_ = opacity;
}

void Panel::setBackgroundImage(std::string image, std::optional<NineSlice> insets) {
  backgroundImage_.image = std::move(image);
  shown_ = backgroundImage_.image;
  backgroundImage_.nineSlice = insets;
}

void Panel::visit(Renderer& renderer, const DrawContext& parent) {
  if (!clipping_ || !isVisible()) {
    Widget::visit(renderer, parent);
    return;
  }
  // The clip rectangle is in the panel's own space, so it needs the panel's world transform;
  // Widget::visit is still handed the parent's context. Each pushClip must be matched by the
  // popClip below.
  const DrawContext own = contextFor(parent);
  renderer.pushClip(own.world, childClipRect());
  Widget::visit(renderer, parent);
  renderer.popClip();
}

void Panel::draw(Renderer& renderer, const DrawContext& context) {
  const Rect box{{0, 0}, contentSize()};
  if (backgroundColor_) {
    const Color3B tinted = multiply(*backgroundColor_, context.color);
    // The tint is applied first and the result then turned grey, so the tint still affects
    // brightness.
    const Color3B c = context.grey ? luminance(tinted) : tinted;
    renderer.drawRect(context.world, box, Color4B(c, multiplyChannel(backgroundOpacity_, context.opacity)));
  }
  if (!backgroundImage_.image.empty()) {
    ImagePaint paint = backgroundImage_;
    paint.tint = context.color;
    paint.opacity = context.opacity;
    paint.grey = context.grey;
    drawImageBox(renderer, context.world, paint, box);
  }
}

}  // namespace engine
