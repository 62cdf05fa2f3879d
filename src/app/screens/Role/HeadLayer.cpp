/*
 * Lists the head frames in a scrolling grid and lets the player wear one that is owned. frames_ is
 * filled once from the config, and selected_ is an index into it, shared by the list, the detail
 * panel and the wear request. select() moves the mark and redraws the panel, while wear() sends
 * the request. Nothing changes on screen until onWear() gets a success, updates the player's
 * record and rebuilds both list and panel from it.
 */
#include "app/screens/Role/HeadLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>

namespace app {
namespace {

constexpr int kColumns = 3;

void setHeadText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

// The global language table is touched just while QelInit is running; otherwise the line is made
// from the id and value alone.
std::string headAttrLine(int id, long long value) {
  if (!QelInit::isRunning()) return getAttrString(id, value);
  return getAttrStringAndDes(global::Language(), id, value);
}

}  // namespace

// The ids run without a gap, so frames_[k] is k + 1. With rows 1, 2, 3 and 5 the list ends at 3.
std::vector<std::int64_t> headFrameList(const ConfigData& config) {
  std::vector<std::int64_t> ids;
  for (std::int64_t id = 1; config.row("st_head_icon_frame", id); ++id) ids.push_back(id);
  return ids;
}

// Here i counts from 1, as 0 would wrap around in the unsigned subtraction. Example: i = 5 in a
// list 500 high gives column 1 and row 1, so x = 196 + 98 = 294 and y = 500 - 81 - 162 = 257. The
// y axis points up, hence the subtraction from the height.
engine::Vec2 headFramePlace(std::size_t i, float height) {
  const auto column = static_cast<float>((i - 1) % kColumns);
  const auto row = static_cast<float>((i - 1) / kColumns);
  return {column * HeadLayer::kCellWidth + HeadLayer::kCellWidth / 2,
          height - HeadLayer::kCellHeight / 2 - row * HeadLayer::kCellHeight};
}

HeadLayer::HeadLayer(DyDataManager* data) : UILayer(true), data_(data) {
  setName("HeadLayer");
  auto& map = buildLayout("playermessage/touxiangkuang");
  if (data_) frames_ = headFrameList(data_->config());
  onRelease(map.find("Button_close"), true, [this] { close(); });
  onRelease(map.find("Button_wear"), true, [this] { wear(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SEquipHeadIconFrame, [this](const pro_player::SEquipHeadIconFrame* msg) { onWear(msg); });
  });
  buildList();
  refreshMain();
}

// Rebuilds every cell from the player's record, so it can be called again after a change. The old
// cells are dropped first; without a scroll view or data the list stays empty.
void HeadLayer::buildList() {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_frames"));
  cells_.clear();
  if (!scroll || !data_) return;
  scroll->innerContainer().removeAllChildren();
  // Rounds up to whole rows: 7 frames give (7 + 2) / 3 = 3 rows, which need 486. A view taller
  // than that sets the height instead, so a short list still starts at the top.
  const std::size_t rows = (frames_.size() + kColumns - 1) / kColumns;
  const float height = std::max(scroll->contentSize().height, static_cast<float>(rows) * kCellHeight);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  const auto& owned = data_->roleData().HeadFrame();
  for (std::size_t i = 1; i <= frames_.size(); ++i) {
    const std::int64_t id = frames_[i - 1];
    UiMap cell = UiBuilder::shared().createCellNode("playermessage/Node_touxiangkuang");
    if (!cell.root()) continue;
    cell.root()->setPosition(headFramePlace(i, height));
    scroll->innerContainer().addChild(cell.root());
    if (auto* picture = dynamic_cast<engine::ImageView*>(cell.find("Image_frame")))
      picture->setImage(IconPath::headFrame(data_->config().row("st_head_icon_frame", id).text("asset")));
    setHeadText(cell, "Text_frame_name", data_->config().row("st_head_icon_frame", id).text("name"));
    cell.at("Image_select").setVisible(i - 1 == selected_);
    cell.at("Image_new").setVisible(owned.isNewHeadFrame(id));
    cell.at("Image_lock").setVisible(!owned.isActivedHeadFrame(id));
    cell.at("Image_worn").setVisible(owned.isWearHeadFrame(id));
    onRelease(cell.find("Image_frame"), true, [this, i] { select(i - 1); });
    cells_.push_back(std::move(cell));
  }
}

// An index past the end is ignored and the old selection stays.
void HeadLayer::select(std::size_t index) {
  if (index >= frames_.size()) return;
  selected_ = index;
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i].at("Image_select").setVisible(i == selected_);
  refreshMain();
}

void HeadLayer::refreshMain() {
  if (!data_) return;
  if (engine::Node* head = uimap_.find("FileNode_head")) {
    UiMap cell = HeadUIHelper::initWithNode(head->sharedPtr());
    HeadUIHelper::setMainHead(cell);
  }
  // With no frames the id is 0 and the wear button stays hidden. selected_ starts at 0, so the
  // first frame is shown on opening if there is one.
  const bool any = selected_ < frames_.size();
  const std::int64_t id = any ? frames_[selected_] : 0;
  const Row row = data_->config().row("st_head_icon_frame", id);
  setHeadText(uimap_, "Text_name", row.text("name"));
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    // A bonus id of 0 means an unused slot, and its line is hidden.
    const auto attr = row.whole("attr_id_" + n);
    auto& line = uimap_.at("Text_attr_" + n);
    line.setVisible(attr != 0);
    if (attr != 0) setHeadText(uimap_, "Text_attr_" + n, headAttrLine(attr, row.integer("attr_value_" + n)));
  }
  const auto& owned = data_->roleData().HeadFrame();
  uimap_.at("Button_wear").setVisible(any && owned.isActivedHeadFrame(id) && !owned.isWearHeadFrame(id));
}

void HeadLayer::wear() {
  if (!data_ || selected_ >= frames_.size()) return;
  const auto& owned = data_->roleData().HeadFrame();
  const std::int64_t id = frames_[selected_];
  // Repeats the rule of the button's visibility, since wear() is public and can be called without
  // the button.
  if (!owned.isActivedHeadFrame(id) || owned.isWearHeadFrame(id)) return;
  // The power is recorded before the request, while the old frame still counts; the gain is shown
  // in onWear after the new one is on.
  TeamPower(*data_).recordPower();
  pro_player::CEquipHeadIconFrame msg;
  msg.set_icon_frame_id(static_cast<int>(id));
  kitSend(game_cmd::CEquipHeadIconFrame, msg);
}

void HeadLayer::onWear(const pro_player::SEquipHeadIconFrame* reply) {
  if (!reply) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The record must change before the rebuild below, which reads the worn marks and the button's
  // state from it.
  if (data_ && selected_ < frames_.size()) data_->roleData().HeadFrame().OnWearHeadFrame(frames_[selected_]);
  buildList();
  refreshMain();
  kitShowPowerGain();
  kitEvent(QelEvent::GCEchange);
}

void HeadLayer::onExit() {
  // The marks are cleared before the event, because RoleInfoLayer answers GCEchange by reading
  // them again for its red point.
  if (data_) data_->roleData().HeadFrame().clearNewHeadFrame();
  kitEvent(QelEvent::GCEchange);
  UILayer::onExit();
}

}  // namespace app
