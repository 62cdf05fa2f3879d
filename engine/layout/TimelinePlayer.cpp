/*
 * Moves a whole-frame clock along a timeline and writes the track values into the nodes bound at
 * construction. Time comes in through update(), by hand or from a timer on the driving node, and
 * reaches the nodes, the event callback and the last-frame callback through enterFrame(). Nodes
 * are held weakly, so the player does not keep them alive. Because callbacks may restart the
 * player, generation_ is compared after they run to tell whether the work under way is still
 * current.
 */
#include "engine/layout/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

// Rounds before clamping, so a blended 127.5 becomes 128 and 300 becomes 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

void applyImage(Node& node, const std::string& image) {
  if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
    sprite->setImage(image);
  } else if (auto* view = dynamic_cast<ImageView*>(&node)) {
    view->setImage(image);
  } else if (auto* button = dynamic_cast<Button*>(&node)) {
    button->setNormalImage(image);
  }
}

}  // namespace

// A single number sits in v[0] whatever the property, so Y and ScaleY read v[0] too, not v[1].
void applyTimelineValue(Node& node, TimelineProperty property, const TimelineValue& value) {
  const auto& v = value.v;
  switch (property) {
    case TimelineProperty::Position: node.setPosition(v[0], v[1]); break;
    case TimelineProperty::X: node.setPositionX(v[0]); break;
    case TimelineProperty::Y: node.setPositionY(v[0]); break;
    case TimelineProperty::Scale: node.setScale(v[0], v[1]); break;
    case TimelineProperty::ScaleX: node.setScaleX(v[0]); break;
    case TimelineProperty::ScaleY: node.setScaleY(v[0]); break;
    case TimelineProperty::Rotation: node.setRotation(v[0]); break;
    case TimelineProperty::Opacity: node.setOpacity(toByte(v[0])); break;
    case TimelineProperty::Color: node.setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])}); break;
    case TimelineProperty::Visible: node.setVisible(value.flag); break;
    case TimelineProperty::Anchor: node.setAnchorPoint({v[0], v[1]}); break;
    case TimelineProperty::Image: applyImage(node, value.text); break;
  }
}

TimelinePlayer::TimelinePlayer(std::shared_ptr<const TimelineData> data, Node& root,
                               const NodeLookup& lookup)
    : data_(std::move(data)), root_(root.weak_from_this()) {
  auto bind = [&](const std::string& name) -> std::weak_ptr<Node> {
    Node* node = name.empty() ? &root : lookup(name);
    if (!node) return {};
    return node->weak_from_this();
  };
  for (const auto& track : data_->tracks) {
    auto node = bind(track.node);
    // A track without a node is dropped. The stored pointer leads into data_, which the player
    // co-owns and so keeps alive.
    if (!node.expired()) tracks_.push_back({&track, std::move(node)});
  }
  // Events stay even when their node is not found, and then fire with a null node. Their order is
  // kept, as enterFrame() searches them by frame.
  for (const auto& event : data_->events) events_.push_back({&event, bind(event.node)});
  end_ = data_->duration;
}

TimelinePlayer::~TimelinePlayer() { stopTimer(); }

int TimelinePlayer::clampFrame(int frame) const { return std::clamp(frame, 0, data_->duration); }

bool TimelinePlayer::play(std::string_view animation, bool loop) {
  const auto it = data_->animations.find(animation);
  if (it == data_->animations.end()) return false;
  startPlaying(it->second.start, it->second.end, loop);
  return true;
}

void TimelinePlayer::gotoFrameAndPlay(int startFrame, bool loop) {
  startPlaying(startFrame, data_->duration, loop);
}

void TimelinePlayer::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
  startPlaying(startFrame, endFrame, loop);
}

void TimelinePlayer::startPlaying(int start, int end, bool loop) {
  start_ = clampFrame(start);
  // An end before the start is raised to it: 30 to 10 plays just frame 30.
  end_ = std::max(start_, clampFrame(end));
  loop_ = loop;
  playing_ = true;
  elapsed_ = 0.0f;
  ++generation_;
  // Comes before enterFrame(), which cancels the timer again when a one-frame range without
  // looping ends at once.
  ensureTimer();
  enterFrame(start_);
}

void TimelinePlayer::gotoFrameAndPause(int frame) {
  // When called from an event callback, this makes enterFrame() drop the rest of that frame's
  // events; pause() does not.
  ++generation_;
  playing_ = false;
  stopTimer();
  current_ = clampFrame(frame);
  elapsed_ = 0.0f;
  applyFrame(current_);
}

void TimelinePlayer::pause() {
  playing_ = false;
  stopTimer();
}

void TimelinePlayer::resume() {
  // With looping, a player at its end may resume and goes back to the start frame on the next
  // step.
  if (current_ >= end_ && !loop_) return;
  playing_ = true;
  ensureTimer();
}

void TimelinePlayer::setTimeSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

bool TimelinePlayer::hasAnimation(std::string_view name) const {
  return data_->animations.find(name) != data_->animations.end();
}

std::optional<TimelineAnimation> TimelinePlayer::animationInfo(std::string_view name) const {
  const auto it = data_->animations.find(name);
  if (it == data_->animations.end()) return std::nullopt;
  return it->second;
}

void TimelinePlayer::applyFrame(int frame) {
  for (const auto& bound : tracks_) {
    if (auto node = bound.node.lock()) applyTimelineValue(*node, bound.track->property, bound.track->valueAt(frame));
  }
}

void TimelinePlayer::enterFrame(int frame) {
  auto self = weak_from_this().lock();  // a callback may drop the last owner of this player
  const unsigned generation = generation_;
  current_ = frame;
  applyFrame(frame);
  const auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                      [](const BoundEvent& e, int f) { return e.event->frame < f; });
  for (auto it = first; it != events_.end() && it->event->frame == frame; ++it) {
    if (!onEvent_) break;
    auto node = it->node.lock();
    onEvent_({it->event->name, frame, node.get()});
    if (generation != generation_) return;
  }
  if (frame != end_) return;
  // Playing stops before the callback runs, so a replay started there is not undone.
  if (!loop_) {
    playing_ = false;
    stopTimer();
  }
  if (onLastFrame_) onLastFrame_();
}

void TimelinePlayer::update(float dt) {
  if (!playing_ || speed_ <= 0.0f || dt <= 0.0f) return;
  // Keeps the player alive until the loop ends, since members are read after the callbacks have
  // run.
  auto self = weak_from_this().lock();
  // At 60 fps and speed 2 a frame lasts 1/120 s, so a dt of 1/60 s enters two frames.
  const float frameTime = 1.0f / (data_->fps * speed_);
  elapsed_ += dt;
  // A small tolerance so that n steps of 1/fps land on frame n despite float rounding.
  while (playing_ && elapsed_ + 1e-6f >= frameTime) {
    elapsed_ = std::max(elapsed_ - frameTime, 0.0f);
    const unsigned generation = generation_;
    // A loop over 0 to 3 goes 0, 1, 2, 3, 0, so the end frame is also shown for a full frame time.
    const int next = current_ >= end_ ? start_ : current_ + 1;
    enterFrame(next);
    if (generation != generation_) return;  // restarted from a callback: its own clock now
  }
}

void TimelinePlayer::ensureTimer() {
  if (timer_ && scheduler().isScheduled(timer_)) return;
  auto root = root_.lock();
  if (!root) return;
  std::weak_ptr<TimelinePlayer> weak = weak_from_this();
  if (weak.expired()) return;  // not owned by a shared pointer: driven by update() only
  // The timer holds the player weakly, so it does not keep a dropped player alive.
  timer_ = root->scheduleUpdate([weak](float dt) {
    if (auto player = weak.lock()) player->update(dt);
  });
}

void TimelinePlayer::setDrivingNode(Node& root) {
  // The old timer must go first: while it is scheduled, ensureTimer() returns without looking at
  // the new root.
  stopTimer();
  root_ = root.weak_from_this();
  if (playing_) ensureTimer();
}

void TimelinePlayer::stopTimer() {
  if (timer_) scheduler().cancel(timer_);
  timer_ = {};
}

}  // namespace engine
