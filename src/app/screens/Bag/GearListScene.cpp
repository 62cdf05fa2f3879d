/*
 * Sets up a list screen and leaves its content to the subclass: onCreate() builds the layout,
 * calls build(), then plays the slides() and reports through onEntered(). Finished cells go to
 * layGrid(), which replaces the grid's content and places them with the gear_list formulas.
 */
#include "app/screens/Bag/GearListScene.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/roads/MyApp.h"
#include "app/screens/Bag/GearLists.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ScrollView.h"

namespace app {

namespace {
engine::ScrollView* gridOf(const UiMap& map) { return dynamic_cast<engine::ScrollView*>(map.find("ScrollView_cailiao")); }
}  // namespace

GearListScene::GearListScene(MyApp& app, std::string name, std::string layout)
    : SceneView(app, std::move(name)), layout_(std::move(layout)) {}

void GearListScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode(layout_);
  // Without a layout neither build() nor the slide runs, and entered_ stays false.
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] {
      if (auto* model = kitModel()) model->bagData().clearNewData();
      this->app().enterScene("HomeScene");
    });
  }
  // Runs before the slide, which reads each node's place as the one to return to.
  build();
  playEntrySlide(uimap_, *this, slides(), [this] {
    entered_ = true;
    onEntered();
  });
}

void GearListScene::onExit() {
  FastGoHelper::shared().clearRecordEx();
  SceneView::onExit();
}

void GearListScene::clearGrid() {
  if (auto* grid = gridOf(uimap_)) grid->innerContainer().removeAllChildren();
}

void GearListScene::layGrid(const std::vector<engine::NodePtr>& cells) {
  auto* grid = gridOf(uimap_);
  if (!grid) return;
  clearGrid();
  const float height = gear_list::gridHeight(cells.size());
  // The cell places below are measured down from this same height.
  grid->setInnerContainerSize({grid->contentSize().width, height});
  grid->jumpToTop();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // A null cell leaves its place empty; the cells after it don't move up.
    if (!cells[i]) continue;
    cells[i]->setPosition(gear_list::gridCell(i, height));
    grid->innerContainer().addChild(cells[i]);
  }
}

}  // namespace app
