#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/ArmatureNode.h"

namespace engine {

// A skeleton figure (pets, fighters): an armature read from a skeleton file, built at a scale,
// driven by animation names on one track. The completion listener hears the end of every pass,
// of looping animations too.
//
// The atlas named beside a skeleton file is not read: the description names its pictures
// itself.
class SkeletonNode : public ArmatureNode {
 public:
  using CompleteListener = std::function<void(const std::string& animation)>;
  using EventListener = std::function<void(const std::string& animation, const std::string& event)>;

  SkeletonNode(std::shared_ptr<const ArmatureData> data, float scale);

  // The first armature of the description file (through the shared cache), or a stand-in.
  static std::shared_ptr<SkeletonNode> create(const std::string& skeletonPath, const std::string& atlasPath = {},
                                              float scale = 1.0f);

  // Only one track is kept; `track` is accepted for the callers' sake and ignored.
  bool setAnimation(int track, const std::string& animation, bool loop);
  const std::string& currentAnimation() const { return animation().currentMovement(); }
  void setTimeScale(float scale) { animation().setSpeedScale(scale); }
  float timeScale() const { return animation().speedScale(); }

  void setCompleteListener(CompleteListener listener);
  void setEventListener(EventListener listener);

 protected:
  std::shared_ptr<ArmatureNode> makeSibling() const override;
};

}  // namespace engine
