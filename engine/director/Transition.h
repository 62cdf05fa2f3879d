#pragma once

#include "engine/base/Color.h"

#include <string_view>

namespace engine {

enum class TransitionKind {
  None,
  Fade,        // out to a colour, then in from it
  CrossFade,   // the new scene fades in over the old one
  // Both scenes move: the new one pushes the old one out, coming in from the named edge.
  SlideFromLeft,
  SlideFromRight,
  SlideFromTop,
  SlideFromBottom,
  // The new scene covers the old one, coming in from the named edge.
  MoveFromLeft,
  MoveFromRight,
  MoveFromTop,
  MoveFromBottom,
};

// How a scene switch is shown. A kind other than None with a duration > 0 runs over that many
// seconds; anything else switches at once.
struct Transition {
  TransitionKind kind = TransitionKind::None;
  float duration = 0;
  Color3B color = Color3B::black();  // of Fade

  bool animated() const { return kind != TransitionKind::None && duration > 0; }

  // Kinds by name, as screens pass them ("fade", "crossFade", "slideInL", ...). Unknown names
  // give None, so a wrong name switches at once instead of failing.
  static TransitionKind kindNamed(std::string_view name);
};

}  // namespace engine
