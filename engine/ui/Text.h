#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Widget.h"

namespace engine {

// A text widget. Without a text area it is as large as its text. With an area of width w it
// wraps at w; an area height of 0 lets the height follow the lines (read it back with
// contentSize() or textSize()), a fixed height aligns the lines vertically inside it.
// The node colour tints the text colour; setContentSize sets the text area.
class Text : public Widget {
 public:
  Text();
  explicit Text(std::string text, std::string font = {}, float size = 20.0f);
  static std::shared_ptr<Text> create(std::string text = {}, std::string font = {}, float size = 20.0f) {
    return makePooled<Text>(std::move(text), std::move(font), size);
  }

  void setString(std::string text);
  const std::string& string() const { return text_; }
  void setFontName(std::string font);
  const std::string& fontName() const { return style_.font; }
  void setFontSize(float size);
  float fontSize() const { return style_.size; }
  void setTextColor(Color3B color) { textColor_ = color; }
  Color3B textColor() const { return textColor_; }
  void enableOutline(Color4B color, float width);
  void disableOutline();
  Color4B outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return style_.outlineWidth; }
  void setLetterSpacing(float spacing);
  float letterSpacing() const { return style_.letterSpacing; }
  void setTextAreaSize(Size area);
  Size textAreaSize() const { return area_; }
  void setTextHorizontalAlignment(HAlign align);
  HAlign textHorizontalAlignment() const { return style_.hAlign; }
  void setTextVerticalAlignment(VAlign align);
  VAlign textVerticalAlignment() const { return style_.vAlign; }

  // Measured size: the lines (the wrap width when wrapping; the area height when fixed).
  Size textSize() const { return {layout_.width, layout_.height}; }
  const TextLayout& textLayout() const { return layout_; }
  const TextStyle& style() const { return style_; }

  void setContentSize(Size size) override { setTextAreaSize(size); }
  void draw(Renderer& renderer, const DrawContext& context) override;

  // While a hold lives, settings only take note that the text must be laid out again; the
  // last hold to end lays it out once (the measured and content sizes wait until then).
  class LayoutHold {
   public:
    explicit LayoutHold(Text& text) : text_(text) { ++text_.holds_; }
    ~LayoutHold();
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

   private:
    Text& text_;
  };

 private:
  void relayout();

  std::string text_;
  TextStyle style_;
  Size area_;
  Color3B textColor_ = Color3B::white();
  Color4B outlineColor_{0, 0, 0, 0};
  TextLayout layout_;
  int holds_ = 0;
  bool stale_ = false;  // a setting came during a hold
};

}  // namespace engine
