#pragma once

#include "engine/base/Vec2.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <optional>

namespace app {

// A row of chapters shown as three cards on a panel: the current one large in the middle, its
// neighbours smaller at the sides. A drag of more than 10 points, or a tap on a side card, slides
// the row by one chapter; a tap on the middle card opens it. The row runs from index 1 to the
// highest index the player may use; the card after it shows locked, and a tap on it says which
// chapter opens it. One slide runs at a time; a long drag starts the next one where the last
// started.
class CardCarousel {
 public:
  static constexpr float kSideScale = 0.8f;
  static constexpr float kPressedScale = 1.1f;
  static constexpr float kDragThreshold = 10;
  static constexpr float kCardWidth = 372;
  static constexpr float kCardHeight = 489;
  static constexpr float kLeftX = 163, kMiddleX = 500, kRightX = 838, kCardY = 230;

  struct Hooks {
    // The card of a chapter index; an empty node where the row has no chapter.
    std::function<engine::NodePtr(int index)> card;
    std::function<void()> openMiddle;
    std::function<void()> slid;  // a slide ended; the middle index is the new one
  };

  // The slide time for a drag that has gone `distance` points in the slide's direction:
  // 0.5 s less one second per 200 points, within [0.1, 0.5].
  static float slideSeconds(float distance);

  // The cards go on `panel`; `usable` and `current` are clamped into [1, max].
  void attach(engine::Node& panel, Hooks hooks);
  void setRange(int current, int usable, int max);
  void build();

  // Listens to every touch of the screen: at a fixed priority, or bound to the panel (after
  // whatever is drawn above it) when none is given. No hit test when a touch begins.
  void listen(std::optional<int> priority, bool swallow);
  void stopListening() { touches_.reset(); }

  bool touchBegan(engine::Vec2 at);
  void touchMoved(engine::Vec2 at);
  void touchEnded(engine::Vec2 at);

  void onPlayActionL(float x);
  void onPlayActionR(float x);
  bool isCanMoveL() const { return current_ < usable_; }
  bool isCanMoveR() const { return current_ > 1; }
  void jumpTo(int index);

  int currentIndex() const { return current_; }
  int usableMax() const { return usable_; }
  int maxIndex() const { return max_; }
  bool sliding() const { return moving_; }
  // 0 left, 1 middle, 2 right.
  const engine::NodePtr& card(int slot) const { return cells_[static_cast<std::size_t>(slot)]; }

 private:
  bool hits(const engine::NodePtr& card, engine::Vec2 at) const;
  void slide(bool toNext, float x);

  engine::Node* panel_ = nullptr;
  Hooks hooks_;
  int current_ = 1;
  int usable_ = 1;
  int max_ = 1;
  std::array<engine::NodePtr, 3> cells_{};
  bool moving_ = false;
  float beganX_ = 0;
  engine::ListenerRegistration touches_;
};

}  // namespace app
