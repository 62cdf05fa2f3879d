/*
 * Lists pets by career in a scrolling popup with four tabs. The constructor labels the tabs, wires
 * their buttons and opens the first choice through selectTab, which switches the tab faces and has
 * showList rebuild the cells. The qualities are stored before that, since showList reads them
 * together with the current tab.
 */
#include "app/screens/Call/ThomasChoiceLayer.h"

#include "app/roads/PopupRegistry.h"

#include "app/records/Call/PoolBrowse.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace app {

namespace {
using IT = Define::Item_Type;
constexpr int kTabs = 4;
constexpr float kCellScale = 0.8f;
constexpr int kNormalTag = 1, kPressedTag = 2;

engine::Node* tabNode(const UiMap& map, int tab) { return map.find("Node_checkbox_" + std::to_string(tab)); }
}  // namespace

ThomasChoiceLayer::ThomasChoiceLayer(std::optional<int> index, std::vector<int> qualitytable) : qualities_(std::move(qualitytable)) {
  buildLayout("Lucky_draw/Node_browse");
  for (int t = 1; t <= kTabs; ++t) {
    const std::string career = kitText("chinese_career_name", std::to_string(pool_browse::careerOfTab(t)));
    cell::setText(uimap_, "Text_tab_" + std::to_string(t), career);
    cell::setText(uimap_, "Text_tab_" + std::to_string(t) + "_on", career);
    // Only the normal face gets a handler; selectTab hides that face on the tab that is open.
    if (auto* node = tabNode(uimap_, t)) onRelease(node->childByTag(kNormalTag), true, [this, t] { selectTab(t); });
  }
  onRelease(uimap_.find("Button_close"), true, [this] {
    // Holds the layer until the handler returns, since close() may release it.
    auto keep = shared_from_this();
    close();
  });
  selectTab(pool_browse::openingTab(index));
  openEffect();
}

void ThomasChoiceLayer::selectTab(int tab) {
  // A tab outside 1 to 4 changes nothing. If the opening tab were such a value, tab_ would stay 0
  // and the list unfilled.
  if (tab < 1 || tab > kTabs) return;
  kitSound("touch_name");
  tab_ = tab;
  for (int t = 1; t <= kTabs; ++t) {
    auto* node = tabNode(uimap_, t);
    if (!node) continue;
    if (auto* normal = node->childByTag(kNormalTag)) normal->setVisible(t != tab);
    if (auto* pressed = node->childByTag(kPressedTag)) pressed->setVisible(t == tab);
  }
  showList();
}

void ThomasChoiceLayer::showList() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_morlmon"));
  auto* model = kitModel();
  if (!list || !model) return;
  // The old cells go first, so choosing the open tab again rebuilds the list without doubling it.
  list->innerContainer().removeAllChildren();
  const pool_browse::Layout layout = pool_browse::layout(model->config(), pool_browse::careerOfTab(tab_), qualities_);
  // A short list stands at the top of the view, as a container never smaller than its view does.
  const float height = std::max(pool_browse::kRowHeight * static_cast<float>(layout.rows), list->contentSize().height);
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  for (const auto& place : layout.cells) {
    UiMap cellMap = CellHelper::createOneCell();
    if (!cellMap.root()) continue;
    CellHelper::setCell(cellMap, static_cast<int>(IT::PET), place.iconId, "");
    cellMap.root()->setScale(kCellScale);
    cellMap.root()->setName("Cell_pet_" + std::to_string(place.iconId));
    const auto* ground = cellMap.find("Image_huidi");
    const float w = ground ? ground->contentSize().width : 96, h = ground ? ground->contentSize().height : 96;
    // Positions are cell centres with y counted up from the container's bottom, so rows are
    // measured down from its height. With a 96 by 96 background and a height of 500, row 0 stands
    // at y 452 and row 1 at 356, column 0 at x 60 and column 1 at 151.
    cellMap.root()->setPosition({w / 2 + 12 + static_cast<float>(place.column) * (w - 5), height - static_cast<float>(place.row) * h - h / 2});
    // Copied for the handler, because the layout that place refers to ends with this method.
    const std::int64_t pet = place.iconId;
    onRelease(cellMap.find("Image_frame"), true, [pet] { PopupRegistry::shared().show("PetDetailsLayer", static_cast<int>(pet)); });
    list->innerContainer().addChild(cellMap.root());
  }
}

}  // namespace app
