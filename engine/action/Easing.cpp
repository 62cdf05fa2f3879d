/*
 * Computes easing curves as plain functions of progress, without state. ease() settles both ends
 * itself and sends what lies between to raw(), which picks the curve and its default parameter.
 * The in-out kinds are built from their "in" curve by inOut(), apart from the sine, which has its
 * own formula.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Dips below 0 first: t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float backOut(float t) {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

// The power alone would give about 0.001 at 0, hence the separate case.
float exponentialIn(float t) { return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }
float exponentialOut(float t) { return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t); }

float elasticIn(float t, float period) {
  if (t == 0 || t == 1) return t;
  float s = period / 4;
  t -= 1;
  return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  // A quarter period of shift puts the sine at -1 when t = 0, so the curve sets out from 0.
  float s = period / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// Four parabolas of one steepness that meet at 1; the last three bottom out at 0.75, 0.9375 and
// 0.984375.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

// Runs the "in" curve over the first half and the mirrored curve over the second half.
template <class In>
float inOut(float t, In in) {
  // The halves meet at 0.5. With a square curve, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float raw(EaseKind kind, float t, float p) {
  const float period = p > 0 ? p : 0.3f;
  const float rate = p > 0 ? p : 2.f;
  switch (kind) {
    case EaseKind::BackIn: return backIn(t);
    case EaseKind::BackOut: return backOut(t);
    case EaseKind::BackInOut: return inOut(t, backIn);
    case EaseKind::SineIn: return 1 - std::cos(t * kPi / 2);
    case EaseKind::SineOut: return std::sin(t * kPi / 2);
    case EaseKind::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case EaseKind::ExponentialIn: return exponentialIn(t);
    case EaseKind::ExponentialOut: return exponentialOut(t);
    case EaseKind::ExponentialInOut: return inOut(t, exponentialIn);
    case EaseKind::ElasticIn: return elasticIn(t, period);
    case EaseKind::ElasticOut: return elasticOut(t, period);
    case EaseKind::ElasticInOut: return inOut(t, [period](float x) { return elasticIn(x, period); });
    case EaseKind::BounceIn: return bounceIn(t);
    case EaseKind::BounceOut: return bounceOut(t);
    case EaseKind::BounceInOut: return inOut(t, bounceIn);
    case EaseKind::RateIn: return std::pow(t, rate);
    case EaseKind::RateOut: return std::pow(t, 1 / rate);
    case EaseKind::RateInOut: return inOut(t, [rate](float x) { return std::pow(x, rate); });
  }
  return t;
}

}  // namespace

float ease(EaseKind kind, float t, float parameter) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return raw(kind, t, parameter);
}

}  // namespace engine
