/*
 * Drives the privileges page for one shown level at a time. The shop reply seeds the set of bought
 * goods, and `setData` draws the progress, texts, lines and pack from it and the config tables.
 * The arrows redraw all but the progress, which belongs to the player and not to the shown level.
 * The pack button's tag carries the goods number from `SetPackage` to `buy`, so the pack must be
 * drawn before a purchase. Successful replies come back through the panel to `onBuyItem`.
 */
#include "app/screens/Recharge/TeQuanLayer.h"
#include "app/records/Recharge/VipEvents.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Recharge/VipProgress.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"

namespace app {

namespace {
constexpr float kLineHeight = 20;
constexpr float kLineWidth = 480;
// Without a model the player counts as VIP 0.
int playerVip() { return kitModel() ? kitModel()->roleData().vip_info().vip_level : 0; }
// Extra lines of some levels: indexes of the numbered `st_const_data` texts.
std::vector<int> extraLines(int level) {
  // A level may have none, one or two; level 5, for example, has none.
  switch (level) {
    case 1: return {1};
    case 2: return {2};
    case 3: return {4, 5};
    case 4: return {4};
    case 6: return {7, 8};
    case 7: return {7};
    default: return {};
  }
}
}  // namespace

TeQuanLayer::TeQuanLayer(const pro_shop::SGetShopData& shop, std::function<void()> askShop) : askShop_(std::move(askShop)) {
  map_ = UiBuilder::shared().createCellNode("renwu_vip_paihang/Node_tequan");
  for (const auto& goods : shop.static_shop_info().goods()) bought_.insert(goods.goods_id());
  // The layout's own texts serve as templates and must be read before `setData` overwrites them
  // with filled ones.
  missingTemplate_ = map_.at<engine::Text>("Text_chongzhi").string();
  titleTemplate_ = map_.at<engine::Text>("Text_vip_num").string();
  packTemplate_ = map_.at<engine::Text>("Text_106").string();
  map_.at<engine::Node>("Image_yet").setVisible(false);
  // The page opens on the player's own level.
  level_ = playerVip();
  onRelease(map_.find("Button_24"), true, [this] { step(-1); });
  onRelease(map_.find("Button_23"), true, [this] { step(1); });
  onRelease(map_.find("Button_25"), true, [this] { buy(); });
  onRelease(map_.find("Button_tequan"), true, [this] { OnExit(); });
}

// Redraws at the level already shown, so a purchase does not move the player to another page.
void TeQuanLayer::setData() {
  if (auto* model = kitModel()) {
    const auto& vip = model->roleData().vip_info();
    showVipProgress(map_, VipProgress::of(model->config(), vip.vip_level, vip.vip_exp), missingTemplate_);
  }
  SetPrivilegesData(level_);
  UpDataScrollView(level_);
  SetPackage(level_);
}

void TeQuanLayer::step(int delta) {
  const int levels = kTopLevel + 1;
  // The second modulo keeps the result from going negative: from 0, a step of -1 gives -1, then
  // 16, while from 16 a step of 1 gives 17, then 0.
  const int level = ((level_ + delta) % levels + levels) % levels;
  SetPrivilegesData(level);
  UpDataScrollView(level);
  SetPackage(level);
}

// The one place after construction that changes `level_`; levels above the top leave the page
// untouched.
void TeQuanLayer::SetPrivilegesData(int level) {
  if (level > kTopLevel) return;
  level_ = level;
  map_.at<engine::Text>("Text_vip_num").setString(fillText(titleTemplate_, {static_cast<long long>(level)}));
  map_.at<engine::Text>("Text_106").setString(fillText(packTemplate_, {static_cast<long long>(level)}));
}

// Extra lines come first, then functions 29 down to 10, numbered in one run. Level 3 has 2 extra
// lines, so its 20 function lines are numbered 3 to 22.
std::vector<std::string> TeQuanLayer::privilegeLines(int level) {
  std::vector<std::string> texts;
  if (level > kTopLevel) return texts;
  for (int index : extraLines(level)) texts.push_back(kitItem("st_const_data", index));
  for (int function = 29; function >= 10; --function)
    texts.push_back(kitDoubleRow("st_vip_function", function, level).text("function_desc"));
  std::vector<std::string> lines;
  for (std::size_t n = 0; n < texts.size(); ++n)
    lines.push_back(fillText("%s.%s", {std::to_string(n + 1), texts[n]}));
  return lines;
}

void TeQuanLayer::UpDataScrollView(int level) {
  auto& list = map_.at<engine::ScrollView>("ScrollView_function");
  list.removeAllChildren();
  if (level > kTopLevel) return;
  const auto lines = privilegeLines(level);
  const float height = kLineHeight * static_cast<float>(lines.size());
  // At least the view's height, so that a short list still starts at the top edge and not lower
  // down.
  const float inner = std::max(height, list.contentSize().height);
  list.setInnerContainerSize({list.contentSize().width, inner});
  for (std::size_t n = 0; n < lines.size(); ++n) {
    auto label = engine::Text::create(lines[n], "SIMHEI.TTF", 20);
    label->setTextAreaSize({kLineWidth, kLineHeight});
    label->setTextHorizontalAlignment(engine::HAlign::Left);
    label->setTextVerticalAlignment(engine::VAlign::Top);
    label->setTextColor({0, 0, 0});
    // Positions count up from the bottom and mark a label's centre. With 22 lines and an inner
    // height of 440, the first label sits at 430 and the second at 410.
    label->setPosition(kLineWidth / 2, inner - (kLineHeight * static_cast<float>(n + 1) - kLineHeight / 2));
    list.addChild(label);
  }
  list.jumpToTop();
}

// The goods number follows from the level: level 5 sells goods 248. Its row names an item, whose
// `param1` selects the reward list shown in the cells.
void TeQuanLayer::SetPackage(int level) {
  if (level > kTopLevel) return;
  const int goods = kFirstPack + level;
  const Row row = kitRow("st_static_shop", goods);
  auto& button = map_.at<engine::Widget>("Button_25");
  button.setTag(goods);
  // Dimming is only the look; `buy` checks the level itself when the button is pressed.
  button.setBright(level <= playerVip());
  button.setVisible(true);
  map_.at<engine::Node>("Image_yet").setVisible(false);
  // Reset for each level, because the pack shown before may have been a bought one.
  clickable_ = true;
  const auto rewards = kitModel() ? kitModel()->config().list("st_reward", kitRow("st_prop", row.integer("item_id")).integer("param1"))
                                  : std::vector<Row>{};
  // Cells count from 1 and rewards from 0; cells without a reward are hidden.
  for (int cell = 1; cell <= 5; ++cell) {
    auto* node = map_.find("FileNode_" + std::to_string(cell));
    if (!node) continue;
    const std::size_t index = static_cast<std::size_t>(cell - 1);
    node->setVisible(index < rewards.size());
    if (index >= rewards.size()) continue;
    UiMap item = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setCell(item, rewards[index].whole("reward_type"), rewards[index].integer("item_id"),
                        rewards[index].integer("number"), true);
  }
  if (bought_.count(goods)) {
    button.setVisible(false);
    map_.at<engine::Node>("Image_yet").setVisible(true);
    clickable_ = false;
  }
  // Comes after the cells are filled, so at level 0 the fifth stays hidden whatever the reward
  // list holds.
  if (level == 0)
    if (auto* fifth = map_.find("FileNode_5")) fifth->setVisible(false);
  map_.at<engine::Text>("Text_109_N").setString(std::to_string(row.integer("full_price")));
  map_.at<engine::Text>("Text_110_N").setString(std::to_string(row.integer("price")));
}

void TeQuanLayer::buy() {
  const int goods = map_.at<engine::Node>("Button_25").tag();
  // Turns the tag back into the needed level: goods 248 less 243 asks for VIP 5. This check comes
  // first, so a player below the level gets that message.
  if (goods - kFirstPack > playerVip()) return MoveMessage::show(kitText("Fund", "VIPGradeDeficiency"));
  if (!clickable_) return MoveMessage::show(kitText("Recharge", "AlreadyReceive"));
  const Row row = kitRow("st_static_shop", goods);
  pro_shop::CBuyItem msg;
  msg.set_goods_id(goods);
  msg.set_count(row.whole("item_number"));
  msg.set_shop_id(row.whole("shop_id"));
  kitSend(game_cmd::CBuyItem, msg);
}

void TeQuanLayer::onBuyItem(const pro_shop::SBuyItem& reply) {
  if (reply.shop_id() != kVipShop) return;
  // An expired purchase is not recorded here; the shop's data is asked for again and a new page is
  // built from it.
  if (reply.expired()) {
    if (askShop_) askShop_();
  } else {
    bought_.insert(map_.at<engine::Node>("Button_25").tag());
    setData();
  }
  MoveMessage::show(kitText("public", "buy_success"));
}

void TeQuanLayer::OnExit() { engine::eventDispatcher().dispatchCustom(kExitVipEvent, true); }

}  // namespace app
