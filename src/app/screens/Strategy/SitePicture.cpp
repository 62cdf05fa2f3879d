/*
 * Builds the clip and swaps it into the picture's old place, keeping each node referenced while it
 * has no parent.
 */
#include "app/screens/Strategy/SitePicture.h"

#include "engine/ui/ClippingNode.h"

namespace app {

void clipSitePicture(UiMap& map, int z) {
  engine::Node* picture = map.find("Sprite_scene");
  engine::Node* cover = map.find("Sprite_blackCover");
  if (picture == nullptr || cover == nullptr || picture->parent() == nullptr || cover->parent() == nullptr) return;
  engine::Node* parent = picture->parent();
  const engine::Vec2 at = picture->position();
  engine::NodePtr stencil = cover->shared_from_this();
  stencil->removeFromParent();
  // The stencil now lives inside the clip, which sits at the picture's place: a cover at (120, 80)
  // over a picture at (100, 50) becomes (20, 30).
  stencil->setPosition(stencil->position() - at);
  auto clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.1f);
  clip->setInverted(false);
  clip->setPosition(at);
  engine::NodePtr shown = picture->shared_from_this();
  shown->removeFromParent();
  shown->setPosition({0, 0});
  clip->addChild(shown);
  parent->addChild(clip, z);
}

}  // namespace app
