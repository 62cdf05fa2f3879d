#pragma once

#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/Widget.h"

namespace engine {

// A label drawn from a character map: one image holding equal cells in rows, the first cell
// standing for `startChar` and the next ones for the following character codes. Characters
// the map does not hold take their room but draw nothing.
class AtlasLabel : public Widget {
 public:
  AtlasLabel();
  AtlasLabel(std::string text, std::string charMap, float itemWidth, float itemHeight, char32_t startChar);
  static std::shared_ptr<AtlasLabel> create(std::string text, std::string charMap, float itemWidth,
                                            float itemHeight, char32_t startChar) {
    return makePooled<AtlasLabel>(std::move(text), std::move(charMap), itemWidth, itemHeight, startChar);
  }

  void setProperty(std::string text, std::string charMap, float itemWidth, float itemHeight, char32_t startChar);
  void setString(std::string text);
  const std::string& string() const { return text_; }
  const std::string& charMap() const { return charMap_; }

  // Cell of a character in the map (image pixels from the top-left), or an empty rectangle.
  Rect cellOf(char32_t c) const;

  void draw(Renderer& renderer, const DrawContext& context) override;

 private:
  void resize();

  std::string text_;
  std::u32string codepoints_;
  PictureName charMap_;
  float itemWidth_ = 0, itemHeight_ = 0;
  char32_t startChar_ = U'0';
};

}  // namespace engine
