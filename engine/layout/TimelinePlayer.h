#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/Timeline.h"
#include "engine/scene/TimerHandle.h"

namespace engine {

class Node;

struct FrameEventInfo {
  std::string name;
  int frame = 0;
  Node* node = nullptr;  // the event's node, or the root; null when that node is gone
};

// Plays a layout's timeline on one built tree. Frames are whole: playing advances one frame
// every 1/(fps * speed) seconds of the root's scaled time, applies every track's value at the
// new frame, fires that frame's events, and at the end frame calls the last-frame callback
// (then stops, or starts again from the start frame when looping).
//
// While playing, a per-frame timer bound to the root drives it, so it pauses with the root's
// subtree and ends with it. update() advances it by hand (tests, trees not on screen).
// Callbacks may replay, stop, or remove the tree; nodes removed from the tree are skipped.
class TimelinePlayer : public std::enable_shared_from_this<TimelinePlayer> {
 public:
  using FrameEventCallback = std::function<void(const FrameEventInfo&)>;
  using LastFrameCallback = std::function<void()>;
  using NodeLookup = std::function<Node*(const std::string& name)>;

  // Tracks and events are bound to nodes through `lookup` once, here; names it cannot find
  // are skipped.
  TimelinePlayer(std::shared_ptr<const TimelineData> data, Node& root, const NodeLookup& lookup);
  ~TimelinePlayer();
  TimelinePlayer(const TimelinePlayer&) = delete;
  TimelinePlayer& operator=(const TimelinePlayer&) = delete;

  // Plays a named animation from its start to its end; false (and nothing changes) when the
  // timeline has no animation of that name.
  bool play(std::string_view animation, bool loop);
  // Plays from a frame to the end frame (the timeline's last frame when not given).
  void gotoFrameAndPlay(int startFrame, bool loop);
  void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
  // Shows a frame and stays there. Events are not fired.
  void gotoFrameAndPause(int frame);
  void pause();
  void resume();
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }

  int currentFrame() const { return current_; }
  int startFrame() const { return start_; }
  int endFrame() const { return end_; }
  int duration() const { return data_->duration; }
  float fps() const { return data_->fps; }

  void setTimeSpeed(float speed);
  float timeSpeed() const { return speed_; }

  bool hasAnimation(std::string_view name) const;
  std::optional<TimelineAnimation> animationInfo(std::string_view name) const;

  void setFrameEventCallback(FrameEventCallback callback) { onEvent_ = std::move(callback); }
  void setLastFrameCallback(LastFrameCallback callback) { onLastFrame_ = std::move(callback); }

  void update(float dt);

  // Drives the timeline from another node's timer (its tracks stay bound to their nodes): used
  // when a built tree gets a new root that takes over the old root's children.
  void setDrivingNode(Node& root);

 private:
  struct BoundTrack {
    const TimelineTrack* track;
    std::weak_ptr<Node> node;
  };
  struct BoundEvent {
    const TimelineEvent* event;
    std::weak_ptr<Node> node;
  };

  int clampFrame(int frame) const;
  void startPlaying(int start, int end, bool loop);
  void applyFrame(int frame);
  // Shows a frame while playing: values, events, end-of-range handling.
  void enterFrame(int frame);
  void ensureTimer();
  void stopTimer();

  std::shared_ptr<const TimelineData> data_;
  std::weak_ptr<Node> root_;
  std::vector<BoundTrack> tracks_;
  std::vector<BoundEvent> events_;
  FrameEventCallback onEvent_;
  LastFrameCallback onLastFrame_;
  TimerHandle timer_;
  int start_ = 0;
  int end_ = 0;
  int current_ = 0;
  float elapsed_ = 0.0f;  // seconds into the current frame
  float speed_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  unsigned generation_ = 0;  // bumped by every (re)start, so a callback that restarts is seen
};

void applyTimelineValue(Node& node, TimelineProperty property, const TimelineValue& value);

}  // namespace engine
