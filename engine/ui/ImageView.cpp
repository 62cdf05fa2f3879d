#include "engine/ui/ImageView.h"

namespace engine {

ImageView::ImageView() = default;

ImageView::ImageView(std::string image) { setImage(std::move(image)); }

void ImageView::setImage(std::string image) {
  paint_.image = std::move(image);
  if (ownSize_ || paint_.nineSlice) return;
  if (auto size = naturalImageSize(paint_.image)) Node::setContentSize(*size);
}

void ImageView::setNineSlice(std::optional<NineSlice> insets) { paint_.nineSlice = insets; }

void ImageView::useNaturalSize() {
  ownSize_ = false;
  if (auto size = naturalImageSize(paint_.image)) Node::setContentSize(*size);
}

void ImageView::setContentSize(Size size) {
  ownSize_ = true;
  Node::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const DrawContext& context) {
  ImagePaint paint = paint_;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = paint_.grey || context.grey;
  drawImageBox(renderer, context.world, paint, {{0, 0}, contentSize()});
}

}  // namespace engine
