#pragma once

namespace engine {

enum class EaseKind {
  BackIn, BackOut, BackInOut,
  SineIn, SineOut, SineInOut,
  ExponentialIn, ExponentialOut, ExponentialInOut,
  ElasticIn, ElasticOut, ElasticInOut,  // parameter: period (0.3 when <= 0)
  BounceIn, BounceOut, BounceInOut,
  RateIn, RateOut, RateInOut,           // parameter: rate (the power)
};

// Maps linear progress t (0..1) to eased progress; 0 gives 0 and 1 gives 1 exactly. Back and
// elastic kinds overshoot in between.
float ease(EaseKind kind, float t, float parameter = 0);

}  // namespace engine
