/*
 * Recomputes each card from its angle and the fixed radius, so repeated drags keep it on the
 * circle.
 */
#include "app/application/views/CardCircle.h"

namespace app {

void CardCircle::drag(double dx) {
  for (Card& card : cards_) {
    double angle = std::atan2(card.z, card.x) - dx / radius();
    card.x = radius() * std::cos(angle);
    card.z = radius() * std::sin(angle);
  }
}

}  // namespace app
