#pragma once

namespace app {

// The three summon cards on an oval: card i (1 time-limited, 2 diamond, 3 material) stands at
// the angle i x step + angle, the front at 0. A drag turns the oval by one card per 391.5 px;
// its end snaps the angle to a whole card, a third of a card being enough to move on.
class SummonCarousel {
 public:
  static constexpr int kLimit = 1, kMagic = 2, kMaterial = 3;
  static constexpr double kStep = 2.0 * 3.14159265358979323846 / 3.0;
  static constexpr double kDragRadius = 391.5;
  static constexpr double kSlotRadius = 261;
  static constexpr float kTapDistance = 30;
  static constexpr float kSnapThreshold = 100;
  static constexpr float kRestY = -35;
  static constexpr float kLeftX = -306, kFrontX = 0, kRightX = 307;

  struct Placement {
    float x = 0, y = kRestY, scale = 1;
    int z = 0;
    bool operator==(const Placement&) const = default;
  };

  void turnToFront(int card);
  // Sideways movement of a drag in points.
  void drag(float dx) { angle_ += dx * kStep / kDragRadius; }
  // The end of a drag of `d` points in all: to the right it moves on from two thirds of a card
  // before the next whole card, to the left from one third.
  void rectify(float d);
  // Where a card stands while dragged (on the oval) and where it comes to rest (a slot).
  Placement dragPlacement(int card) const;
  Placement restPlacement(int card) const;
  // The card whose rest slot is the front.
  int frontCard() const;
  double angle() const { return angle_; }

 private:
  double theta(int card) const { return card * kStep + angle_; }
  double angle_ = kStep;
};

}  // namespace app
