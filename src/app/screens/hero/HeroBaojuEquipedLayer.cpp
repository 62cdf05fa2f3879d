/*
 * Fills a read-only popup from one servant's record and the st_treasure row of the treasure it
 * wears. Everything happens in the constructor: build the layout, wire the closing taps, fill the
 * texts, then slide in.
 */
#include "app/screens/hero/HeroBaojuEquipedLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/screens/hero/HeroBaojuTexts.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ServantUi.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;

}  // namespace

HeroBaojuEquipedLayer::HeroBaojuEquipedLayer(std::int64_t heroId) {
  buildLayout("HeroUIall/HeroUIView_baoju_equiped");
  HeroWindow::place(*this);
  addClickEventListener([this](engine::Widget&) { HeroWindow::popOut(*this); });
  onRelease(uimap_.find("Button_confirm"), true, [this] { HeroWindow::popOut(*this); });
  // The cell must be set up before updateUI, which draws the treasure into it.
  if (engine::Node* cell = uimap_.find("FileNode_baoju")) cell_ = CellHelper::initWithNode(cell->shared_from_this());
  // An unknown servant still opens the popup, with the layout's own texts left in place.
  if (const HeroData* s = ServantReads::servant(heroId)) updateUI(*s);
  HeroWindow::popIn(*this);
}

void HeroBaojuEquipedLayer::updateUI(const HeroData& herodata) {
  // Treasure id 0 means nothing is worn; then, as with an unknown row, no label is touched.
  if (herodata.treasure_id == 0) return;
  const Row treasure = ServantUi::configRow("st_treasure", herodata.treasure_id);
  if (!treasure) return;
  setLabel(uimap_.find("Text_name_N"), treasure.text("name"));
  setLabel(uimap_.find("Text_illustrate_N"), treasure.text("desc"));
  CellHelper::setCell(cell_, static_cast<int>(Define::Reward_Type::RW_TREASURE), herodata.treasure_id, "");
  const auto text = [](std::string_view key, int value) {
    return fillText(ServantReads::heroText(key), {TextArg(static_cast<long long>(value))});
  };
  setLabel(uimap_.find("Text_strengthLevel_N"), text("baoju_enhance_lv_str", herodata.treasure_enhance_level));
  setLabel(uimap_.find("Text_refineLevel_N"), text("baoju_refine_lv_str", herodata.treasure_refine_level));
  setLabel(uimap_.find("Text_strengthAttribute_01_N"), HeroBaojuTexts::enhanceString(treasure));
  // Label 01 is taken by the enhance bonus above, so growth bonuses 1 and 2 go to labels 02 and
  // 03, hence k + 1.
  for (int k = 1; k <= 2; ++k)
    setLabel(uimap_.find(padded("Text_strengthAttribute_", k + 1, 2, "_N")),
             HeroBaojuTexts::growString(treasure, k, herodata.treasure_enhance_level));
  // The refine labels have no such offset: bonus k goes to label k, 01 to 03.
  for (int k = 1; k <= 3; ++k)
    setLabel(uimap_.find(padded("Text_refineAttribute_", k, 2, "_N")), HeroBaojuTexts::refineString(k, herodata.treasure_refine_level));
}

}  // namespace app
