/*
 * Looks a name up by scanning a small constant table. The comparison is exact and case-sensitive,
 * so "Fade" does not match "fade" and gives None.
 */
#include "engine/director/Transition.h"

#include <array>
#include <utility>

namespace engine {

TransitionKind Transition::kindNamed(std::string_view name) {
  // The element count is written out, so adding a row without raising it does not compile.
  static constexpr std::array<std::pair<std::string_view, TransitionKind>, 10> kNames{{
      {"fade", TransitionKind::Fade},
      {"crossFade", TransitionKind::CrossFade},
      {"slideInR", TransitionKind::SlideFromRight},
      {"slideInL", TransitionKind::SlideFromLeft},
      {"slideInT", TransitionKind::SlideFromTop},
      {"slideInB", TransitionKind::SlideFromBottom},
      {"moveInL", TransitionKind::MoveFromLeft},
      {"moveInR", TransitionKind::MoveFromRight},
      {"moveInT", TransitionKind::MoveFromTop},
      {"moveInB", TransitionKind::MoveFromBottom},
  }};
  for (const auto& [text, kind] : kNames) {
    if (text == name) return kind;
  }
  return TransitionKind::None;
}

}  // namespace engine
