/*
 * Builds an item popup whose one visible button depends on the item's type, the held count and
 * whether the item can be composed. checkState picks the detail type and updateBtnState shows the
 * matching button, so they run in that order; showCompound sets the type itself. A tap goes
 * through onButton, which switches on the stored type. Composing slides the popup aside and adds a
 * second panel, and the CompoundClose event refreshes the popup and moves it back to the centre.
 */
#include "app/screens/kit/ItemDetailLayer.h"
#include "app/screens/kit/KitData.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app {
namespace {

using Define::Chip_Type;
using Define::Item_Type;

// The compose panel has the lower order, so it slides out from behind the popup's own layout.
constexpr int kPanelZ = 10;
constexpr int kComposePanelZ = 5;

Row configRow(std::string_view table, std::int64_t id) { return kitModel() ? kitModel()->config().row(table, id) : Row(); }
bool chipComposes(std::int64_t target, Chip_Type type) {
  return kitModel() && static_cast<bool>(ChipData(*kitModel()).hasTarget(target, type));
}
int playerLevel() { return kitModel() ? kitModel()->roleData().player_info().level : 0; }

}  // namespace

ItemDetailLayer::ItemDetailLayer(std::int64_t itemId, Item_Type itemType, std::function<void()> callback)
    : item_id_(itemId), item_type_(itemType), callback_(std::move(callback)) {
  buildLayout("HeroUIall/HeroUIView_itemDetail");
  uimap_.root()->setLocalZOrder(kPanelZ);
  buttons_ = {{Detail_Type_Ok, "Button_confirm"}, {Detail_Type_GetWay, "Button_earn"},
              {Detail_Type_Equip, "Button_equip"}, {Detail_Type_Compound, "Button_equip_0"}};
  checkState();
  updateBtnState();
  // One handler serves all the buttons, since it reads detail_type_ at the time of the tap and
  // only the button of that type is visible.
  for (const auto& [state, name] : buttons_) {
    if (auto* button = dynamic_cast<engine::Button*>(uimap_.find(name))) {
      button->addClickEventListener([this](engine::Widget&) { onButton(); });
    }
  }
  fillTexts();
  // The panel swallows its touches so that a tap on it does not reach the layer's own listener
  // below, which closes the popup on release.
  if (auto* panel = dynamic_cast<engine::Widget*>(uimap_.find("Image_baseMap_01"))) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
  }
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) close();
  });
  whileShown([this] { return kitOnEvent(QelEvent::CompoundClose, this, [this] { onCompoundClose(); }); });
}

std::int64_t ItemDetailLayer::heldCount() const { return kitModel() ? kitModel()->bagData().itemNum(item_id_, item_type_) : 0; }

void ItemDetailLayer::fillTexts() {
  engine::Node* node = uimap_.find("ProjectNode_itemIcon");
  cell_ = CellHelper::initWithNode(node ? node->sharedPtr() : nullptr);
  const std::string held = std::to_string(heldCount());
  Row item;
  std::string description;
  switch (item_type_) {
    case Item_Type::EQUIP: item = configRow("st_equip", item_id_); break;
    case Item_Type::TREASURE: item = configRow("st_treasure", item_id_); break;
    case Item_Type::EQUIP_UP: item = configRow("st_prop", item_id_); break;
    // Chips and every type without a case above land here: the cell is filled from the bag's
    // entry, which is null without a model, and the description comes from ChipData instead of the
    // row.
    default: {
      const ItemData* own = kitModel() ? kitModel()->bagData().getItem(item_type_, item_id_) : nullptr;
      CellHelper::setdata(cell_, own);
      item = configRow("st_chip", item_id_);
      description = kitModel() ? ChipData(*kitModel()).getChipDesc(item_id_) : "";
      break;
    }
  }
  if (!item) engine::logError("item detail: no row for " + std::to_string(item_id_));
  // Repeats the choice of the switch's default branch. A type that gets its own case above must be
  // added here too, or its cell and description stay unfilled.
  const bool chip = item_type_ != Item_Type::EQUIP && item_type_ != Item_Type::TREASURE && item_type_ != Item_Type::EQUIP_UP;
  if (!chip) {
    CellHelper::setCellData(cell_, item_id_, item_type_, held);
    description = item.text("desc");
  }
  cell::setText(uimap_, "Text_equipmentName_N", item.text("name"));
  cell::setText(uimap_, "Text_itemIllustrate_N", description);
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const int type = item_type_ == Item_Type::EQUIP ? item.whole("proType" + n) : 0;
    const std::string name = type == 0 ? "" : kitItem("Attr_Name", type) + "+";
    cell::setText(uimap_, "Text_shuxing0" + n + "_N", name);
    cell::setText(uimap_, "Text_shuxingNumber0" + n + "_N", type == 0 ? "" : item.text("proValue" + n));
  }
}

void ItemDetailLayer::checkState() {
  // Comes before the held count: a chip, or a popup opened without a callback, gets the plain
  // confirm button however many are held.
  if (item_type_ == Item_Type::CHIP || !callback_) {
    detail_type_ = Detail_Type_Ok;
  } else if (heldCount() > 0 || has_commap_) {
    // Once the compose panel has been opened the type stays Equip even with none held, and
    // updateBtnState then dims the button.
    detail_type_ = Detail_Type_Equip;
  } else if (item_type_ == Item_Type::EQUIP) {
    // Both sources must say no before the piece counts as not composable: with composeType 0 but a
    // chip that targets the piece, the compose button is still chosen.
    const bool plain = configRow("st_equip", item_id_).integer("composeType") == 0 && !chipComposes(item_id_, Chip_Type::EQUIP);
    detail_type_ = plain ? Detail_Type_GetWay : Detail_Type_Compound;
  } else {
    detail_type_ = chipComposes(item_id_, Chip_Type::TREASURE) ? Detail_Type_Compound : Detail_Type_GetWay;
  }
}

void ItemDetailLayer::updateBtnState() {
  for (const auto& [state, name] : buttons_) cell::setVisible(uimap_, name, state == detail_type_);
  if (auto* equip = dynamic_cast<engine::Button*>(uimap_.find("Button_equip")); equip && detail_type_ == Detail_Type_Equip) {
    // With none held the equip button stays visible but dim and deaf to touches; updateUI calls
    // this again, so it wakes as soon as the count is above 0.
    const bool held = heldCount() > 0;
    equip->setBright(held);
    equip->setTouchEnabled(held);
  }
}

void ItemDetailLayer::updateUI() {
  checkState();
  updateBtnState();
  cell::setText(cell_, "AtlasLabel_amount", std::to_string(heldCount()));
}

void ItemDetailLayer::onButton() {
  switch (detail_type_) {
    case Detail_Type_Ok: return close();
    case Detail_Type_GetWay: return showGetWay();
    case Detail_Type_Equip: {
      // Holds the layer through the callback, which may drop the last other reference to it, since
      // close() still needs the object.
      auto keep = shared_from_this();
      if (callback_) callback_();
      return close();
    }
    case Detail_Type_Compound: return showCompound();
  }
}

void ItemDetailLayer::showGetWay() {
  if (playerLevel() < Define::Function_Open_Level::GetWay) return MoveMessage::show(kitText("get_way_open_level"));
  // The kind and id are taken before close(), so that nothing after it has to touch a member of
  // this layer. An item type without a reward kind is passed on as 0.
  const auto kind = Define::get_Reward_Type_by_Item_Type(item_type_);
  const std::int64_t id = item_id_;
  close();
  if (uiKit().openGetWay) uiKit().openGetWay(id, kind ? static_cast<int>(*kind) : 0);
}

void ItemDetailLayer::showCompound() {
  if (playerLevel() < Define::Function_Open_Level::GetWay) return MoveMessage::show(kitText("get_way_open_level"));
  if (has_commap_) return;
  // Set before the panel opens, so that a checkState run meanwhile also gives Equip. Nothing here
  // clears it, so one popup opens the compose panel at most once.
  has_commap_ = true;
  detail_type_ = Detail_Type_Equip;
  updateBtnState();
  const engine::Size screen = contentSize();
  const float centreX = screen.width / 2;
  // On a screen 1136 wide the centre is 568, so the popup slides to 568 - 150 - 100 = 318, while
  // the compose panel moves from 568 by 253 - 100 = 153 to 721.
  uimap_.root()->runAction(engine::MoveTo::create(move_time, {centreX - 150 + pos_offset, screen.height / 2}));
  auto panel = CompoundLayer::createWithoutBg();
  if (item_type_ == Item_Type::TREASURE) panel->setBaoju(item_id_);
  else panel->setEquip(item_id_);
  panel->setPosition({centreX, screen.height / 2});
  addChild(panel, kComposePanelZ);
  panel->runAction(engine::MoveBy::create(move_time, {kComposePanelShift, 0}));
  // Held weakly: the scene tree owns the panel, and compoundPanel() gives null once it is gone.
  compound_ = panel;
}

void ItemDetailLayer::onCompoundClose() {
  // Counts again first, since composing may have added the item and the equip button must then
  // become usable.
  updateUI();
  const engine::Size screen = contentSize();
  uimap_.root()->runAction(engine::MoveTo::create(move_time, {screen.width / 2, screen.height / 2}));
}

void ItemDetailLayer::onEnterTransitionDidFinish() {
  UILayer::onEnterTransitionDidFinish();
  checkGuide();
}

void ItemDetailLayer::checkGuide() {
  DyDataManager* data = kitModel();
  if (data == nullptr || data->roleData().player_info().guide != kGuideStep || !uiKit().showGuide) return;
  uiKit().showGuide(uimap_.at("Button_equip"), kGuideStep, [this, data] {
    // The local step moves to 33 before anything else, so a later checkGuide no longer matches,
    // while the message reports 32, the step just finished. The handler then does what a tap on
    // the button would do.
    data->roleData().player_info().guide = kGuideStep + 1;
    pro_player::CGuideCount done;
    done.set_guide(kGuideStep);
    kitSend(game_cmd::CGuideCount, done, false);
    onButton();
    kitEvent(QelEvent::updateGuide);
  });
}

}  // namespace app
