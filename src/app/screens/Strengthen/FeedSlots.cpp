/*
 * Draws feeding places, lights them after a level-up, and lays out the rows of a picker list. For
 * a picker, sizeList must run before placeRow, because each row is placed down from the height
 * that sizeList sets.
 */
#include "app/screens/Strengthen/FeedSlots.h"
#include "app/screens/kit/GrowthUi.h"

#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"

#include "engine/action/Tweens.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace app::feed {

namespace {
constexpr float kRowGap = 110;
constexpr float kFirstRow = 120;
constexpr float kMinHeight = 340;
constexpr float kRowX = 250;
constexpr float kSlide = 100;
constexpr float kSlideSeconds = 0.1f;
}  // namespace

std::string numbered(const char* stem, int i) { return stem + std::to_string(i); }

void drawPlace(UiMap& ui, int i, bool filled, const std::function<void(UiMap& cell)>& drawCell) {
  cell::setVisible(ui, numbered("Button_close_", i), filled);
  cell::setVisible(ui, numbered("Image_add_", i), !filled);
  engine::Node* node = ui.find(numbered("FileNode_daoju_", i));
  if (!node) return;
  node->setVisible(filled);
  // An empty place stops here, so drawCell runs only for a filled one.
  if (!filled) return;
  UiMap cellMap = CellHelper::initWithNode(node->shared_from_this());
  drawCell(cellMap);
}

void lightPlaces(UiMap& ui, const std::array<bool, kPlaces>& filled) {
  for (int i = 1; i <= kPlaces; ++i) {
    cell::setVisible(ui, numbered("Layer_light_", i), true);
    // The layers all stay visible and opacity alone tells them apart: 255 for a filled place, 0
    // for an empty one.
    if (engine::Node* light = ui.find(numbered("Layer_light_", i))) light->setOpacity(filled[i - 1] ? 255 : 0);
  }
  playEffectOnce(ui.find("Node_effect"));
}

void setBright(UiMap& ui, const char* name, bool bright) {
  if (auto* widget = dynamic_cast<engine::Widget*>(ui.find(name))) widget->setBright(bright);
}

void sizeList(engine::ScrollView& list, int rows) {
  list.innerContainer().removeAllChildren();
  // Three rows need 110 * 2 + 120 = 340, exactly the minimum; four need 450, and zero rows still
  // get 340.
  list.setInnerContainerSize({list.contentSize().width, std::max(kRowGap * (static_cast<float>(rows) - 1) + kFirstRow, kMinHeight)});
  list.jumpToTop();
}

void placeRow(engine::ScrollView& list, UiMap& row, int index) {
  if (!row.root()) return;
  // Index 0 sits 60 below the top: in a list 450 high, rows 0 and 3 land at 390 and 60.
  const float y = list.innerContainerSize().height - 60 - kRowGap * static_cast<float>(index);
  row.root()->setPosition({kRowX - kSlide, y});
  list.innerContainer().addChild(row.root());
  row.root()->runAction(engine::MoveTo::create(kSlideSeconds, {kRowX, y}));
}

}  // namespace app::feed
