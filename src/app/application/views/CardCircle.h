#pragma once

#include <array>
#include <cmath>

namespace app {

// Three cards on a circle seen from the side: a card at (x, z) on the circle of radius r is
// drawn at (x, -0.2 z), scaled 1 at the front point and 0.8 at the two rear start points, in
// front when z > 0. A horizontal drag of dx turns every card by -dx / r radians.
class CardCircle {
 public:
  struct Card {
    double x = 0;
    double z = 0;
  };
  static double radius() { return 230 / std::cos(kThirtyDegrees); }
  static double depth() { return radius() * std::sin(kThirtyDegrees); }

  CardCircle() : cards_{{{-230, -depth()}, {0, radius()}, {230, -depth()}}} {}

  const std::array<Card, 3>& cards() const { return cards_; }
  void drag(double dx);
  static double drawnY(const Card& card) { return -0.2 * card.z; }
  static double scale(const Card& card) { return 1 - (radius() - card.z) * 0.2 / (radius() + depth()); }
  static bool inFront(const Card& card) { return card.z > 0; }

 private:
  static constexpr double kThirtyDegrees = 3.14159265358979323846 / 6;
  std::array<Card, 3> cards_;
};

}  // namespace app
