/*
 * Keeps a text's settings and its measured lines in step. Setters that affect the measure store
 * their value and call relayout, which lays the text out and resizes the node; draw then paints
 * the stored layout without measuring again. While holds_ is above zero, relayout only marks the
 * layout stale.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextDrawing.h"

namespace engine {

Text::Text() { relayout(); }

Text::Text(std::string text, std::string font, float size) : text_(std::move(text)) {
  style_.font = std::move(font);
  style_.size = size;
  relayout();
}

void Text::setString(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  relayout();
}

void Text::setFontName(std::string font) {
  if (font == style_.font) return;
  style_.font = std::move(font);
  relayout();
}

void Text::setFontSize(float size) {
  // The negated test also turns away NaN, for which the comparison is false.
  if (!(size > 0.0f) || size == style_.size) return;
  style_.size = size;
  relayout();
}

void Text::enableOutline(Color4B color, float width) {
  outlineColor_ = color;
  style_.outlineWidth = width > 0.0f ? width : 0.0f;
  relayout();
}

void Text::disableOutline() { enableOutline({0, 0, 0, 0}, 0.0f); }

void Text::setLetterSpacing(float spacing) {
  if (spacing == style_.letterSpacing) return;
  style_.letterSpacing = spacing;
  relayout();
}

void Text::setTextAreaSize(Size area) {
  // Negative and NaN sides become 0, meaning no limit, before the comparison, so they cannot cause
  // a needless layout.
  const Size clean{area.width > 0.0f ? area.width : 0.0f, area.height > 0.0f ? area.height : 0.0f};
  if (clean == area_) return;
  area_ = clean;
  relayout();
}

void Text::setTextHorizontalAlignment(HAlign align) {
  if (align == style_.hAlign) return;
  style_.hAlign = align;
  relayout();
}

void Text::setTextVerticalAlignment(VAlign align) {
  if (align == style_.vAlign) return;
  style_.vAlign = align;
  relayout();
}

Text::LayoutHold::~LayoutHold() {
  if (--text_.holds_ == 0 && text_.stale_) text_.relayout();
}

void Text::relayout() {
  if (holds_ > 0) {
    stale_ = true;
    return;
  }
  stale_ = false;
  style_.wrapWidth = area_.width;
  style_.boxHeight = area_.height;
  layout_ = layoutText(text_, style_);
  // Calls Node's version because this class's setContentSize sets the text area instead. An area
  // 200 wide keeps the node at 200 even if its lines are shorter.
  Node::setContentSize({area_.width > 0.0f ? area_.width : layout_.width, layout_.height});
}

void Text::draw(Renderer& renderer, const DrawContext& context) {
  if (text_.empty()) return;
  const Color3B colour = multiply(textColor_, context.color);
  const TextPaint paint{context.grey ? luminance(colour) : colour, context.opacity, outlineColor_};
  drawTextLayout(renderer, context.world, layout_, style_, paint, contentSize().height);
}

}  // namespace engine
