#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "app/screens/kit/CardCarousel.h"

#include <memory>

namespace app {

class PublicTopNode;

// The chapter picker: the picked chapter large in the middle and its neighbours smaller at the
// sides. A swipe or a tap on a side card slides the row by one chapter; a tap on the middle card
// opens that chapter on the map. The row reaches from chapter 1 to the player's current chapter,
// with the next one shown locked.
class ChapterScene : public SceneView {
 public:
  ChapterScene(MyApp& app, std::string name);

  void onCreate() override;
  void onExit() override;

  void changeChapter(int index);
  engine::NodePtr getCellChapte(int index);
  void onBackHome();

  int currentIndex() const { return carousel_.currentIndex(); }
  CardCarousel& carousel() { return carousel_; }

 private:
  void openMiddle();

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  CardCarousel carousel_;
};

}  // namespace app
