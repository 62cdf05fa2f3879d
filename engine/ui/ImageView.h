#pragma once

#include <optional>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/ImagePaint.h"
#include "engine/ui/Widget.h"

namespace engine {

// An image widget. It takes the image's natural size unless it is nine-sliced or was given a
// size of its own; a nine-sliced image stretches to the content size keeping its corners.
// The grey state draws it by luminance (unavailable things).
class ImageView : public Widget {
 public:
  ImageView();
  explicit ImageView(std::string image);
  static std::shared_ptr<ImageView> create(std::string image = {}) {
    return makePooled<ImageView>(std::move(image));
  }

  void setImage(std::string image);
  const std::string& image() const { return paint_.image; }
  void setNineSlice(std::optional<NineSlice> insets);
  const std::optional<NineSlice>& nineSlice() const { return paint_.nineSlice; }
  void setGrey(bool grey) { paint_.grey = grey; }
  bool isGrey() const { return paint_.grey; }
  // Back to the image's natural size (and following it on later image changes).
  void useNaturalSize();
  // Takes each image's shape scaled up or down to fit `box`, now and on later image changes, so
  // pictures of any size fill the same cell. An image whose size is unknown leaves the size as
  // it is; giving a size of its own ends the fitting.
  void fitImageInto(Size box);
  // The box `fitImageInto` was given, while the widget follows it.
  const std::optional<Size>& fitBox() const { return fitBox_; }

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const DrawContext& context) override;

 private:
  void followImage();

  ImagePaint paint_;
  PictureName shown_;  // keeps the picture of `paint_` in use
  bool ownSize_ = false;
  std::optional<Size> fitBox_;
};

}  // namespace engine
