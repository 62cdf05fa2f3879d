/*
 * Lists the rewards that points unlock, sends claims and rebuilds the list after each successful
 * one. The rows are derived from the claimed ids, which live in a vector shared with the caller,
 * so recording a claim means appending its id and calling `build` again. The reply handlers supply
 * the ids themselves: a single claim remembers its id until the answer, and claiming all works
 * them out from the current rows and points.
 */
#include "app/screens/Rockets/RocketsRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ListRows.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_strike.pb.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
namespace rules = rockets_rules;
}  // namespace

// A null list is replaced by an empty one, so the rest of the class can dereference `claimed_`
// without a check.
RocketsRewardLayer::RocketsRewardLayer(std::shared_ptr<std::vector<int>> claimed, int rewardClass, std::int64_t points)
    : claimed_(claimed ? std::move(claimed) : std::make_shared<std::vector<int>>()), rewardClass_(rewardClass), points_(points) {
  setName("RocketsRewardLayer");
  buildLayout("raider_rocket/Node_raider_reward");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_receive"), true, [this] { claimAll(); });
  cell::setText(uimap_, "Text_jieshao_N", kitText("Rockets", "TheAccumulativeIntegral") + std::to_string(points_));
  build();
  whileShown([this] {
    return kitOnReply(game_cmd::SFetchStrikeReward, [this](const pro_strike::SFetchStrikeReward* reply) {
      // The pending id is taken out whether the claim succeeded or not, so a later reply can't
      // record it again. With none pending, a successful reply still rebuilds the list but adds no
      // id.
      const std::optional<int> pending = std::exchange(pending_, std::nullopt);
      onClaimed(reply ? reply->ret() : error_message::FAILUE, pending ? std::vector<int>{*pending} : std::vector<int>{});
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFastFetchStrikeReward, [this](const pro_strike::SFastFetchStrikeReward* reply) {
      // The ids are worked out from `rows_` before `onClaimed` runs, because its call to `build`
      // replaces those rows.
      onClaimed(reply ? reply->ret() : error_message::FAILUE, rules::claimAll(rows_, points_));
    });
  });
  openEffect();
}

std::shared_ptr<RocketsRewardLayer> RocketsRewardLayer::show(std::shared_ptr<std::vector<int>> claimed, int rewardClass, std::int64_t points) {
  return UILayer::show<RocketsRewardLayer>(std::move(claimed), rewardClass, points);
}

void RocketsRewardLayer::build() {
  DyDataManager* model = kitModel();
  // Without a model the rows stay empty and the loop below never runs, which is why `model` is
  // used there without a check.
  rows_ = model ? rules::pointRewards(model->config(), rewardClass_, *claimed_) : std::vector<rules::PointReward>{};
  cells_.clear();
  engine::ScrollView* list = list_rows::prepare(uimap_, "ScrollView_reward", static_cast<int>(rows_.size()), kRowHeight, kMinHeight);
  for (std::size_t i = 0; list && i < rows_.size(); ++i) {
    const rules::PointReward& row = rows_[i];
    UiMap cellMap = UiBuilder::shared().createCellNode("raider_rocket/raider_rockets_reward");
    // A row whose cell can't be built is skipped, so `cells_` may be shorter than `rows_` and
    // their indexes need not match.
    if (!cellMap.root()) continue;
    list_rows::place(*list, cellMap, static_cast<int>(i), kRowHeight);
    // Only the first entry of the reward list is shown; with no entry, the icon and the name keep
    // the state the layout gave them.
    const std::vector<Row> rewards = model->config().list("st_reward", row.reward_id);
    if (!rewards.empty()) {
      const auto kind = rewards.front().whole("reward_type");
      const std::int64_t item = rewards.front().integer("item_id");
      if (engine::Node* holder = cellMap.find("FileNode_reward")) {
        UiMap icon = CellHelper::initWithNode(holder->shared_from_this());
        CellHelper::setCell(icon, kind, item, rewards.front().integer("number"), true);
      }
      const FrameRecord frame = CellHelper::frameReward(kind, item);
      cell::setText(cellMap, "Text_tiaojian_N", frame.cfg ? frame.cfg.text("name") : std::string());
      cell::setTextColor(cellMap, "Text_tiaojian_N", kitQualityColor(frame.quality));
    }
    cell::setText(cellMap, "Text_reward_N", fillText(kitText("Rockets", "ToGetRewards"), {static_cast<long long>(row.points)}));
    cell::setVisible(cellMap, "Button_lingqu", !row.claimed);
    cell::setVisible(cellMap, "Image_receive", row.claimed);
    // An unclaimed row that the points don't reach yet keeps its button in view, but dimmed and
    // deaf to touches.
    const bool live = rules::reachable(row, points_);
    if (auto* button = dynamic_cast<engine::Widget*>(cellMap.find("Button_lingqu"))) button->setBright(live);
    const int id = row.config_id;
    onRelease(cellMap.find("Button_lingqu"), true, [this, id] { claim(id); });
    // Set after the handler is attached, so that `live` has the last word on whether the button
    // takes touches.
    if (auto* button = dynamic_cast<engine::Widget*>(cellMap.find("Button_lingqu"))) button->setTouchEnabled(live);
    cells_.push_back(std::move(cellMap));
  }
  // Only this class's claimed rows count: an id of another class would read above 100 %.
  const int done = rules::claimedCount(rows_);
  const int total = static_cast<int>(rows_.size());
  cell::setText(uimap_, "Text_loading_num", std::to_string(done) + "/" + std::to_string(total));
  // With 3 of 8 rows claimed the text reads "3/8" and the bar stands at 37.5; `100.0` keeps the
  // division from being cut to whole numbers. An empty list gives 0 instead of dividing by zero.
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_receive")))
    bar->setPercent(total > 0 ? static_cast<float>(done * 100.0 / total) : 0.f);
}

void RocketsRewardLayer::claim(int configId) {
  const auto row = std::find_if(rows_.begin(), rows_.end(), [configId](const auto& r) { return r.config_id == configId; });
  // An id that isn't listed or isn't reachable sends nothing and leaves `pending_` as it was.
  if (row == rows_.end() || !rules::reachable(*row, points_)) return;
  pending_ = configId;
  pro_strike::CFetchStrikeReward request;
  request.set_config_id(configId);
  kitSend(game_cmd::CFetchStrikeReward, request);
}

// Sends no ids and checks no row first.
void RocketsRewardLayer::claimAll() { kitSend(game_cmd::CFastFetchStrikeReward, pro_strike::CFastFetchStrikeReward()); }

void RocketsRewardLayer::onClaimed(int ret, const std::vector<int>& ids) {
  // A refused claim shows its error and leaves the claimed list and the rows unchanged.
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  // An id already in the list is not added twice.
  for (int id : ids)
    if (std::find(claimed_->begin(), claimed_->end(), id) == claimed_->end()) claimed_->push_back(id);
  build();
  // Sent last, because the scene reacts to the event by working out its red point from the same
  // vector, which must hold the new ids by then.
  kitEvent(QelEvent::RedDot);
}

}  // namespace app
