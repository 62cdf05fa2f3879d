#pragma once

#include "app/SceneView.h"
#include "app/UiMap.h"

#include "engine/event/EventDispatcher.h"

#include <array>
#include <memory>

namespace app {

class PublicTopNode;

// The chapter picker: the picked chapter large in the middle and its neighbours smaller at the
// sides. A swipe or a tap on a side card slides the row by one chapter; a tap on the middle card
// opens that chapter on the map. The row reaches from chapter 1 to the player's current chapter,
// with the next one shown locked.
class ChapterScene : public SceneView {
 public:
  static constexpr float kSideScale = 0.8f;
  static constexpr float kDragThreshold = 10;
  static constexpr float kCardWidth = 372;
  static constexpr float kCardHeight = 489;
  static constexpr float kLeftX = 163, kMiddleX = 500, kRightX = 838, kCardY = 230;

  ChapterScene(MyApp& app, std::string name);

  void onCreate() override;
  void onExit() override;

  void changeChapter(int index);
  void onPlayActionL(float x);
  void onPlayActionR(float x);
  bool isCanMoveL() const { return curChaterIndex < CanUesMaxChaterIndex; }
  bool isCanMoveR() const { return curChaterIndex > 1; }
  engine::NodePtr getCellChapte(int index);
  void onBackHome();

  // The slide time for a drag that has gone `distance` points in the slide's direction.
  static float slideSeconds(float distance);

  int currentIndex() const { return curChaterIndex; }
  bool sliding() const { return moving_arm; }
  // The touch handling, as the listener calls it (screen points).
  bool touchBegan(engine::Vec2 at);
  void touchMoved(engine::Vec2 at);
  void touchEnded(engine::Vec2 at);

 private:
  void buildCards();
  bool hits(const engine::NodePtr& card, engine::Vec2 at) const;
  void slide(bool toNext, float x);

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  int curChaterIndex = 1;
  int MaxChaterIndex = 1;
  int CanUesMaxChaterIndex = 1;
  std::array<engine::NodePtr, 3> cell{};  // left, middle, right
  bool moving_arm = false;
  float begainX = 0;
  engine::ListenerRegistration touches_;
};

}  // namespace app
