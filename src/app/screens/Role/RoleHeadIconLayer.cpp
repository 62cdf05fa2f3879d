/*
 * Offers a grid of head icons and sends the chosen one to the server. icons_ is built once in the
 * constructor, and the choice is kept as an index into it, so two equal icons remain separate
 * cells. confirm() copies the chosen icon into sent_, and onChanged() writes that copy to the
 * player's record on success. HeadIconGrid does the layout arithmetic apart from the widgets.
 */
#include "app/screens/Role/RoleHeadIconLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/hero/DyMaster.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>

namespace app {
namespace {

// Rounds up to whole rows: 13 icons give (13 + 5) / 6 = 3.
std::size_t rowsOf(std::size_t count) { return (count + HeadIconGrid::kColumns - 1) / HeadIconGrid::kColumns; }

// The centre of the top row, half a cell below the top of the list. For 13 icons in a view 250
// high the rows need 300, so it is 300 - 50 = 250; in a view 400 high it is 350.
float firstRowY(std::size_t count, float viewHeight) {
  const float rows = static_cast<float>(rowsOf(count)) * HeadIconGrid::kCellHeight;
  return (rows > viewHeight ? rows : viewHeight) - HeadIconGrid::kCellHeight / 2;
}

const std::string& text(std::string_view group, std::string_view key) { return global::Language().text(group, key); }

}  // namespace

std::vector<int> headIconList(const ConfigData& config, const DyMaster* masters, const DyDataManager& data) {
  std::vector<int> icons;
  if (masters)
    for (const auto& [id, master] : masters->masters())
      icons.push_back(config.row("st_master", id).whole("icon_id"));
  for (const auto& [unique, hero] : data.dyHero().heroes())
    icons.push_back(config.row("st_hero", hero.id).whole("icon_id"));  // `id` is the st_hero id
  return icons;
}

// Adds back the half cell that firstRowY took off, which keeps the list's height and the cells'
// places in step.
float HeadIconGrid::height(std::size_t count, float viewHeight) { return firstRowY(count, viewHeight) + kCellHeight / 2; }

// Here i must be at least 1. For i = 8 of 13 in a view 250 high, column 1 and row 1 give x = 56 +
// 110 = 166 and y = 250 - 100 = 150.
engine::Vec2 HeadIconGrid::place(std::size_t i, std::size_t count, float viewHeight) {
  const auto column = static_cast<float>((i - 1) % kColumns);
  const auto row = static_cast<float>((i - 1) / kColumns);
  return {kFirstX + column * kCellWidth, firstRowY(count, viewHeight) - row * kCellHeight};
}

RoleHeadIconLayer::RoleHeadIconLayer(DyDataManager* data, const DyMaster* masters) : UILayer(true), data_(data) {
  setName("RoleHeadIconLayer");
  auto& map = buildLayout("RoleUIall/RoleUIView_changeHeadIcon");
  if (data_) icons_ = headIconList(data_->config(), masters, *data_);
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(map.find("Button_confirm"), true, [this] { confirm(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SChangeIcon, [this](const pro_player::SChangeIcon* msg) { onChanged(msg); });
  });
  buildList();
  openEffect();
}

void RoleHeadIconLayer::buildList() {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_icons"));
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  // The old cells go before the new ones are made, so select() does not mark cells of an earlier
  // list.
  cells_.clear();
  const float view = scroll->contentSize().height;
  scroll->setInnerContainerSize({scroll->contentSize().width, HeadIconGrid::height(icons_.size(), view)});
  for (std::size_t i = 1; i <= icons_.size(); ++i) {
    UiMap cell = UiBuilder::shared().createCellNode("RoleUIall/RoleUIView_headIconCell");
    if (!cell.root()) continue;
    cell.root()->setPosition(HeadIconGrid::place(i, icons_.size(), view));
    scroll->innerContainer().addChild(cell.root());
    if (auto* icon = dynamic_cast<engine::ImageView*>(cell.find("Image_icon")); icon && QelInit::isRunning())
      icon->setImage(global::IconPath().heroHeadIcon(icons_[i - 1]));
    onRelease(cell.find("Image_icon"), true, [this, i] { select(i - 1); });
    cells_.push_back(std::move(cell));
  }
}

void RoleHeadIconLayer::select(std::size_t index) {
  // An index past the end keeps the earlier choice.
  if (index >= icons_.size()) return;
  selected_ = index;
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i].at("Image_select").setVisible(i == index);
}

void RoleHeadIconLayer::confirm() {
  // Nothing is chosen at the start, so the optional tells "no choice" apart from index 0.
  if (!selected_) return MoveMessage::show(text("roleui", "please_choose_headui"));
  // Holds the icon as it was sent: picking another cell before the reply does not change what
  // onChanged stores.
  sent_ = icons_[*selected_];
  pro_player::CChangeIcon msg;
  msg.set_icon_id(*sent_);
  kitSend(game_cmd::CChangeIcon, msg);
}

void RoleHeadIconLayer::onChanged(const pro_player::SChangeIcon* reply) {
  // A reply with no request from this layer before it is ignored, as there is no icon to store.
  if (!reply || !sent_) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // Stored before the ChangeHeadIcon event below, so that its listeners read the new icon.
  if (data_) data_->roleData().player_info().icon_id = *sent_;
  closeWithEffect();
  Alert::show(text("roleui", "success"), text("roleui", "change_headui_success"));
  kitEvent(QelEvent::ChangeHeadIcon);
}

}  // namespace app
