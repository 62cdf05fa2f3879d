#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/CardCarousel.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

class PublicTopNode;

// The elite stages: the elite chapters as three cards (previous, current, next), the middle
// chapter's stars and its one star chest, and the elite fights left today. A tap on the middle
// card opens the chapter's popup. Entered after a battle on an elite or hidden stage, it starts on
// that stage's chapter and opens its popup again.
class EliteTollgateScene : public SceneView {
 public:
  EliteTollgateScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  engine::NodePtr getCellChapte(int index);
  void updataBox();
  void updateTreasurebox();
  void tapChest();
  void OpenBoxDes(int star, int pos, int needStar);
  void openChapter();

  int middleChapter() const;
  CardCarousel& carousel() { return carousel_; }
  UiMap& uimap() { return ui_; }

 private:
  void onChestOpened(int chapter);
  void checkGuide();

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  CardCarousel carousel_;
  std::vector<std::function<void()>> undo_;
  int claimingChapter_ = 0;
  bool chestOpening_ = false;  // the chest claim holds the input lock
};

}  // namespace app
