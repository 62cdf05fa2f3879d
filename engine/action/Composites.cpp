/*
 * Combines actions into one whose progress drives its parts: in order, side by side, for a number
 * of rounds, or without end. The finite ones turn their progress t into seconds, then into the
 * progress of a part, and close a part with update(1). RepeatForever instead feeds frame time to
 * its part through advance(). A part may stop its owner while it runs, so the loops look at
 * target_ before going on.
 */
#include "engine/action/Composites.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float totalDuration(const std::vector<FiniteActionPtr>& parts) {
  float sum = 0;
  for (const auto& p : parts) sum += p->duration();
  return sum;
}

float longestDuration(const std::vector<FiniteActionPtr>& parts) {
  float longest = 0;
  for (const auto& p : parts) longest = std::max(longest, p->duration());
  return longest;
}

std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& parts) {
  std::vector<FiniteActionPtr> copies;
  for (const auto& p : parts) copies.push_back(p->cloneFinite());
  return copies;
}

// Runs in the constructors ahead of the duration helpers, which dereference each part.
void dropEmpty(std::vector<FiniteActionPtr>& parts) {
  std::erase_if(parts, [](const FiniteActionPtr& p) { return !p; });
}

// The part of [start, end] that `now` has reached, as progress 0..1.
float localProgress(float now, float start, float end) {
  // A part without length counts as complete, which also avoids dividing by zero.
  return end > start ? std::clamp((now - start) / (end - start), 0.f, 1.f) : 1.f;
}

}  // namespace

// --- Sequence

Sequence::Sequence(std::vector<FiniteActionPtr> parts)
    : FiniteTimeAction((dropEmpty(parts), totalDuration(parts))), parts_(timed(std::move(parts))) {}

Sequence::Sequence(const Sequence& other) : FiniteTimeAction(other), parts_(cloneParts(other.parts_)) {}

Sequence::Parts Sequence::timed(std::vector<FiniteActionPtr> parts) {
  Parts out;
  out.reserve(parts.size());
  float end = 0;
  for (auto& p : parts) {
    end += p->duration();
    out.push_back({std::move(p), end});
  }
  return out;
}

Sequence::Parts Sequence::cloneParts(const Parts& parts) {
  Parts copies;
  copies.reserve(parts.size());
  for (const auto& p : parts) copies.push_back({p.action->cloneFinite(), p.end});
  return copies;
}

void Sequence::update(float t) {
  const float now = t * duration();
  // One update may finish several parts: with lengths 1, 0 and 2 s, a first update at t = 0.5 (1.5
  // s) ends the first two and gives the third 0.25.
  while (next_ < parts_.size() && target_) {
    const float begin = next_ == 0 ? 0 : parts_[next_ - 1].end;
    const float end = parts_[next_].end;
    const bool ends = t >= 1 || now + 1e-6f >= end;
    // An overshooting easing can move time back before this part; finished parts are not replayed.
    if (!ends && now < begin) return;
    FiniteTimeAction& part = *parts_[next_].action;
    // Started only now, so that it reads the values the part before it left behind.
    if (!started_) {
      part.start(target_);
      started_ = true;
    }
    if (!ends) {
      part.update(localProgress(now, begin, end));
      return;
    }
    part.update(1);
    // The part may have stopped this sequence (a remove-self with cleanup): look at target_ again.
    ++next_;
    started_ = false;
  }
}

void Sequence::stop() {
  for (auto& p : parts_) p.action->stop();
  FiniteTimeAction::stop();
}

// --- Spawn

Spawn::Spawn(std::vector<FiniteActionPtr> parts)
    : FiniteTimeAction((dropEmpty(parts), longestDuration(parts))), parts_(std::move(parts)) {}

// finished_ stays empty in the copy until onStart() sizes it, so start must come before update.
Spawn::Spawn(const Spawn& other) : FiniteTimeAction(other), parts_(cloneAll(other.parts_)) {}

void Spawn::onStart() {
  finished_.assign(parts_.size(), false);
  for (auto& p : parts_) p->start(target_);
}

void Spawn::update(float t) {
  const float now = t * duration();
  for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
    // A shorter part gets its update(1) once, then rests while the longer ones run.
    if (finished_[i]) continue;
    float local = t >= 1 ? 1 : localProgress(now, 0, parts_[i]->duration());
    parts_[i]->update(local);
    if (local >= 1) finished_[i] = true;
  }
}

void Spawn::stop() {
  for (auto& p : parts_) p->stop();
  FiniteTimeAction::stop();
}

// --- Repeat

Repeat::Repeat(FiniteActionPtr part, unsigned times)
    : FiniteTimeAction(part ? part->duration() * float(times) : 0), part_(std::move(part)), times_(times) {}

Repeat::Repeat(const Repeat& other)
    : FiniteTimeAction(other), part_(other.part_ ? other.part_->cloneFinite() : nullptr), times_(other.times_) {}

void Repeat::onStart() {
  completed_ = 0;
  if (part_ && times_ > 0) part_->start(target_);
}

void Repeat::update(float t) {
  if (!part_) return;
  const float once = part_->duration();
  // Rounds that the time reached are finished first, each restarted for the next one.
  const unsigned reached = t >= 1 || once <= 0 ? times_
                                               : std::min(times_, unsigned(std::floor(t * duration() / once + 1e-5f)));
  // With 4 rounds of 0.5 s, t = 0.6 is 1.2 s: two rounds are finished here and the third gets 0.4
  // below.
  while (completed_ < reached && target_) {
    part_->update(1);
    // No restart after the last round, so the target keeps its end values.
    if (++completed_ < times_ && target_) part_->start(target_);
  }
  if (completed_ < times_ && target_) part_->update(t * duration() / once - float(completed_));
}

void Repeat::stop() {
  if (part_) part_->stop();
  FiniteTimeAction::stop();
}

// --- RepeatForever

void RepeatForever::start(Node* target) {
  Action::start(target);
  part_->start(target);
}

void RepeatForever::step(float dt) {
  // Time left over carries into the next round: a 0.5 s part given 1.2 s ends twice and stands 0.2
  // s into its third round.
  float left = part_->advance(dt);
  // A part without duration runs once per frame rather than endlessly within one.
  while (part_->isDone() && target_) {
    part_->start(target_);
    if (part_->duration() <= 0 || left <= 0) break;
    left = part_->advance(left);
  }
}

void RepeatForever::stop() {
  part_->stop();
  Action::stop();
}

}  // namespace engine
