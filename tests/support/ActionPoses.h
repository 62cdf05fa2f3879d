#pragma once

// The poses (place, scale, turn) a node takes in its running actions, read from the actions
// without running them, for a check that looks at more than the moment of a picture:
// - a node in a loop (a repeat-forever, a repeat) takes every pose of one round, wherever in the
//   round it stands now: a pulsing panel at its largest, a bobbing arrow at its top and bottom;
// - a node that moves and then takes itself away (a damage number, a floating word, an
//   attribute's line) is read where its move ends and it comes to rest before it goes.
// Nodes in other actions stand where they are. Callbacks are never called: an action's effect
// on the node is worked out from the values it was given, as its update() would set them.

#include "engine/action/Actions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace layoutcheck {

struct Pose {
  engine::Vec2 position;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
};

namespace poses {

// Parts of the pose an action sets.
enum Touch : unsigned { kPosition = 1, kScale = 2, kRotation = 4 };

// Samples of one round: enough for an easing's overshoot to show; the ends of a round's parts are
// sampled besides.
constexpr int kSamples = 48;
// More rounds of a repeat than this are read as this many (a typewriter's thousand letters).
constexpr unsigned kMostRounds = 256;

inline unsigned touches(const engine::FiniteTimeAction& action) {
  using namespace engine;
  if (dynamic_cast<const MoveTo*>(&action) || dynamic_cast<const JumpBy*>(&action) || dynamic_cast<const BezierTo*>(&action))
    return kPosition;
  if (dynamic_cast<const ScaleTo*>(&action)) return kScale;
  if (dynamic_cast<const RotateTo*>(&action)) return kRotation;
  if (const auto* eased = dynamic_cast<const Ease*>(&action)) return eased->inner() ? touches(*eased->inner()) : 0u;
  if (const auto* repeat = dynamic_cast<const Repeat*>(&action)) return repeat->part() ? touches(*repeat->part()) : 0u;
  unsigned all = 0;
  if (const auto* sequence = dynamic_cast<const Sequence*>(&action))
    for (std::size_t i = 0; i < sequence->partCount(); ++i) all |= touches(sequence->part(i));
  if (const auto* spawn = dynamic_cast<const Spawn*>(&action))
    for (std::size_t i = 0; i < spawn->partCount(); ++i) all |= touches(spawn->part(i));
  return all;
}

inline Pose merged(Pose base, const Pose& over, unsigned touch) {
  if (touch & kPosition) base.position = over.position;
  if (touch & kScale) base.scaleX = over.scaleX, base.scaleY = over.scaleY;
  if (touch & kRotation) base.rotation = over.rotation;
  return base;
}

inline float progressWithin(float now, float begin, float end) {
  return end > begin ? std::clamp((now - begin) / (end - begin), 0.f, 1.f) : 1.f;
}

// The pose the action sets at progress t (0 start, 1 end, beyond either for an overshooting
// easing) when it started from `start`. Each form reads its start values at its own start, as
// a sequence's parts do one after another.
inline Pose at(const engine::FiniteTimeAction& action, const Pose& start, float t) {
  using namespace engine;
  Pose pose = start;
  if (const auto* move = dynamic_cast<const MoveBy*>(&action)) {
    pose.position = lerp(start.position, start.position + move->delta(), t);
  } else if (const auto* moveTo = dynamic_cast<const MoveTo*>(&action)) {
    pose.position = lerp(start.position, moveTo->end(), t);
  } else if (const auto* jump = dynamic_cast<const JumpBy*>(&action)) {
    const auto* jumpTo = dynamic_cast<const JumpTo*>(&action);
    const Vec2 delta = jumpTo ? jumpTo->end() - start.position : jump->delta();
    const float phase = std::fmod(t * float(jump->jumps()), 1.f);
    pose.position = t == 1 ? start.position + delta : start.position + delta * t + Vec2{0, jump->height() * 4 * phase * (1 - phase)};
  } else if (const auto* bezier = dynamic_cast<const BezierTo*>(&action)) {
    BezierPath path = bezier->path();
    if (dynamic_cast<const BezierBy*>(&action))
      path = {start.position + path.control1, start.position + path.control2, start.position + path.end};
    const float u = 1 - t;
    pose.position = t == 1 ? path.end
                           : start.position * (u * u * u) + path.control1 * (3 * u * u * t) + path.control2 * (3 * u * t * t) +
                                 path.end * (t * t * t);
  } else if (const auto* scale = dynamic_cast<const ScaleBy*>(&action)) {
    pose.scaleX = lerp(start.scaleX, start.scaleX * scale->factorX(), t);
    pose.scaleY = lerp(start.scaleY, start.scaleY * scale->factorY(), t);
  } else if (const auto* scaleTo = dynamic_cast<const ScaleTo*>(&action)) {
    pose.scaleX = lerp(start.scaleX, scaleTo->endX(), t);
    pose.scaleY = lerp(start.scaleY, scaleTo->endY(), t);
  } else if (const auto* turn = dynamic_cast<const RotateBy*>(&action)) {
    pose.rotation = start.rotation + turn->delta() * t;
  } else if (const auto* turnTo = dynamic_cast<const RotateTo*>(&action)) {
    pose.rotation = t == 1 ? turnTo->end() : start.rotation + std::remainder(turnTo->end() - start.rotation, 360.f) * t;
  } else if (const auto* eased = dynamic_cast<const Ease*>(&action)) {
    if (eased->inner()) pose = at(*eased->inner(), start, t >= 1 ? 1 : ease(eased->kind(), t, eased->parameter()));
  } else if (const auto* sequence = dynamic_cast<const Sequence*>(&action)) {
    const float now = t * sequence->duration();
    float begin = 0;
    for (std::size_t i = 0; i < sequence->partCount(); ++i) {
      const FiniteTimeAction& part = sequence->part(i);
      const float end = begin + part.duration();
      if (t >= 1 || now + 1e-6f >= end) {
        pose = at(part, pose, 1);
      } else {
        if (now >= begin) pose = at(part, pose, progressWithin(now, begin, end));
        break;
      }
      begin = end;
    }
  } else if (const auto* spawn = dynamic_cast<const Spawn*>(&action)) {
    // Every part reads the spawn's start; where two set the same value, the later one's stands.
    const float now = t * spawn->duration();
    for (std::size_t i = 0; i < spawn->partCount(); ++i) {
      const FiniteTimeAction& part = spawn->part(i);
      pose = merged(pose, at(part, start, t >= 1 ? 1 : progressWithin(now, 0, part.duration())), touches(part));
    }
  } else if (const auto* repeat = dynamic_cast<const Repeat*>(&action); repeat && repeat->part()) {
    const FiniteTimeAction& part = *repeat->part();
    const float once = part.duration();
    const unsigned times = std::min(repeat->times(), kMostRounds);
    const unsigned reached =
        t >= 1 || once <= 0 ? times : std::min(times, unsigned(std::floor(t * repeat->duration() / once + 1e-5f)));
    for (unsigned i = 0; i < reached; ++i) pose = at(part, pose, 1);
    if (reached < times) pose = at(part, pose, t * repeat->duration() / once - float(reached));
  }
  return pose;
}

// The pose the node stood in when the action (or its current round) began, from the pose it
// stands in now, `elapsed` seconds into it. Each value an action sets is its start value times a
// factor plus an offset, so two readings from known starts give it back; a value the action no
// longer follows from its start (a To form that has ended) starts where a round of it ends.
inline Pose startOf(const engine::FiniteTimeAction& action, const Pose& now, double elapsed) {
  const float t = action.duration() > 0 ? float(std::min(1.0, elapsed / action.duration())) : 1.f;
  const Pose zero{{0, 0}, 0, 0, 0}, one{{1, 1}, 1, 1, 1};
  const Pose from0 = at(action, zero, t), from1 = at(action, one, t);
  const Pose end0 = at(action, zero, 1), end1 = at(action, one, 1);
  const auto solve = [](float current, float at0, float at1, float end0, float end1) {
    const float factor = at1 - at0;
    if (std::abs(factor) > 1e-4f) return (current - at0) / factor;
    const float endFactor = end1 - end0;
    return std::abs(1 - endFactor) > 1e-4f ? end0 / (1 - endFactor) : current;
  };
  return {{solve(now.position.x, from0.position.x, from1.position.x, end0.position.x, end1.position.x),
           solve(now.position.y, from0.position.y, from1.position.y, end0.position.y, end1.position.y)},
          solve(now.scaleX, from0.scaleX, from1.scaleX, end0.scaleX, end1.scaleX),
          solve(now.scaleY, from0.scaleY, from1.scaleY, end0.scaleY, end1.scaleY),
          solve(now.rotation, from0.rotation, from1.rotation, end0.rotation, end1.rotation)};
}

// Progress values of one round to read: even steps and the ends of a sequence's parts.
inline std::vector<float> roundSamples(const engine::FiniteTimeAction& part) {
  std::vector<float> samples;
  for (int i = 0; i <= kSamples; ++i) samples.push_back(float(i) / kSamples);
  if (const auto* sequence = dynamic_cast<const engine::Sequence*>(&part); sequence && part.duration() > 0) {
    float end = 0;
    for (std::size_t i = 0; i < sequence->partCount(); ++i) samples.push_back((end += sequence->part(i).duration()) / part.duration());
  }
  return samples;
}

inline std::vector<Pose> roundOf(const engine::FiniteTimeAction& part, const Pose& now, double elapsed) {
  const Pose start = startOf(part, now, elapsed);
  std::vector<Pose> round;
  for (float t : roundSamples(part)) round.push_back(merged(now, at(part, start, t), touches(part)));
  return round;
}

// Where a sequence that ends by removing its node comes to rest: at the first stay (a delay) not
// yet over after it moved, or at the removal.
inline std::optional<Pose> restOf(const engine::Sequence& sequence, const Pose& now) {
  const double elapsed = sequence.elapsed();
  bool removes = false;
  for (std::size_t i = 0; i < sequence.partCount(); ++i)
    removes = removes || dynamic_cast<const engine::RemoveSelf*>(&sequence.part(i)) != nullptr;
  if (!removes || sequence.duration() <= 0) return std::nullopt;
  float begin = 0, rest = sequence.duration();
  bool moved = false;
  for (std::size_t i = 0; i < sequence.partCount(); ++i) {
    const engine::FiniteTimeAction& part = sequence.part(i);
    const float end = begin + part.duration();
    const bool stays = dynamic_cast<const engine::DelayTime*>(&part) != nullptr;
    if (dynamic_cast<const engine::RemoveSelf*>(&part) != nullptr || (stays && moved && end > elapsed)) {
      rest = std::max(begin, float(elapsed));
      break;
    }
    moved = moved || touches(part) != 0;
    begin = end;
  }
  const Pose start = startOf(sequence, now, elapsed);
  return merged(now, at(sequence, start, rest / sequence.duration()), touches(sequence));
}

}  // namespace poses

// The poses to read a node in (none when it is read where it stands), and whether it takes
// itself away at the end of its move: resting off the screen, it has gone rather than parked.
struct Motion {
  std::vector<Pose> poses;
  bool goesAway = false;
};

inline Motion motionOf(const engine::Node& node) {
  if (node.runningActionCount() == 0) return {};
  const Pose now{node.position(), node.scaleX(), node.scaleY(), node.rotation()};
  std::vector<Pose> found{now};
  bool moves = false, goesAway = false;
  for (const engine::Action* action : engine::actionManager().actionsOf(&node)) {
    std::vector<Pose> own;
    unsigned touch = 0;
    if (const auto* forever = dynamic_cast<const engine::RepeatForever*>(action)) {
      touch = poses::touches(forever->part());
      if (touch != 0) own = poses::roundOf(forever->part(), now, forever->part().elapsed());
    } else if (const auto* repeat = dynamic_cast<const engine::Repeat*>(action); repeat && repeat->part()) {
      touch = poses::touches(*repeat);
      const double once = repeat->part()->duration();
      if (touch != 0) own = poses::roundOf(*repeat->part(), now, once > 0 ? std::fmod(repeat->elapsed(), once) : 0);
    } else if (const auto* sequence = dynamic_cast<const engine::Sequence*>(action)) {
      touch = poses::touches(*sequence);
      if (touch != 0)
        if (std::optional<Pose> rest = poses::restOf(*sequence, now)) own = {*rest}, goesAway = true;
    }
    if (own.empty()) continue;
    moves = true;
    // Two actions on one node set different values (a drift and a pulse): every pair of their poses.
    std::vector<Pose> combined;
    for (const Pose& base : found)
      for (const Pose& pose : own) combined.push_back(poses::merged(base, pose, touch));
    found = std::move(combined);
  }
  return moves ? Motion{std::move(found), goesAway} : Motion{};
}

}  // namespace layoutcheck
