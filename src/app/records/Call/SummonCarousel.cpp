/*
 * Turns the three-card oval and places its cards. All positions derive from the one angle_:
 * dragging changes it, rectify snaps it to a whole step, and the placements read it through theta.
 */
#include "app/records/Call/SummonCarousel.h"

#include <cmath>

namespace app {

namespace {
constexpr double kTurn = 3 * SummonCarousel::kStep;
// Rounding noise of whole steps must not push a card over a boundary.
constexpr double kEpsilon = 1e-9;
}  // namespace

// Makes theta a full turn for that card, which is the same as the front.
void SummonCarousel::turnToFront(int card) { angle_ = (3 - card) * kStep; }

void SummonCarousel::rectify(float d) {
  if (d == 0) return;
  angle_ = std::fmod(angle_, kTurn);
  // fmod keeps the sign of a negative angle, so a turn is added to bring it into range.
  if (angle_ < 0) angle_ += kTurn;
  const double lead = d > 0 ? 2.0 / 3.0 : 1.0 / 3.0;
  // At 1.4 steps a right drag gives floor(2.07) = 2; at 1.6 steps a left drag gives floor(1.93) =
  // 1.
  angle_ = std::floor(angle_ / kStep + lead + kEpsilon) * kStep;
}

SummonCarousel::Placement SummonCarousel::dragPlacement(int card) const {
  const double t = theta(card);
  const double c = std::cos(t);
  return {static_cast<float>(kDragRadius * std::sin(t)), kRestY, static_cast<float>(0.75 + 0.25 * c),
          c >= -kEpsilon ? 1 : 0};
}

SummonCarousel::Placement SummonCarousel::restPlacement(int card) const {
  const double t = theta(card);
  const double x = kSlotRadius * std::sin(t);
  const double c = std::cos(t);
  // At a snapped angle the side cards have x near 226 and -226 and the front card near 0, so these
  // limits part them clearly.
  const float slot = x >= 101 ? kRightX : (x < -100 ? kLeftX : kFrontX);
  return {slot, kRestY, static_cast<float>(0.75 + 0.25 * c), c >= -kEpsilon ? 1 : 0};
}

int SummonCarousel::frontCard() const {
  for (int card = 1; card <= 3; ++card)
    if (restPlacement(card).x == kFrontX) return card;
  return kMagic;
}

}  // namespace app
