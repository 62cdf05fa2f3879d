#pragma once

#include "engine/render/DrawItems.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

// An image node. Its content size is the image's natural size when the image catalog knows it
// (otherwise it stays as set); the anchor is the centre. It holds its picture in the shared
// texture cache while it shows it.
class Sprite : public Node {
 public:
  Sprite();
  explicit Sprite(std::string imageName);
  static std::shared_ptr<Sprite> create(std::string imageName = {}) {
    return std::make_shared<Sprite>(std::move(imageName));
  }

  const std::string& imageName() const { return image_.name; }
  // Changes the image and takes its natural size when known.
  void setImage(std::string imageName);
  // Draws only this part of the image (a frame of a sheet); the content size follows it.
  void setSourceRect(const Rect& source);
  const Rect& sourceRect() const { return image_.source; }

  bool flippedX() const { return image_.flipX; }
  bool flippedY() const { return image_.flipY; }
  void setFlippedX(bool on) { image_.flipX = on; }
  void setFlippedY(bool on) { image_.flipY = on; }
  bool isGrey() const { return image_.grey; }
  void setGrey(bool on) { image_.grey = on; }

  void draw(Renderer& renderer, const DrawContext& context) override;

 private:
  ImageDraw image_;
  std::shared_ptr<const Texture> texture_;
};

}  // namespace engine
