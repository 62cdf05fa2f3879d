#include "app/screens/kit/MaskedPicture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"

#include <string>

namespace app {

std::shared_ptr<engine::ClippingNode> maskPicture(engine::Node* picture, engine::Node* mask, float alphaThreshold) {
  // Layouts make a mask a sprite ("Sprite_black") or an image.
  std::string shape;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(mask)) shape = sprite->imageName();
  else if (auto* image = dynamic_cast<engine::ImageView*>(mask)) shape = image->image();
  else return nullptr;
  engine::Node* parent = picture != nullptr ? picture->parent() : nullptr;
  if (parent == nullptr) return nullptr;
  // The stencil keeps the mask's designed size, whatever size its picture file has.
  auto stencil = engine::Sprite::create(shape);
  stencil->setContentSize(mask->contentSize());
  auto clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(alphaThreshold);
  clip->setInverted(false);
  clip->setPosition(picture->position());
  mask->removeFromParent();
  engine::NodePtr kept = picture->shared_from_this();
  kept->removeFromParent();
  kept->setPosition({0, 0});
  clip->addChild(kept);
  parent->addChild(clip, -1);
  return clip;
}

}  // namespace app
