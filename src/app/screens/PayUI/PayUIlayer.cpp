/*
 * Shows the products and VIP progress from two sources: the config tables give texts, prices and
 * bonuses, and the pay records give purchases and card days left. The constructor builds the cells
 * once through initPayItems(); afterwards events call updateContent(), which rewrites the same
 * cells in place, so updateItem() has to undo whatever an earlier state showed or hid. Taps send
 * requests or start the pay flow and leave the drawing to those events. The VIP page is made on
 * its first showing and then swapped with the product grid by visibility. Registration at the end
 * makes the popup reachable by name and by road.
 */
#include "app/screens/PayUI/PayUIlayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Recharge/RechargeOffers.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/screens/PayUI/FirstPayUIlayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app {

namespace {
constexpr int kVipStore = 7, kCommodity = 1;
// Cell positions count from the left and top edges of the scrolled area: the third column lies at
// 132 + 2 * 235 = 602, the second row 90 + 160 = 250 below the top.
constexpr float kCellX = 132, kCellStepX = 235, kCellY = 90, kCellStepY = 160;
const std::string& vipui(std::string_view key) { return kitText("vipui", key); }
// Null while there is no model; vipLevel() then reports 0.
RoleData* role() { return kitModel() ? &kitModel()->roleData() : nullptr; }
int vipLevel() { return role() ? role()->vip_info().vip_level : 0; }
}  // namespace

// With 60, 30 and 10 as first, second and regular, the offer is 60 before any purchase, 30 after
// one and 10 from then on. A second value of 0 means no special second offer, so regular applies
// already after one purchase.
std::int64_t PayUIlayer::extraDiamonds(std::int64_t first, std::int64_t second, std::int64_t regular, int times) {
  if (times == 0) return first;
  if (times == 1) return second != 0 ? second : regular;
  return regular;
}

void PayUIlayer::checkToShow() {
  if (!Define::open_pay) return MoveMessage::show(kitText("pay_not_oepn"));
  UILayer::show<PayUIlayer>();
}

PayUIlayer::PayUIlayer(PayFlow::Services pay) : UILayer(true), pay_(std::move(pay)) {
  buildLayout("PayUIall/PayUIView");
  // The window starts at scale 0, so it is not seen at full size before windowShowEff takes over
  // at the end of the constructor.
  if (auto* center = uimap_.find("Node_window")) center->setScale(0);
  initPayItems();
  onRelease(uimap_.find("Button_X"), true, [this] {
    auto keep = shared_from_this();
    if (auto* center = uimap_.find("Node_window")) windowEffCloseToRemove(*center, shared_from_this());
    else close();
  });
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox"))) {
    // Unticked to match the starting view, in which the product grid is visible and the VIP page
    // does not exist yet.
    box->setSelected(false);
    box->addEventListener([this](engine::CheckBox&, engine::CheckBoxEvent event) {
      event == engine::CheckBoxEvent::Selected ? showVIP() : hideVIP();
    });
  }
  updateContent();
  whileShown([this] { return kitOnEvent(QelEvent::VIPLevel, this, [this] { updateContent(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::GotMonthCardReward, this, [this] { updateContent(); }); });
  whileShown([this] {
    // Sends the request only; the cells are redrawn when one of the two events above arrives.
    return kitOnEvent(QelEvent::ReconnectSuccess, this, [] {
      pro_player::CPayData msg;
      kitSend(game_cmd::CPayData, msg);
    });
  });
  if (auto* center = uimap_.find("Node_window")) windowShowEff(*center);
}

void PayUIlayer::initPayItems() {
  auto& view = uimap_.at<engine::ScrollView>("ScrollView");
  view.removeAllChildren();
  cells_.clear();
  auto* model = kitModel();
  auto table = model ? model->config().load("st_pay") : nullptr;
  if (!table) return;
  // All cells are gathered before any is placed, because the height they are measured from depends
  // on their number.
  for (std::size_t r = 0; r < table->rowCount(); ++r)
    if (table->row(r).integer("icon_id") != 0)
      cells_.push_back(Cell{UiBuilder::shared().createCellNode("PayUIall/PayUIView_payItem"),
                            table->row(r).whole("config_id")});
  // Rounds up: 7 cells give (7 + 2) / 3 = 3 rows.
  const int rows = static_cast<int>((cells_.size() + kColumns - 1) / kColumns);
  // The first row takes 180 and each further one 160, so 3 rows need 500. The area is never lower
  // than the view itself, which keeps a short list at the top.
  const float height = std::max(view.contentSize().height, 180 + kCellStepY * static_cast<float>(std::max(rows - 1, 0)));
  view.setInnerContainerSize({view.contentSize().width, height});
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    const auto column = static_cast<float>(k % kColumns), row = static_cast<float>(k / kColumns);
    // The y axis points up, so the distance from the top is taken from the height. The fifth cell
    // (k = 4) is in column 1, row 1: x = 367, y = height - 250.
    cells_[k].map.root()->setPosition(kCellX + kCellStepX * column, height - (kCellY + kCellStepY * row));
    view.addChild(cells_[k].map.root());
    setOneItem(cells_[k]);
  }
  view.jumpToTop();
}

// The handlers keep the product id and not the cell, so they do not depend on where the cell is
// stored, and they look up the row and records at the time of the tap.
void PayUIlayer::setOneItem(Cell& cell) {
  const int id = cell.configId;
  onRelease(cell.map.find("Button_get"), true, [id] {
    // Notes the card being claimed before the request leaves, so the id is already in place when
    // the answer comes.
    if (auto* model = kitModel()) model->dyPay().setCurrMonthCardId(id);
    pro_player::CFetchMonthCardReward msg;
    msg.set_product_id(id);
    kitSend(game_cmd::CFetchMonthCardReward, msg);
  });
  onRelease(cell.map.find("Image_baseMap_01"), true, [this, id] {
    const Row row = kitRow("st_pay", id);
    auto* model = kitModel();
    // A card with days left cannot be bought again: the tap ends here without a message.
    if (row.integer("special") != 0 && model) {
      const auto& records = model->dyPay().state().PayDatas;
      auto it = records.find(id);
      if (it != records.end() && it->second.month_card_day > 0) return;
    }
    pay_.purchase(payProduct(kitModel(), id), [] { MoveMessage::show("充值成功"); });
  });
  updateItem(cell);
}

// Redraws one cell for its present state. Products with `special` above 0 are cards, with a
// running and a not running look, and return early; the rest are diamond tiers whose tip depends
// on the purchases so far.
void PayUIlayer::updateItem(Cell& cell) {
  UiMap& m = cell.map;
  const Row row = kitRow("st_pay", cell.configId);
  auto* model = kitModel();
  m.at<engine::Text>("Text_itemAmount").setString(row.text("name"));
  // Foreign prices go through "%g", which drops needless zeros: 4.99 stays "4.99" and 5.0 becomes
  // "5".
  const bool foreign = QelInit::isRunning() && global::config().IS_MONEY_NOT_RMB == 1;
  m.at<engine::Text>("Text_RMB_N").setString(foreign ? fillText("%g", {row.num("foreign_money")})
                                                     : std::to_string(row.integer("money")));
  m.at<engine::ImageView>("Image_diamondIcon")
      .setImage(fillText("UI/PayUI/PayUI_baseMap_pay_%02d.png", {row.integer("icon_id")}));
  // The discount mark is cleared first because the cell may still carry it from a time when a
  // one-time bonus was on offer.
  m.at<engine::Text>("Text_discount").setString("");
  m.at<engine::Node>("Image_baseMap_02").setVisible(false);
  const auto show = [&](const char* name, bool on) { m.at<engine::Node>(name).setVisible(on); };
  // Without a model an empty map stands in, so the lookup finds nothing and the product counts as
  // never bought.
  const auto& records = model ? model->dyPay().state().PayDatas : std::map<int, ProtoPayData>{};
  auto record = records.find(cell.configId);
  if (row.integer("special") > 0) {
    const bool running = record != records.end() && record->second.month_card_day > 0;
    if (running) {
      for (const char* hidden : {"Image_baseMap_04", "Image_baseMap_05", "Text_RMB_N"}) show(hidden, false);
      m.at<engine::Text>("Text_tip").setString(fillText(vipui("month_card_tip"), {row.integer("special")}));
      // Exactly one of the two is shown while the card runs: the claim button, or the mark that
      // today's claim is done.
      const bool claimable = model && model->dyPay().canGetTodyMonthCardDiamond(cell.configId);
      show("Button_get", claimable);
      show("Image_got", !claimable);
    } else {
      m.at<engine::Text>("Text_tip").setString(fillText(
          vipui("VIP_tip"), {row.integer("base_diamond"), row.integer("special")}));
      // Brings back the price parts that the running look hides, for a card whose days have run
      // out since the last drawing.
      for (const char* shown : {"Image_baseMap_04", "Image_baseMap_05", "Text_RMB_N"}) show(shown, true);
      show("Button_get", false);
      show("Image_got", false);
    }
    return;
  }
  show("Image_baseMap_03", true);
  show("Button_get", false);
  show("Image_got", false);
  const int times = record != records.end() ? record->second.times : 0;
  const auto regular = row.integer("add_diamond");
  const auto extra = extraDiamonds(row.integer("first_add_diamond"), row.integer("second_add_diamond"), regular, times);
  // A bonus that differs from the regular one is announced as a one-time offer with the discount
  // mark. With 60, 0 and 10 this holds at no purchases (60); after one purchase the extra is 10,
  // equal to the regular bonus, and the plain line below is used.
  if (times <= 1 && extra > 0 && extra != regular) {
    m.at<engine::Text>("Text_tip").setString(fillText(vipui("pay_ext_get_one"), {static_cast<long long>(extra)}));
    m.at<engine::Text>("Text_discount").setString(vipui("vip_double_diamond"));
    show("Image_baseMap_02", true);
  } else if (extra == 0) {
    // No bonus at all: the picture behind the tip goes too, which is why it is switched on again
    // at the start of the tier part.
    show("Image_baseMap_03", false);
    m.at<engine::Text>("Text_tip").setString("");
  } else {
    m.at<engine::Text>("Text_tip").setString(fillText(vipui("pay_ext_get"), {static_cast<long long>(extra)}));
  }
}

// Redraws the VIP header and then each cell; the handler for both reward events, and safe to
// repeat since it only sets values.
void PayUIlayer::updateContent() {
  const int level = vipLevel();
  uimap_.at<engine::AtlasLabel>("AtlasLabel_vipLevel").setString(std::to_string(level));
  auto& tip = uimap_.at<engine::Text>("Text_tip");
  auto& bar = uimap_.at<engine::LoadingBar>("LoadingBar");
  if (level < Define::Max_Vip_Level) {
    // The next level's `money` is compared with the total recharged: at 100 needed and 30
    // recharged the tip says 70 are missing and the bar stands at 30 percent. A needed sum of 0
    // gives an empty bar instead of a division by zero.
    const auto money = kitRow("st_vip", level + 1).integer("money");
    const auto charge = role() ? role()->player_info().charge : 0;
    tip.setString(fillText(vipui("vip_tip_str"), {static_cast<long long>(money - charge), static_cast<long long>(level + 1)}));
    bar.setPercent(money > 0 ? static_cast<float>(static_cast<double>(charge) * 100.0 / static_cast<double>(money)) : 0.0f);
  } else {
    // At the highest level there is no next row to read, so the tip is empty and the bar full.
    tip.setString("");
    bar.setPercent(100);
  }
  for (auto& cell : cells_) updateItem(cell);
}

std::string PayUIlayer::getVipRightStr(int level) {
  std::string text;
  // Reads `desc1`, `desc2` and so on up to the first column the row lacks; a gap in the numbering
  // would end the text there.
  const Row row = kitRow("st_vip", level);
  for (int k = 1; row.has("desc" + std::to_string(k)); ++k)
    text += fillText("%d. ", {static_cast<long long>(k)}) + row.text("desc" + std::to_string(k)) + "\n";
  return text;
}

void PayUIlayer::showVIP() {
  // Built once; later calls just make the same page visible again.
  if (!vip_.root()) {
    vip_ = UiBuilder::shared().createCellNode("PayUIall/PayUIView_vipIllustrate");
    auto& grid = uimap_.at<engine::Node>("ScrollView");
    // Half the grid's size is added to its position to centre the page on it, which takes that
    // position as the grid's lower left corner.
    vip_.root()->setPosition(grid.position().x + grid.contentSize().width / 2, grid.position().y + grid.contentSize().height / 2);
    if (auto* parent = grid.parent()) parent->addChild(vip_.root(), grid.localZOrder() + 1);
    // Starts at the player's own level, but only when the page is built: after closing and
    // reopening, the level last browsed to is still there.
    level_ = vipLevel();
    onRelease(vip_.find("Button_left"), true, [this] { stepLevel(-1); });
    onRelease(vip_.find("Button_right"), true, [this] { stepLevel(1); });
    auto* store = vip_.find("Button_vipStore");
    if (auto* widget = dynamic_cast<engine::Widget*>(store)) {
      widget->addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
        auto& press = vip_.at<engine::Node>("Image_vipStore_press");
        if (type == engine::TouchEventType::Began) press.setVisible(true);
        // The pressed picture goes away on both a finished and a cancelled touch, while only a
        // finished one continues to the store.
        if (type != engine::TouchEventType::Ended && type != engine::TouchEventType::Canceled) return;
        press.setVisible(false);
        if (type != engine::TouchEventType::Ended) return;
        if (vipLevel() == 0) return MoveMessage::show(kitText("storeui", "not_open_vipstore"));
        // The arguments travel as a pair of two ints, store first; the road's handler must read
        // exactly that type.
        Roads::shared().take("StoreLayer.open", std::make_pair(kVipStore, kCommodity));
      });
    }
    vip_.at<engine::Node>("Image_vipStore_press").setVisible(false);
  }
  vip_.root()->setVisible(true);
  uimap_.at<engine::Node>("ScrollView").setVisible(false);
  updateVipContent();
}

void PayUIlayer::hideVIP() {
  if (vip_.root()) vip_.root()->setVisible(false);
  uimap_.at<engine::Node>("ScrollView").setVisible(true);
}

void PayUIlayer::stepLevel(int delta) {
  // Steps past either end stay at the end, so level_ remains a level that the page can show.
  level_ = std::clamp(level_ + delta, 0, Define::Max_Vip_Level);
  updateVipContent();
}

void PayUIlayer::updateVipContent() {
  // Without a page there is nothing to draw. A level stepped to before then is replaced by the
  // player's own when showVIP() builds the page.
  if (!vip_.root()) return;
  vip_.at<engine::Node>("Button_left").setVisible(level_ != 0);
  vip_.at<engine::Node>("Button_right").setVisible(level_ != Define::Max_Vip_Level);
  vip_.at<engine::AtlasLabel>("AtlasLabel_privilege").setString(std::to_string(level_));
  vip_.at<engine::Text>("Text_illustrate_N").setString(getVipRightStr(level_));
}

// The popup entries create the windows directly and ignore the optional number. The road goes
// through checkToShow() instead, so there a switched-off payment gives the toast.
void registerPayUIViews() {
  PopupRegistry::shared().add(
      "PayUIlayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<PayUIlayer>(); }, PayUIlayer::kZOrder);
  PopupRegistry::shared().add(
      "FirstPayUIlayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<FirstPayUIlayer>(); },
      PayUIlayer::kZOrder);
  Roads::shared().add("PayUIlayer", [](const std::any&) -> std::any {
    PayUIlayer::checkToShow();
    return {};
  });
}

}  // namespace app
