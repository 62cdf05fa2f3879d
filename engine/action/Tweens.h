#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace engine {

// Actions that carry one property of the node from its value at start to an end value.
// The "To" forms end at the given value, the "By" forms at start + change (or start * factor).

class MoveTo : public Cloneable<MoveTo> {
 public:
  MoveTo(float duration, Vec2 end) : Cloneable(duration), end_(end) {}
  static std::unique_ptr<MoveTo> create(float duration, Vec2 end) { return std::make_unique<MoveTo>(duration, end); }
  void update(float t) override;
  // The end given; once a MoveBy has started, the end it reached from its start.
  Vec2 end() const { return end_; }

 protected:
  void onStart() override;
  Vec2 start_;
  Vec2 end_;
};

class MoveBy : public Cloneable<MoveBy, MoveTo> {
 public:
  MoveBy(float duration, Vec2 delta) : Cloneable(duration, delta), delta_(delta) {}
  static std::unique_ptr<MoveBy> create(float duration, Vec2 delta) { return std::make_unique<MoveBy>(duration, delta); }
  Vec2 delta() const { return delta_; }

 protected:
  void onStart() override;
  Vec2 delta_;
};

// Hops along the straight line to the end: `jumps` arcs of the given height.
class JumpBy : public Cloneable<JumpBy> {
 public:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : Cloneable(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  static std::unique_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, delta, height, jumps);
  }
  void update(float t) override;
  // The change given; once a JumpTo has started, the change from its start to its end.
  Vec2 delta() const { return delta_; }
  float height() const { return height_; }
  int jumps() const { return jumps_; }

 protected:
  void onStart() override;
  Vec2 start_;
  Vec2 delta_;
  float height_;
  int jumps_;
};

class JumpTo : public Cloneable<JumpTo, JumpBy> {
 public:
  JumpTo(float duration, Vec2 end, float height, int jumps) : Cloneable(duration, Vec2{}, height, jumps), end_(end) {}
  static std::unique_ptr<JumpTo> create(float duration, Vec2 end, float height, int jumps) {
    return std::make_unique<JumpTo>(duration, end, height, jumps);
  }
  Vec2 end() const { return end_; }

 protected:
  void onStart() override;
  Vec2 end_;
};

// A cubic curve through two control points; BezierBy takes all three points relative to the start.
struct BezierPath {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

class BezierTo : public Cloneable<BezierTo> {
 public:
  BezierTo(float duration, BezierPath path) : Cloneable(duration), path_(path) {}
  static std::unique_ptr<BezierTo> create(float duration, BezierPath path) {
    return std::make_unique<BezierTo>(duration, path);
  }
  void update(float t) override;
  // The points given: absolute for BezierTo, relative to the start for BezierBy.
  const BezierPath& path() const { return path_; }

 protected:
  void onStart() override;
  Vec2 start_;
  BezierPath path_;
  BezierPath absolute_;
};

class BezierBy : public Cloneable<BezierBy, BezierTo> {
 public:
  using Cloneable::Cloneable;
  static std::unique_ptr<BezierBy> create(float duration, BezierPath path) {
    return std::make_unique<BezierBy>(duration, path);
  }

 protected:
  void onStart() override;
};

class ScaleTo : public Cloneable<ScaleTo> {
 public:
  ScaleTo(float duration, float s) : ScaleTo(duration, s, s) {}
  ScaleTo(float duration, float sx, float sy) : Cloneable(duration), endX_(sx), endY_(sy) {}
  static std::unique_ptr<ScaleTo> create(float duration, float s) { return std::make_unique<ScaleTo>(duration, s); }
  static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy) {
    return std::make_unique<ScaleTo>(duration, sx, sy);
  }
  void update(float t) override;
  // The end scales given; once a ScaleBy has started, the scales it reaches from its start.
  float endX() const { return endX_; }
  float endY() const { return endY_; }

 protected:
  void onStart() override;
  float startX_ = 1, startY_ = 1;
  float endX_, endY_;
};

class ScaleBy : public Cloneable<ScaleBy, ScaleTo> {
 public:
  ScaleBy(float duration, float s) : ScaleBy(duration, s, s) {}
  ScaleBy(float duration, float sx, float sy) : Cloneable(duration, sx, sy), factorX_(sx), factorY_(sy) {}
  static std::unique_ptr<ScaleBy> create(float duration, float s) { return std::make_unique<ScaleBy>(duration, s); }
  float factorX() const { return factorX_; }
  float factorY() const { return factorY_; }

 protected:
  void onStart() override;
  float factorX_, factorY_;
};

// Turns the short way round to the given angle and ends on it exactly.
class RotateTo : public Cloneable<RotateTo> {
 public:
  RotateTo(float duration, float degrees) : Cloneable(duration), end_(degrees) {}
  static std::unique_ptr<RotateTo> create(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
  }
  void update(float t) override;
  // The angle given; once a RotateBy has started, the angle it ends on.
  float end() const { return end_; }

 protected:
  void onStart() override;
  float start_ = 0;
  float change_ = 0;
  float end_;
};

class RotateBy : public Cloneable<RotateBy, RotateTo> {
 public:
  RotateBy(float duration, float degrees) : Cloneable(duration, degrees), delta_(degrees) {}
  static std::unique_ptr<RotateBy> create(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
  }
  float delta() const { return delta_; }

 protected:
  void onStart() override;
  float delta_;
};

class FadeTo : public Cloneable<FadeTo> {
 public:
  FadeTo(float duration, std::uint8_t opacity) : Cloneable(duration), end_(opacity) {}
  static std::unique_ptr<FadeTo> create(float duration, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
  }
  void update(float t) override;

 protected:
  void onStart() override;
  std::uint8_t start_ = 255;
  std::uint8_t end_;
};

struct FadeIn {
  static std::unique_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

struct FadeOut {
  static std::unique_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public Cloneable<TintTo> {
 public:
  TintTo(float duration, Color3B color) : Cloneable(duration), end_(color) {}
  static std::unique_ptr<TintTo> create(float duration, Color3B color) {
    return std::make_unique<TintTo>(duration, color);
  }
  void update(float t) override;

 protected:
  void onStart() override;
  Color3B start_;
  Color3B end_;
};

// Shows and hides the node `times` times; afterwards its visibility is as before.
class Blink : public Cloneable<Blink> {
 public:
  Blink(float duration, int times) : Cloneable(duration), times_(times < 1 ? 1 : times) {}
  static std::unique_ptr<Blink> create(float duration, int times) { return std::make_unique<Blink>(duration, times); }
  void update(float t) override;
  void stop() override;

 protected:
  void onStart() override;
  int times_;
  bool wasVisible_ = true;
};

}  // namespace engine
