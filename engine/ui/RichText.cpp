/*
 * Turns a list of elements into lines of child nodes. Changes to the elements or limits end in
 * formatText, which empties holder_ and rebuilds everything: addText and addNode append pieces to
 * the last line or open a new one, then place sets the node's size and positions the pieces. The
 * two adding methods rely on there being at least one line to append to. Widths are measured while
 * the lines are built, so place does no wrapping.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontMetrics.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// 0x3000 is the ideographic space. A line feed is left out because addText handles it as a forced
// break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

std::string encode(const std::u32string& codepoints, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) appendUtf8(out, codepoints[i]);
  return out;
}

}  // namespace

RichElement RichElement::makeText(int tag, Color3B color, std::uint8_t opacity, std::string text,
                                  std::string font, float fontSize) {
  RichElement e;
  e.kind = Kind::Text;
  e.tag = tag;
  e.color = color;
  e.opacity = opacity;
  e.text = std::move(text);
  e.font = std::move(font);
  e.fontSize = fontSize;
  return e;
}

RichElement RichElement::makeCustomNode(int tag, Color3B color, std::uint8_t opacity, NodePtr node) {
  RichElement e;
  e.kind = Kind::CustomNode;
  e.tag = tag;
  e.color = color;
  e.opacity = opacity;
  e.node = std::move(node);
  return e;
}

RichElement RichElement::makeNewLine(int tag) {
  RichElement e;
  e.kind = Kind::NewLine;
  e.tag = tag;
  return e;
}

// The pieces live under a node of their own, so clearing them for a new layout leaves other
// children of this widget alone.
RichText::RichText() : holder_(Node::create()) {
  setAnchorPoint({0.5f, 0.5f});
  addChild(holder_);
}

void RichText::pushBackElement(RichElement element) { insertElement(std::move(element), elements_.size()); }

void RichText::insertElement(RichElement element, std::size_t index) {
  index = std::min(index, elements_.size());
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
  formatText();
}

void RichText::removeElement(std::size_t index) {
  if (index >= elements_.size()) return;
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  formatText();
}

void RichText::removeAllElements() {
  elements_.clear();
  formatText();
}

void RichText::setWrapWidth(float width) {
  wrapWidth_ = width > 0.0f ? width : 0.0f;
  formatText();
}

void RichText::setVerticalSpace(float space) {
  verticalSpace_ = space;
  formatText();
}

void RichText::setContentSize(Size size) {
  // The size is taken as limits for the layout; place sets the node's actual size afterwards.
  wrapWidth_ = size.width > 0.0f ? size.width : 0.0f;
  fixedHeight_ = size.height > 0.0f ? size.height : 0.0f;
  formatText();
}

void RichText::addText(const RichElement& element, std::vector<Line>& lines) {
  const auto metrics = fontLibrary().metrics(element.font, element.fontSize);
  const float lineHeight = metrics->lineHeight();
  const std::u32string text = decodeUtf8(element.text);
  // Turns glyphs [from, to) into one Text node at the end of the last line and adds its size to
  // that line. An empty range adds nothing, which lets callers pass a cut equal to start.
  auto emit = [&](std::size_t from, std::size_t to, float width) {
    if (to <= from) return;
    auto piece = Text::create(encode(text, from, to), element.font, element.fontSize);
    piece->setTextColor(element.color);
    piece->setOpacity(element.opacity);
    piece->setTag(element.tag);
    piece->setAnchorPoint({0, 0});  // placed by its left edge: trailing spaces keep their room
    Line& line = lines.back();
    line.pieces.push_back({piece, width, lineHeight});
    line.width += width;
    line.height = std::max(line.height, lineHeight);
  };
  // Glyphs [start, i) are the run not yet emitted and width is their total advance. A run is
  // emitted at a break or at the end of the text.
  std::size_t start = 0;
  float width = 0.0f;
  std::size_t breakAt = 0;  // glyphs [start, breakAt) may end a line
  float widthAtBreak = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      emit(start, i, width);
      lines.emplace_back();
      start = i + 1;
      width = 0.0f;
      breakAt = start;
      continue;
    }
    const float advance = metrics->advance(c);
    // Earlier elements may already have filled part of this line, so only the rest is available.
    const float room = wrapWidth_ - lines.back().width;
    // A space never causes a break and may hang over the edge. The last condition lets a glyph
    // wider than the whole line stand on an empty one; without it the line would be broken again
    // with nothing on it.
    if (wrapWidth_ > 0.0f && !isSpace(c) && width + advance > room && (width > 0.0f || lines.back().width > 0.0f)) {
      // Break after the last space or wide glyph of this run; without one the run moves to
      // the next line whole, unless it alone fills the line and must be cut here.
      std::size_t cut = i;
      float cutWidth = width;
      // With a wrap width of 100 and glyphs 10 wide, "hello world" overflows at the "d": breakAt
      // is 6, so "hello " goes out with width 60 and "world" starts the next line.
      if (breakAt > start) {
        cut = breakAt;
        cutWidth = widthAtBreak;
      } else if (lines.back().width > 0.0f) {
        cut = start;
        cutWidth = 0.0f;
      }
      emit(start, cut, cutWidth);
      lines.emplace_back();
      while (cut < text.size() && isSpace(text[cut])) ++cut;
      width = 0.0f;
      // The glyphs between the cut and i were already passed, so they are measured again for the
      // new line; glyph i is added further down. The cut cannot pass i, because c is not a space
      // here.
      for (std::size_t k = cut; k < i; ++k) width += metrics->advance(text[k]);
      start = cut;
      breakAt = start;
    }
    // Only the number of lines is looked at, so spaces after a forced break are dropped too, while
    // the very first line keeps its leading spaces.
    if (width == 0.0f && isSpace(c) && start == i && lines.back().width == 0.0f && lines.size() > 1) {
      start = i + 1;  // no leading space on a wrapped line
      breakAt = start;
      continue;
    }
    width += advance;
    // A space stays with the line it ends, and a wide character allows a break after it even with
    // no space there.
    if (isSpace(c) || isWideCharacter(c)) {
      breakAt = i + 1;
      widthAtBreak = width;
    }
  }
  emit(start, text.size(), width);
}

void RichText::addNode(const RichElement& element, std::vector<Line>& lines) {
  if (!element.node) return;
  Node& node = *element.node;
  // The scaled size is what takes up room; the absolute value keeps a mirrored node's width
  // positive.
  const float w = node.contentSize().width * std::abs(node.scaleX());
  const float h = node.contentSize().height * std::abs(node.scaleY());
  // A node wider than the wrap width stays on a line that is still empty, since a new line would
  // give it no more room.
  if (wrapWidth_ > 0.0f && lines.back().width > 0.0f && lines.back().width + w > wrapWidth_) lines.emplace_back();
  node.setColor(element.color);
  node.setOpacity(element.opacity);
  Line& line = lines.back();
  line.pieces.push_back({element.node, w, h});
  line.width += w;
  line.height = std::max(line.height, h);
}

void RichText::place(std::vector<Line>& lines) {
  float height = 0.0f;
  // The space goes between lines only: three lines of 20 with a space of 5 make 70.
  for (std::size_t i = 0; i < lines.size(); ++i) height += lines[i].height + (i > 0 ? verticalSpace_ : 0.0f);
  textHeight_ = height;
  lineCount_ = lines.size();
  float widest = 0.0f;
  for (const auto& line : lines) widest = std::max(widest, line.width);
  const Size size{wrapWidth_ > 0.0f ? wrapWidth_ : widest, fixedHeight_ > 0.0f ? fixedHeight_ : height};
  // The override would call formatText again and never end, so the base method is called directly.
  Node::setContentSize(size);
  // Lines start at the top of the box, so with a fixed height that is too small the last ones run
  // below 0.
  float top = size.height;
  for (const auto& line : lines) {
    const float bottom = top - line.height;
    float x = 0.0f;
    for (const auto& piece : line.pieces) {
      const Vec2 a = piece.node->anchorPoint();
      // Offsets by the anchor so that the piece's left edge lands on x: one 40 wide, anchored at
      // 0.5, goes to x + 20.
      piece.node->setPosition(x + a.x * piece.width, bottom + a.y * piece.height);
      holder_->addChild(piece.node);
      x += piece.width;
    }
    top = bottom - verticalSpace_;
  }
}

void RichText::formatText() {
  // Custom nodes come back in the new layout: keep their actions and timers running.
  holder_->removeAllChildren(false);
  std::vector<Line> lines(1);
  for (const auto& element : elements_) {
    switch (element.kind) {
      case RichElement::Kind::Text: addText(element, lines); break;
      case RichElement::Kind::CustomNode: addNode(element, lines); break;
      case RichElement::Kind::NewLine: lines.emplace_back(); break;
    }
  }
  // Without elements the starting line is dropped, so the line count is 0 and not 1.
  if (elements_.empty()) lines.clear();
  place(lines);
}

}  // namespace engine
