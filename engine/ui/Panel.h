#pragma once

#include <optional>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/ChildClipper.h"
#include "engine/ui/ImagePaint.h"
#include "engine/ui/Widget.h"

namespace engine {

// A container widget: an optional solid background (colour and opacity of its own, under the
// node's tint and opacity), an optional background image, and clipping of its children to its
// content rectangle. Anchored at its bottom-left corner.
class Panel : public Widget, public ChildClipper {
 public:
  Panel();
  static std::shared_ptr<Panel> create() { return makePooled<Panel>(); }

  void setBackgroundColor(Color3B color);
  void setBackgroundColor(Color3B color, std::uint8_t opacity);
  void setBackgroundOpacity(std::uint8_t opacity) { backgroundOpacity_ = opacity; }
  void clearBackgroundColor() { backgroundColor_.reset(); }
  std::optional<Color3B> backgroundColor() const { return backgroundColor_; }
  std::uint8_t backgroundOpacity() const { return backgroundOpacity_; }
  void setBackgroundImage(std::string image, std::optional<NineSlice> insets = std::nullopt);
  const std::string& backgroundImage() const { return backgroundImage_.image; }

  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  bool clipsChildren() const override { return clipping_; }
  Rect childClipRect() const override { return {{0, 0}, contentSize()}; }

  void visit(Renderer& renderer, const DrawContext& parent) override;
  void draw(Renderer& renderer, const DrawContext& context) override;

 private:
  std::optional<Color3B> backgroundColor_;
  std::uint8_t backgroundOpacity_ = 255;
  ImagePaint backgroundImage_;
  PictureName shown_;  // keeps the picture of `backgroundImage_` in use
  bool clipping_ = false;
};

}  // namespace engine
