#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/ImagePaint.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

// A push button: normal, pressed and disabled pictures, an optional title, and a zoom while
// pressed. Touch enabled from the start; it acts when a touch ends on it (click callback or the
// Ended touch event). A button that is not bright looks grey but still takes touches.
class Button : public Widget {
 public:
  Button();
  Button(std::string normal, std::string pressed = {}, std::string disabled = {});
  static std::shared_ptr<Button> create(std::string normal = {}, std::string pressed = {},
                                        std::string disabled = {}) {
    return makePooled<Button>(std::move(normal), std::move(pressed), std::move(disabled));
  }

  void setNormalImage(std::string image);
  void setPressedImage(std::string image) { pressed_ = std::move(image); }
  void setDisabledImage(std::string image) { disabled_ = std::move(image); }
  const std::string& normalImage() const { return normal_; }
  const std::string& pressedImage() const { return pressed_; }
  const std::string& disabledImage() const { return disabled_; }
  void setNineSlice(std::optional<NineSlice> insets) { nineSlice_ = insets; }

  void setTitleText(std::string text);
  std::string titleText() const;
  void setTitleFontName(std::string font);
  void setTitleFontSize(float size);
  void setTitleColor(Color3B color);
  // The title's text widget (created on first use), for outline and other styling.
  Text& titleRenderer();

  // Extra scale while pressed (0.1 = 110 %); 0 switches the zoom off.
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float zoomScale() const { return zoomScale_; }
  void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
  bool isPressedActionEnabled() const { return zoomOnPress_; }

  // Picture in use now: disabled, pressed or normal (empty when the button has none).
  const std::string& currentImage() const;
  // Scale applied to the drawing now (1 + zoom while pressed).
  float currentZoom() const;

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void onPressStateChanged() override;

 private:
  void placeTitle();

  PictureName normal_, pressed_, disabled_;
  std::optional<NineSlice> nineSlice_;
  std::shared_ptr<Text> title_;
  float zoomScale_ = 0.1f;
  bool zoomOnPress_ = true;
  bool ownSize_ = false;
};

}  // namespace engine
