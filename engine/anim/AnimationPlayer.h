#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"

namespace engine {

enum class MovementEventType { Complete, LoopComplete };

// Plays the movements of one armature over time. Time is counted in frames of the armature's
// frame rate: a movement of N frames shows frames 0..N-1 for one frame time each and then
// completes (once) or starts over (loop), so one pass lasts N / frameRate seconds at speed 1.
//
// Events are delivered from update(), never from the call that starts a movement:
// - a frame event when the play head enters its frame (frame 0 included, on the first update);
// - Complete when a movement played once passes its end (it then rests on its last frame);
// - LoopComplete each time a looping movement passes its end.
// A listener may start another movement, stop, or pause; the events of the movement that was
// running are then dropped. One update reports at most 64 passes of a looping movement (the
// rest of a huge step is skipped).
class AnimationPlayer {
 public:
  using MovementListener = std::function<void(MovementEventType type, const std::string& movement)>;
  using FrameListener = std::function<void(const std::string& bone, const std::string& event, int frame)>;

  explicit AnimationPlayer(std::shared_ptr<const ArmatureData> data);

  const ArmatureData& data() const { return *data_; }

  // loop < 0 takes the movement's own flag, 0 plays once, > 0 loops. Unknown names play
  // nothing and return false, except on a stand-in, which plays any name for its default time.
  bool play(const std::string& name, int loop = -1);
  bool playWithIndex(int index, int loop = -1);
  bool hasMovement(const std::string& name) const { return data_->movement(name) != nullptr; }
  int movementCount() const { return static_cast<int>(data_->movements.size()); }

  void stop();    // stays on the frame shown; a later resume() does not restart it
  void pause();
  void resume();
  // Rests on (or plays on from) a frame of the current movement; the frame is clamped.
  void gotoAndPause(int frame);
  void gotoAndPlay(int frame);
  // Back to frame 0 of the current movement, playing.
  void rewind() { gotoAndPlay(0); }

  // A frozen player shows its current frame for good: nothing moves it any more.
  void freeze() { frozen_ = true; }
  bool isFrozen() const { return frozen_; }

  void setSpeedScale(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
  float speedScale() const { return speed_; }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return complete_; }
  const std::string& currentMovement() const { return movementName_; }
  int currentFrame() const { return static_cast<int>(head_); }
  int frameCount() const;

  // Local pose of a bone at the current play head (its setup pose before any movement).
  BonePose pose(size_t bone) const;

  void setMovementListener(MovementListener listener) { movementListener_ = std::move(listener); }
  void setFrameListener(FrameListener listener) { frameListener_ = std::move(listener); }

  // Advances by dt seconds (already scaled by the scheduler's time scale).
  void update(float dt);

 private:
  bool start(int index, const std::string& name, int loop);
  void seek(int frame);
  // Fires the frame events of frames (lastFrame_, upTo]; false when a listener changed the state.
  bool fireFrameEvents(int upTo);
  bool emit(MovementEventType type);

  std::shared_ptr<const ArmatureData> data_;
  const MovementData* movement() const;

  int movementIndex_ = kNone;  // into the data's movements, or one of the two below
  static constexpr int kNone = -1;
  static constexpr int kStandIn = -2;
  MovementData standInMovement_;
  std::string movementName_;
  double head_ = 0.0;  // play head in frames
  int lastFrame_ = -1;  // last frame whose events were delivered
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool frozen_ = false;
  float speed_ = 1.0f;
  std::uint64_t serial_ = 0;  // bumped by every change a listener could make
  MovementListener movementListener_;
  FrameListener frameListener_;
};

}  // namespace engine
