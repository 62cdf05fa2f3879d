/*
 * Two popups that lead the player to the bag screens: one shows the rewards to choose from inside
 * the new-player prop, the other warns of a full pet bag. Each constructor builds the layout and
 * wires the buttons and the closing tap, and the static show() then adds the popup to the running
 * scene. The pet popup tests the capacities before building anything.
 */
#include "app/screens/kit/tipsDanLayer.h"
#include "app/screens/kit/KitConst.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

namespace app {
namespace {

constexpr int kFoodPet = 3;

void closeOnTap(UILayer& popup) {
  popup.addTouchEventListener([&popup](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) popup.close();
  });
}

}  // namespace

std::shared_ptr<tipsDanLayer> tipsDanLayer::show() {
  auto popup = std::make_shared<tipsDanLayer>();
  return addToRunningScene(popup, popup->defaultZOrder()) ? popup : nullptr;
}

tipsDanLayer::tipsDanLayer() {
  buildLayout("GeneralUIall/Gif_bag");
  closeOnTap(*this);
  onRelease(uimap_.find("Button_gain"), true, [] {
    kitEnterScene("BagScene");
    if (kitRoutes().useNewDan) kitRoutes().useNewDan();
  });
  // The buttons and the closing tap are wired above this check, so without a model the popup is
  // empty but can still be left.
  DyDataManager* model = kitModel();
  if (model == nullptr) return;
  const Row prop = kitRow("st_prop", kitConstInt("new_reward_id"));
  for (const Row& choice : model->config().list("st_reward_choice", prop.integer("param1"))) {
    // Slots are numbered from 1 and the first missing one ends the loop: with 3 slots and 5
    // choices, three are filled and choices_ is 3.
    engine::Node* placed = uimap_.find("FileNode_reward_" + std::to_string(choices_ + 1));
    if (placed == nullptr) break;
    ++choices_;
    ItemData item{Define::get_Index_to_Item_Type(choice.whole("reward_type")), choice.integer("item_id"),
                  choice.integer("number")};
    // A shared pointer with no owner: it points at the node but never deletes it, as the layout
    // tree owns it. The map must not outlive that tree.
    UiMap cell = createMap(std::shared_ptr<engine::Node>(std::shared_ptr<engine::Node>{}, placed));
    CellHelper::setdata(cell, &item, false, true);
    // Keeps a tap on the icon from reaching the popup's own listener, which would close it.
    if (auto* icon = dynamic_cast<engine::Widget*>(cell.find("Image_itemIcon"))) icon->setSwallowTouches(true);
  }
}

bool tipsPetLayer::isBagFull() {
  DyDataManager* model = kitModel();
  if (model == nullptr) return false;
  int pets = 0;
  int food = 0;
  for (const auto& [id, pet] : model->dyHero().heroes()) {
    // Each hero counts toward exactly one of the two totals, by the type in its config row.
    if (kitRow("st_hero", pet.id).integer("type") == kFoodPet) ++food;
    else ++pets;
  }
  const std::int64_t petCapacity = model->roleData().getCurVipFunctionValue(Define::VIP_OpenFunctionType::SpiritBag);
  const std::int64_t foodCapacity = kitConstInt("biandang_max");
  // Reaching a capacity is already full: with room for 50, the 50th pet makes this true even if
  // there is space for food pets.
  return pets >= petCapacity || food >= foodCapacity;
}

bool tipsPetLayer::show() {
  if (!isBagFull()) return false;
  auto popup = std::make_shared<tipsPetLayer>();
  return addToRunningScene(popup, popup->defaultZOrder());
}

tipsPetLayer::tipsPetLayer() {
  buildLayout("GeneralUIall/sell_morlmon");
  closeOnTap(*this);
  onRelease(uimap_.find("Button_NO"), true, [] { kitEnterScene("TeamScene"); });
  onRelease(uimap_.find("Button_YES"), true, [] { kitEnterScene("BagPetScene"); });
}

}  // namespace app
