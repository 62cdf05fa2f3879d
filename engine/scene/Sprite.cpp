/*
 * Keeps one draw item between frames and refreshes its size, tint and opacity at each draw.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/ImageCatalog.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::Sprite(std::string imageName) : Sprite() { setImage(std::move(imageName)); }

void Sprite::setImage(std::string imageName) {
  image_.name = std::move(imageName);
  // Drops the old crop, so setSourceRect() has to come after setImage(), not before it.
  image_.source = {};
  texture_ = TextureCache::shared().addImage(image_.name);
  if (image_.name.empty()) return;
  if (auto size = ImageCatalog::shared().sizeOf(image_.name)) setContentSize(*size);
}

void Sprite::setSourceRect(const Rect& source) {
  image_.source = source;
  setContentSize(source.size);
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) {
  if (image_.name.empty()) return;
  image_.size = contentSize();
  image_.tint = context.color;
  image_.opacity = context.opacity;
  if (!context.grey || image_.grey) {
    renderer.drawImage(context.world, image_);
    return;
  }
  // Grey that comes from the context goes on a copy, so the sprite's own flag stays as it was set.
  ImageDraw grey = image_;
  grey.grey = true;
  renderer.drawImage(context.world, grey);
}

}  // namespace engine
