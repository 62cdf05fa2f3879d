/*
 * Runs a page that shows one level pack at a time and claims it, first free and then for diamonds.
 * create unpacks the server's two bit sets into `received_` and `bought_`, setData draws the row
 * in `configId_` and derives from those lists which claim the button makes, and receive sends it.
 * The reply handler updates the lists, packs them back into the activity's data and draws again.
 * Row numbers start at 1, while the lists are indexed from 0.
 */
#include "app/screens/Activity/Activity_5.h"

#include "app/base/FastGoIds.h"
#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_active_level_pack.pb.h"

#include <algorithm>

namespace app {

namespace {


// Null when there is no data or when the stored message is of another type; the callers then treat
// the sets as empty or skip the write.
std::shared_ptr<pro_active_level_pack::SActiveLevelPackData> packState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_active_level_pack::SActiveLevelPackData>(data->GetActivityGameData(type))
              : nullptr;
}

Row packRow(int configId) { return kitRow("st_level_pack", configId); }

// Position i in this list is used as config id i + 1 elsewhere on the page, so the ids in the
// table must run from 1 in table order.
std::vector<int> packLevels() {
  std::vector<int> levels;
  auto* model = kitModel();
  if (!model) return levels;
  if (auto table = model->config().load("st_level_pack"))
    for (std::size_t i = 0; i < table->rowCount(); ++i) levels.push_back(table->row(i).whole("level"));
  return levels;
}

}  // namespace

std::vector<int> Activity_5::GetStatus(std::uint32_t bits, int count) {
  // Bits 5 (binary 101) with count 4 give {1, 0, 1, 0}. A negative count gives an empty list, and
  // rows past 32 stay 0, since shifting a 32-bit value by 32 or more is undefined.
  std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (int k = 1; k <= std::min(count, kTrackedRows); ++k) rows[static_cast<std::size_t>(k - 1)] = (bits >> (k - 1)) & 1u;
  return rows;
}

std::uint32_t Activity_5::GetStatusValue(const std::vector<int>& rows) {
  // The reverse of GetStatus: {1, 0, 1, 0} gives 1 + 4 = 5. An entry other than 0 counts as set.
  std::uint32_t bits = 0;
  for (std::size_t k = 0; k < std::min<std::size_t>(rows.size(), kTrackedRows); ++k)
    if (rows[k] != 0) bits |= 1u << k;
  return bits;
}

// The last row reached, in table order; row 1 for a level not above the number of rows, and
// also when no row is reached yet.
int Activity_5::startingRow(int playerLevel, const std::vector<int>& levels) {
  if (playerLevel <= static_cast<int>(levels.size())) return 1;
  int row = 1;
  // The loop runs to the end, so the last match wins. With levels 10, 20 and 30, a player at 25
  // gets row 2, and a player at 5 matches none and keeps row 1.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] <= playerLevel) row = static_cast<int>(i) + 1;
  return row;
}

// Both lists are sized from the table, so this is the number of packs, and 0 when the table could
// not be loaded.
int Activity_5::rows() const { return static_cast<int>(received_.size()); }

int Activity_5::playerLevel() const { return kitModel() ? kitModel()->roleData().player_info().level : 0; }

engine::NodePtr Activity_5::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  map_ = UiBuilder::shared().createCellNode("Activity/Node_leve_packs");
  const auto levels = packLevels();
  const auto state = packState(data_, type_);
  const int count = static_cast<int>(levels.size());
  received_ = GetStatus(state ? static_cast<std::uint32_t>(state->fetch_rewards()) : 0u, count);
  bought_ = GetStatus(state ? static_cast<std::uint32_t>(state->buy_rewards()) : 0u, count);
  configId_ = startingRow(playerLevel(), levels);
  onRelease(map_.find("Button_left"), true, [this] { step(-1); });
  onRelease(map_.find("Button_right"), true, [this] { step(1); });
  onRelease(map_.find("Button_receive"), true, [this] { receive(); });
  onRelease(map_.find("Button_go"), true, [this] {
    // The target is looked up when the button is pressed, so it belongs to the pack shown then,
    // not to the one the page opened on.
    engine::eventDispatcher().dispatchCustom(kJumpToOtherPlaces, packRow(configId_).whole("skip"));
  });
  onRelease(map_.find("Button_shengji"), true,
            [] { engine::eventDispatcher().dispatchCustom(kJumpToOtherPlaces, FastGoIds::UI_ID_TollgateScene); });
  return map_.root();
}

void Activity_5::step(int delta) {
  // With no packs there is no valid row to wrap to. Otherwise the ends join: with 10 rows, going
  // left from 1 gives 10 and going right from 10 gives 1.
  if (rows() == 0) return;
  configId_ += delta;
  if (configId_ < 1) configId_ = rows();
  if (configId_ > rows()) configId_ = 1;
  setData();
}

void Activity_5::setData() {
  const Row row = packRow(configId_);
  if (!row || configId_ > rows()) return;
  const auto k = static_cast<std::size_t>(configId_ - 1);
  const int level = row.whole("level");
  map_.at<engine::AtlasLabel>("AtlasLabel_leve").setString(std::to_string(level));
  const bool free = received_[k] != 0, repeat = bought_[k] != 0;
  // The button offers the repeat only after the free pack is taken. With both taken, `tag_` falls
  // back to kFree, but the button is hidden below, so that value is not offered.
  tag_ = free && !repeat ? kRepeat : kFree;
  map_.at<engine::Text>("Text_receive").setString(kitText("Activity", tag_ == kRepeat ? "ActivityButton_7" : "ActivityButton_5"));
  showNamed(map_, "Image_receive", free && repeat);
  showNamed(map_, "Button_receive", !(free && repeat));
  // The level decides between two ways out: a reached pack shows the go button, an unreached one
  // the button leading to the stage scene, with the claim button dimmed and untouchable.
  const bool reached = level <= playerLevel();
  if (auto* button = dynamic_cast<engine::Widget*>(map_.find("Button_receive"))) {
    button->setBright(reached);
    button->setTouchEnabled(reached);
  }
  showNamed(map_, "Button_go", reached);
  showNamed(map_, "Button_shengji", !reached);
  map_.at<engine::Text>("Text_tips_N").setString(row.text("desc"));
  map_.at<engine::Text>("Text_diamondAmount_N").setString(row.text("price"));
  // Besides drawing the cells, this fills `rewards_` with the shown row's items, which OnSendMsg
  // relies on for its toasts. Slots with item id 0 are hidden and left out.
  rewards_.clear();
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string n = std::to_string(slot);
    engine::Node* node = map_.find("FileNode_leve_packs_" + n);
    if (!node) continue;
    const std::int64_t item = row.integer("item_id" + n);
    node->setVisible(item != 0);
    if (item == 0) continue;
    const RewardInfo reward{row.whole("item_type" + n), item, row.integer("item_number" + n)};
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setReward(cell, reward, true);
    rewards_.push_back(reward);
  }
}

void Activity_5::receive() {
  // Kind and row are copied now because the paid claim waits for an answer, and `configId_` or
  // `tag_` may have changed by then.
  const int kind = tag_;
  const int configId = configId_;
  auto send = [this, kind, configId] {
    // The claim is recorded when it is really sent, so declining the question leaves the earlier
    // record alone.
    claimKind_ = kind;
    claimRow_ = configId;
    pro_active_level_pack::CGetActiveLevelPack msg;
    msg.set_get_type(kind);
    msg.set_config_id(configId);
    kitSend(game_cmd::CGetActiveLevelPack, msg);
  };
  if (kind == kFree) return send();
  Alert::show("", fillText(kitText("Activity", "getAgain_X"), {packRow(configId).integer("buy_diamond")}),
              Alert::TYPE_YES_NO, [send](std::optional<bool> yes) {
                // Closing the question without an answer counts as no.
                if (yes.value_or(false)) send();
              });
}

void Activity_5::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SGetActiveLevelPack) return;
  // The reply is matched through `claimRow_`, not the row on show, since the player may have moved
  // on. The range test must precede any use of k, because row 0 would wrap to a huge index.
  const auto k = static_cast<std::size_t>(claimRow_ - 1);
  if (claimRow_ < 1 || k >= received_.size()) return;
  const auto state = packState(data_, type_);
  if (claimKind_ == kFree) {
    received_[k] = 1;
    if (state) state->set_fetch_rewards(static_cast<std::int32_t>(GetStatusValue(received_)));
  } else {
    bought_[k] = 1;
    if (state) state->set_buy_rewards(static_cast<std::int32_t>(GetStatusValue(bought_)));
  }
  // The rewards shown are those of the row claimed, from the table.
  const int shown = configId_;
  // setData is run for the claimed row to fill `rewards_`, which is copied before the second
  // setData overwrites it. If row 3 was claimed and row 4 is showing, row 3 is drawn, its rewards
  // are kept, and row 4 is drawn again.
  configId_ = claimRow_;
  setData();
  const auto granted = rewards_;
  configId_ = shown;
  setData();
  for (const auto& reward : granted)
    if (reward.reward_type != 0) RewardTip::addToShow(reward);
}

void Activity_5::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
