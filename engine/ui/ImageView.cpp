/*
 * Sizes the widget from its picture and paints it over the content size. followImage applies
 * either the natural size or one scaled into fitBox_; setContentSize ends both by setting ownSize_
 * and dropping the box.
 */
#include "engine/ui/ImageView.h"

#include <algorithm>

namespace engine {

ImageView::ImageView() = default;

ImageView::ImageView(std::string image) { setImage(std::move(image)); }

void ImageView::setImage(std::string image) {
  paint_.image = std::move(image);
  shown_ = paint_.image;
  if (ownSize_ || paint_.nineSlice) return;
  followImage();
}

void ImageView::setNineSlice(std::optional<NineSlice> insets) { paint_.nineSlice = insets; }

void ImageView::useNaturalSize() {
  ownSize_ = false;
  fitBox_.reset();
  followImage();
}

void ImageView::fitImageInto(Size box) {
  ownSize_ = false;
  fitBox_ = box;
  followImage();
}

void ImageView::followImage() {
  const std::optional<Size> natural = naturalImageSize(paint_.image);
  if (!natural || natural->width <= 0 || natural->height <= 0) return;
  if (!fitBox_) return Node::setContentSize(*natural);
  // The smaller ratio keeps the whole picture inside: 200 x 100 in a 50 x 50 box scales by 0.25 to
  // 50 x 25.
  const float scale = std::min(fitBox_->width / natural->width, fitBox_->height / natural->height);
  Node::setContentSize({natural->width * scale, natural->height * scale});
}

void ImageView::setContentSize(Size size) {
  ownSize_ = true;
  fitBox_.reset();
  Node::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const DrawContext& context) {
  // Working on a copy keeps a grey context from sticking to the view's own grey flag.
  ImagePaint paint = paint_;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = paint_.grey || context.grey;
  drawImageBox(renderer, context.world, paint, {{0, 0}, contentSize()});
}

}  // namespace engine
