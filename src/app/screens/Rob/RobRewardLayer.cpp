/*
 * Draws the rob tasks from the list kept in the treasure data and redraws them from scratch when
 * that list may have changed, after an accepted claim or at a new day. A tap on a row's button
 * goes to claim, which tests the task again and sends its config id. The reply reaches onClaim,
 * which stores the server's list first and then rebuilds from it.
 */
#include "app/screens/Rob/RobRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>

namespace app {

namespace {

// Hands out a copy, empty without a data model, so callers can loop or search without a null test.
std::vector<RobTaskEntry> tasks() {
  DyDataManager* model = kitModel();
  return model ? model->treasureData().state().RewardList : std::vector<RobTaskEntry>{};
}

// The target itself is enough: with a condition_value of 3, progress 3 can be claimed and 2
// cannot. A task without a config row is not claimable.
bool claimable(const RobTaskEntry& task) {
  const Row row = kitRow("st_treasure_reward", task.config_id);
  return row && task.current_num >= row.integer("condition_value");
}

}  // namespace

RobRewardLayer::RobRewardLayer() {
  setName("RobRewardLayer");
  buildLayout("Duobao/Node_reward");
  cell::setText(uimap_, "Text_title", kitText("rob", "task_title"));
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  buildList();
  whileShown([this] {
    return kitOnReply(game_cmd::SGetTreasureReward, [this](const pro_treasure::SGetTreasureReward* reply) {
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onClaim(*reply);
    });
  });
  // The tasks of a new server day, asked for again, start from nothing done.
  whileShown([this] { return kitOnEvent(QelEvent::DayChange, this, [this] { buildList(); }); });
  openEffect();
}

std::shared_ptr<RobRewardLayer> RobRewardLayer::show() { return UILayer::show<RobRewardLayer>(); }

void RobRewardLayer::buildList() {
  rows_.clear();
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_reward"));
  if (list == nullptr) return;
  list->removeAllChildren();
  const std::vector<RobTaskEntry> entries = tasks();
  // The content is at least as high as the view, so a short list still hangs from the top: 2 rows
  // need 220, but in a view 400 high the content stays 400.
  const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(entries.size()));
  list->setInnerContainerSize({list->contentSize().width, height});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RobTaskEntry& task = entries[i];
    UiMap row = UiBuilder::shared().createCellNode("Duobao/Node_reward_lingqu");
    if (!row.root()) continue;
    // Heights count from the bottom and a row is placed by its centre: at content height 400 the
    // first row stands at 345, the second at 235.
    row.root()->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
    list->addChild(row.root());
    const Row config = kitRow("st_treasure_reward", task.config_id);
    const auto kind = Define::get_Index_to_Item_Type(config.whole("reward_item_type"));
    const std::int64_t item = config.integer("reward_item_id");
    const std::int64_t number = config.integer("reward_item_num");
    cell::setText(row, "Text_jindu_N", kitText("public", "progress") + std::to_string(task.current_num) + "/" +
                                           std::to_string(config.integer("condition_value")));
    cell::setText(row, "Text_reward_num_N", std::to_string(number));
    const FrameRecord frame = CellHelper::frameReward(static_cast<int>(kind), item);
    cell::setText(row, "Text_tiaojian_N", config.text("desc"));
    cell::setTextColor(row, "Text_tiaojian_N", kitQualityColor(frame.quality));
    cell::setImage(row, "Image_reward", frame.type_icon);
    if (engine::Node* holder = row.find("FileNode_reward")) {
      UiMap icon = CellHelper::initWithNode(holder->shared_from_this());
      CellHelper::setCell(icon, static_cast<int>(kind), item, number, true);
    }
    cell::setVisible(row, "Image_receive", false);
    // Brightness only shows the state; claim makes the test that decides whether a request is
    // sent.
    if (auto* button = dynamic_cast<engine::Widget*>(row.find("Button_lingqu"))) button->setBright(claimable(task));
    // Copied out because the handler runs after this method has returned, when entries and task no
    // longer exist.
    const int configId = static_cast<int>(task.config_id);
    onRelease(row.find("Button_lingqu"), true, [this, configId] { claim(configId); });
    rows_.push_back(std::move(row));
  }
  list->jumpToTop();
}

void RobRewardLayer::claim(int configId) {
  // The list is read afresh, since it may have been replaced after the row was drawn; an id no
  // longer in it sends nothing.
  const std::vector<RobTaskEntry> entries = tasks();
  const auto task = std::find_if(entries.begin(), entries.end(), [&](const RobTaskEntry& t) { return t.config_id == configId; });
  if (task == entries.end() || !claimable(*task)) return;
  pro_treasure::CGetTreasureReward request;
  request.set_config_id(configId);
  kitSend(game_cmd::CGetTreasureReward, request);
}

void RobRewardLayer::onClaim(const pro_treasure::SGetTreasureReward& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  std::vector<RobTaskEntry> list;
  for (const auto& task : reply.list()) list.push_back(RobTaskEntry{task.config_id(), task.current_num()});
  // Must come before buildList, which reads the stored list back through tasks() and would
  // otherwise draw the old progress.
  if (DyDataManager* model = kitModel()) model->treasureData().setTreasureRewardList(std::move(list));
  buildList();
  // RobScene answers this event with a rebuild, which also redraws its task dot.
  kitEvent(QelEvent::RobSucc);
}

}  // namespace app
