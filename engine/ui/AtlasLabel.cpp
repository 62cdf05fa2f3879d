/*
 * Draws a string as a row of equal cells cut from one image. Setting the text decodes it once into
 * codepoints, whose count fixes the widget's width; draw then walks the same codepoints, asks
 * cellOf for each source rectangle and paints it at its index times the cell width.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/text/Utf8.h"
#include "engine/ui/ImagePaint.h"

namespace engine {

AtlasLabel::AtlasLabel() = default;

AtlasLabel::AtlasLabel(std::string text, std::string charMap, float itemWidth, float itemHeight,
                       char32_t startChar) {
  setProperty(std::move(text), std::move(charMap), itemWidth, itemHeight, startChar);
}

void AtlasLabel::setProperty(std::string text, std::string charMap, float itemWidth, float itemHeight,
                             char32_t startChar) {
  charMap_ = std::move(charMap);
  itemWidth_ = itemWidth > 0 ? itemWidth : 0;
  itemHeight_ = itemHeight > 0 ? itemHeight : 0;
  startChar_ = startChar;
  text_.clear();
  setString(std::move(text));
  resize();
}

void AtlasLabel::setString(std::string text) {
  text_ = std::move(text);
  codepoints_ = decodeUtf8(text_);
  resize();
}

void AtlasLabel::resize() {
  Node::setContentSize({itemWidth_ * static_cast<float>(codepoints_.size()), itemHeight_});
}

Rect AtlasLabel::cellOf(char32_t c) const {
  const auto natural = naturalImageSize(charMap_);
  if (!natural || itemWidth_ <= 0 || itemHeight_ <= 0 || c < startChar_) return {};
  // Truncation drops a partial cell at the edge: an image 105 wide with cells 10 wide has 10
  // columns.
  const auto columns = static_cast<long>(natural->width / itemWidth_);
  const auto rows = static_cast<long>(natural->height / itemHeight_);
  // Codes below startChar_ have already returned, so the unsigned subtraction cannot wrap. With 10
  // columns and a start of '0', 'A' is index 17: column 7, row 1.
  const long index = static_cast<long>(c - startChar_);
  if (columns <= 0 || index >= columns * rows) return {};
  return {static_cast<float>(index % columns) * itemWidth_, static_cast<float>(index / columns) * itemHeight_,
          itemWidth_, itemHeight_};
}

void AtlasLabel::draw(Renderer& renderer, const DrawContext& context) {
  ImagePaint paint;
  paint.image = charMap_;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = context.grey;
  for (std::size_t i = 0; i < codepoints_.size(); ++i) {
    paint.source = cellOf(codepoints_[i]);
    // An empty source means the whole image to drawImageBox, so without this skip a missing
    // character would show the full map squeezed into its cell.
    if (paint.source.size.width <= 0) continue;
    drawImageBox(renderer, context.world, paint, {static_cast<float>(i) * itemWidth_, 0, itemWidth_, itemHeight_});
  }
}

}  // namespace engine
