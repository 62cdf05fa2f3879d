#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// Stands in for a particle system placed in a layout: it keeps the effect's file name and its
// running state so screens can start, stop and move it, and it ends by itself after its
// duration (a negative duration runs until stopped). It draws nothing.
class ParticleNode : public Node {
 public:
  ParticleNode();
  explicit ParticleNode(std::string file, float duration = -1.0f);
  static std::shared_ptr<ParticleNode> create(std::string file = {}, float duration = -1.0f) {
    return makePooled<ParticleNode>(std::move(file), duration);
  }

  const std::string& file() const { return file_; }
  void setDuration(float seconds) { duration_ = seconds; }
  float duration() const { return duration_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

  // Starts the effect from its beginning.
  void resetSystem();
  void stopSystem();
  bool isActive() const { return active_; }

  void onEnter() override;

 private:
  void finish();

  std::string file_;
  float duration_ = -1.0f;
  bool active_ = true;
  bool autoRemove_ = false;
  TimerHandle timer_;
};

}  // namespace engine
