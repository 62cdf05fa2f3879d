/*
 * Moves a play head, counted in frames, through one movement and reports the events it passes.
 * Starting or seeking sets the head and the last delivered frame; update() then advances the head,
 * fires the events in between and handles the end of each pass. Listeners may call back into the
 * player, so state changes raise a serial number, and a dispatch that sees it change stops at
 * once.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationPlayer::AnimationPlayer(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {
  standInMovement_.frames = kStandInFrames;
}

const MovementData* AnimationPlayer::movement() const {
  if (movementIndex_ == kStandIn) return &standInMovement_;
  if (movementIndex_ < 0) return nullptr;
  return &data_->movements[static_cast<size_t>(movementIndex_)];
}

bool AnimationPlayer::play(const std::string& name, int loop) {
  if (frozen_) return false;
  const int index = data_->movementIndex(name);
  if (index < 0 && data_->standIn) {
    standInMovement_.name = name;
    return start(kStandIn, name, loop);
  }
  return index >= 0 && start(index, name, loop);
}

bool AnimationPlayer::playWithIndex(int index, int loop) {
  if (frozen_) return false;
  if (index >= 0 && index < movementCount()) return start(index, data_->movements[static_cast<size_t>(index)].name, loop);
  return data_->standIn ? play(std::string(), loop) : false;
}

bool AnimationPlayer::start(int index, const std::string& name, int loop) {
  ++serial_;
  movementIndex_ = index;
  const MovementData* movement = this->movement();
  movementName_ = name;
  loop_ = loop < 0 ? movement->loop : loop > 0;
  head_ = 0.0;
  // No frame has been delivered yet, so the first update also fires the events of frame 0.
  lastFrame_ = -1;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  return true;
}

void AnimationPlayer::stop() {
  if (frozen_) return;
  ++serial_;
  // The movement and the head stay as they are, so pose() goes on returning the same frame.
  playing_ = false;
  paused_ = false;
}

void AnimationPlayer::pause() {
  if (frozen_ || !playing_) return;
  ++serial_;
  paused_ = true;
}

void AnimationPlayer::resume() {
  if (frozen_ || !playing_) return;
  ++serial_;
  paused_ = false;
}

int AnimationPlayer::frameCount() const { return movement() ? movement()->frames : 0; }

void AnimationPlayer::seek(int frame) {
  ++serial_;
  head_ = std::clamp(frame, 0, std::max(0, frameCount() - 1));
  // The frame sought is shown now; its own events are not replayed.
  lastFrame_ = static_cast<int>(head_);
  complete_ = false;
}

void AnimationPlayer::gotoAndPause(int frame) {
  if (frozen_ || !movement()) return;
  seek(frame);
  // Counts as playing but paused, so that resume() carries on from this frame.
  playing_ = true;
  paused_ = true;
}

void AnimationPlayer::gotoAndPlay(int frame) {
  if (frozen_ || !movement()) return;
  seek(frame);
  lastFrame_ = static_cast<int>(head_) - 1;  // playing on from a frame delivers that frame's events
  playing_ = true;
  paused_ = false;
}

BonePose AnimationPlayer::pose(size_t bone) const {
  const BonePose& setup = bone < data_->bones.size() ? data_->bones[bone].setup : BonePose{};
  const MovementData* current = movement();
  return current ? current->pose(bone, static_cast<float>(head_), setup) : setup;
}

bool AnimationPlayer::fireFrameEvents(int upTo) {
  const MovementData* current = movement();
  if (!current) return true;
  const std::uint64_t serial = serial_;
  for (const FrameEvent& event : current->events) {
    if (event.frame <= lastFrame_ || event.frame > upTo) continue;
    if (frameListener_) frameListener_(event.bone, event.name, event.frame);
    // Leaves lastFrame_ alone, since the listener may have started a movement or sought a frame
    // and set it anew.
    if (serial_ != serial) return false;
  }
  lastFrame_ = std::max(lastFrame_, upTo);
  return true;
}

bool AnimationPlayer::emit(MovementEventType type) {
  const std::uint64_t serial = serial_;
  // Copy: the listener may replace itself.
  const std::string name = movementName_;
  if (movementListener_) movementListener_(type, name);
  return serial_ == serial;
}

void AnimationPlayer::update(float dt) {
  if (frozen_ || !playing_ || paused_ || !movement()) return;
  head_ += static_cast<double>(dt) * data_->frameRate * speed_;
  // A dt of exactly one frame time must land on the next frame despite float rounding.
  if (const double nearest = std::round(head_); std::abs(head_ - nearest) < 1e-6) head_ = nearest;
  const int frames = movement()->frames;
  // A stalled frame or an absurd speed must not spin here: passes beyond this many are skipped.
  constexpr double kMaxPassesPerUpdate = 64;
  // For 10 frames and a head at 1003, this gives 3 + 640 = 643: 64 passes are reported and the
  // head ends at 3, where the full step would have left it.
  if (loop_ && head_ >= frames * (kMaxPassesPerUpdate + 1))
    head_ = std::fmod(head_, static_cast<double>(frames)) + frames * kMaxPassesPerUpdate;
  while (true) {
    if (head_ < frames) {
      fireFrameEvents(static_cast<int>(std::floor(head_)));
      return;
    }
    if (!fireFrameEvents(frames - 1)) return;
    if (loop_) {
      // The surplus carries into the next pass: 10.5 of 10 frames becomes 0.5, and frame 0 fires
      // in this same update.
      head_ -= frames;
      lastFrame_ = -1;
      if (!emit(MovementEventType::LoopComplete)) return;
      continue;
    }
    // The resting state is complete before the listener runs, so a movement started from it is not
    // overwritten afterwards.
    head_ = frames - 1;
    playing_ = false;
    complete_ = true;
    ++serial_;
    emit(MovementEventType::Complete);
    return;
  }
}

}  // namespace engine
