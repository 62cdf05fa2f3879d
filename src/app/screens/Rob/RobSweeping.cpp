/*
 * Runs a chain of robs with one request at a time: onEnter sends the first, and each reply goes to
 * onResult, which adds a row and then either sends the next or ends the run. Five-times mode stops
 * at its count, at a fragment won or when vigor runs short; one-key mode goes on until the
 * treasure can be combined or a request fails. isAutoing_ lets the chain continue: stopRun clears
 * it, and endRun also shows the confirm button.
 */
#include "app/screens/Rob/RobSweeping.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/QELutil/OpenChecks.h"
#include "app/records/Rob/RobRules.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/PvPTexts.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>

namespace app {

namespace {

std::int64_t vigorItems() {
  DyDataManager* model = kitModel();
  return model ? model->bagData().itemNum(Define::AddJL_ID, Define::Item_Type::ITEM) : 0;
}

std::int64_t playerVigor() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().vigor : 0;
}

// Without a config row the text is emptied and takes the colour of quality 1.
void nameInQuality(UiMap& row, const char* node, const Row& item) {
  cell::setText(row, node, item ? item.text("name") : std::string());
  cell::setTextColor(row, node, kitQualityColor(item ? item.whole("quality") : 1));
}

}  // namespace

// dataId is the opponent's index in five-times mode and the treasure id in one-key mode. chipId
// serves five-times mode alone, as a one-key reply names its own fragment.
RobSweeping::RobSweeping(Mode mode, int dataId, bool autoUse, std::string name, std::int64_t chipId)
    : mode_(mode), dataId_(dataId), autoUse_(autoUse), name_(std::move(name)), chipId_(chipId) {
  setName("RobSweeping");
  buildLayout("Duobao/Node_onekey");
  // The list must start empty, since addRow places rows by contentHeight_ and shifts whatever
  // children it finds.
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_duobao"))) list->removeAllChildren();
  // Hidden while the run goes on; endRun shows it.
  cell::setVisible(uimap_, "Button_queren", false);
  onRelease(uimap_.find("Button_queren"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  drawVigorItems();
  whileShown([this] {
    return kitOnReply(game_cmd::STreasureFastRob, [this](const pro_treasure::STreasureFastRob* reply) {
      // A missing reply is handled as a failure, so the run ends instead of waiting for a result.
      if (reply == nullptr) return onResult(error_message::FAILUE, nullptr, 0, false);
      // This reply's fragment is taken from the constructor's chipId, and the row never shows the
      // vigor item note.
      onResult(reply->ret(), &reply->result(), chipId_, false);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::STreasureAutoRob, [this](const pro_treasure::STreasureAutoRob* reply) {
      if (reply == nullptr) return onResult(error_message::FAILUE, nullptr, 0, false);
      onResult(reply->ret(), &reply->result(), reply->treasure_piece_id(), reply->used() == 1);
    });
  });
  openEffect();
}

std::shared_ptr<RobSweeping> RobSweeping::show(Mode mode, int dataId, bool autoUse, std::string name, std::int64_t chipId) {
  return UILayer::show<RobSweeping>(mode, dataId, autoUse, std::move(name), chipId);
}

void RobSweeping::onEnter() {
  UILayer::onEnter();
  // Entering again must not start a second run, which would put two requests in flight and add a
  // second stop button.
  if (started_) return;
  started_ = true;
  stop_ = createUILayerEx();
  UiMap button = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_button");
  if (button.root()) {
    button.root()->setPosition(512, 320);
    stop_->addChild(button.root());
    if (auto* stop = dynamic_cast<engine::Button*>(button.find("Button_stop"))) {
      stop->setTitleText(kitText("Arena", "stop"));
      stop->addClickEventListener([this](engine::Widget&) { stopRun(); });
    }
  }
  // One above the waiting layer, so that layer does not cover the stop button while a reply is
  // awaited.
  addToRunningScene(stop_, Define::Layer_Tag::WaitingLayer + 1);
  if (!sendNext()) endRun();
}

void RobSweeping::onExit() {
  // The stop layer belongs to the running scene, not to this popup, so it would stay on screen
  // with a handler still pointing here if it were not removed by hand.
  if (stop_) stop_->removeFromParent();
  stop_.reset();
  UILayer::onExit();
}

bool RobSweeping::sendNext() {
  if (!isAutoing_) return false;
  // Taken before the request goes out, so the row shows the exp for the level at which the rob was
  // sent, even if that rob raises the level.
  nExp_ = CFightData::getPVPExp(kitPlayerLevel());
  if (mode_ == Mode::FiveTimes) {
    pro_treasure::CTreasureFastRob request;
    request.set_index(dataId_);
    kitSend(game_cmd::CTreasureFastRob, request);
  } else {
    pro_treasure::CTreasureAutoRob request;
    request.set_treasure_id(dataId_);
    if (autoUse_) request.set_auto_use(1);
    kitSend(game_cmd::CTreasureAutoRob, request);
  }
  return true;
}

// May run twice, on a tap and again from endRun, hence the null test. After a tap the reply in
// flight still gets its row; sendNext then returns false and endRun shows the confirm button.
void RobSweeping::stopRun() {
  isAutoing_ = false;
  if (stop_) stop_->removeFromParent();
  stop_.reset();
}

void RobSweeping::endRun() {
  stopRun();
  cell::setVisible(uimap_, "Button_queren", true);
}

void RobSweeping::onResult(int ret, const pro_treasure::RobResult* result, std::int64_t fragment, bool usedVigorItem) {
  if (ret != error_message::SUCCESS || result == nullptr) {
    // Five times tells why; one key ends as it is, the rows received stay.
    if (mode_ == Mode::FiveTimes) kitShowError(ret);
    return endRun();
  }
  // The server may have spent a vigor item for this rob, so the count is drawn again with each
  // accepted result.
  drawVigorItems();
  const bool complete = addRow(*result, fragment, usedVigorItem);
  const bool taken = result->rob_success() != 0;
  // Counts towards the tasks whether the rob was won or lost; only a won one sends RobSucc, on
  // which the hub reads its list again.
  if (DyDataManager* model = kitModel()) model->treasureData().addTaskNumber(static_cast<int>(Define::RobTaskType::Rob_number));
  if (taken) kitEvent(QelEvent::RobSucc);
  // Raised after addRow, which prints the number of the rob just made. If kFiveTimes is 5, the row
  // numbered 5 raises it to 6 and the test below ends the run.
  ++curNumber_;
  const bool fiveTimesOver =
      mode_ == Mode::FiveTimes && (curNumber_ > kFiveTimes || taken || playerVigor() < rob_rules::kRobVigor);
  // sendNext stands last because it sends the request: it is reached only when neither other
  // reason ends the run.
  if (complete || fiveTimesOver || !sendNext()) endRun();
}

bool RobSweeping::addRow(const pro_treasure::RobResult& result, std::int64_t fragment, bool usedVigorItem) {
  DyDataManager* model = kitModel();
  // Worked out before the row is built, so a full set ends the run even when the row cannot be
  // shown. It looks at the local data, which must already hold the fragment just won.
  const bool complete = mode_ == Mode::OneKey && model && OpenChecks(*model, PlayModeRecords{}, nullptr).isCanSynthetic(dataId_);
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_duobao"));
  UiMap row = UiBuilder::shared().createCellNode("Duobao/Node_onekey_jieguo");
  if (list == nullptr || !row.root()) return complete;
  const bool taken = result.rob_success() != 0;
  cell::setText(row, "Text_num_N", fillText(kitText("tollgate", "mopup_times"), {static_cast<long long>(curNumber_)}));
  cell::setText(row, "Text_gold_num_1_N", std::to_string(result.gold().num()));
  pvp_texts::drawCrit(row, "Text_gold_num_2_N", result.gold().num(), result.gold().crit_type());
  cell::setText(row, "Text_exp_num_N", std::to_string(nExp_));
  cell::setVisible(row, "Image_win", taken);
  cell::setVisible(row, "Image_lose", !taken);
  const Row piece = kitRow("st_prop", fragment);
  cell::setText(row, "Text_qiangduo_N", taken ? fillText(kitText("rob", "obtain_x_x"), {piece ? piece.text("name") : std::string()})
                                              : kitText("rob", "notGetPieces"));
  // The first reward is the one shown as the card flip; without rewards both its texts are hidden.
  const bool flip = result.rewards_size() > 0;
  cell::setVisible(row, "Text_fanpai_N", flip);
  cell::setVisible(row, "Text_fanpai_reward_N", flip);
  if (flip) {
    const auto& first = result.rewards(0);
    const FrameRecord frame = CellHelper::frameReward(first.reward_type(), first.item_id());
    cell::setText(row, "Text_fanpai_reward_N", frame.cfg.text("name") + "X" + std::to_string(first.number()));
    cell::setTextColor(row, "Text_fanpai_reward_N", kitQualityColor(frame.quality));
  }
  // The fragment won: its name and a cell with the number of the second reward (1 without one).
  cell::setVisible(row, "FileNode_suipian", taken);
  cell::setVisible(row, "Text_suipian_name", taken);
  if (taken) {
    nameInQuality(row, "Text_suipian_name", piece);
    if (engine::Node* node = row.find("FileNode_suipian")) {
      UiMap item = CellHelper::initWithNode(node->shared_from_this());
      const std::int64_t number = result.rewards_size() > 1 ? result.rewards(1).number() : 1;
      CellHelper::setCell(item, static_cast<int>(Define::Item_Type::ITEM), fragment, number);
    }
  }
  cell::setVisible(row, "Node_complete", complete);
  // A row has one extra line at most: the completion message takes precedence over the note on a
  // used vigor item.
  cell::setVisible(row, "Node_daoju", !complete && usedVigorItem);
  if (complete) nameInQuality(row, "Text_gongxi_name", kitRow("st_treasure", dataId_));
  const bool tall = complete || usedVigorItem;
  const float rowHeight = tall ? kTallRowHeight : kRowHeight;

  // Rows stand one under the other from the top; the content grows with them.
  contentHeight_ += rowHeight;
  const float height = std::max(list->contentSize().height, contentHeight_);
  // Take a view and content of 400 with 350 filled and a new row of 100: the content becomes 450
  // and shift 50. The old rows rise by 50 and so keep their distance from the top, and the new one
  // is centred at 450 - 450 + 50 = 50.
  const float shift = height - list->innerContainerSize().height;
  list->setInnerContainerSize({list->contentSize().width, height});
  // Done before the new row is added, or that row would be shifted too.
  for (const auto& child : list->innerContainer().children()) child->setPositionY(child->position().y + shift);
  row.root()->setPosition(list->contentSize().width / 2, height - contentHeight_ + rowHeight / 2);
  list->addChild(row.root());
  // Last, so the view ends on the row just added.
  list->jumpToBottom();
  return complete;
}

void RobSweeping::drawVigorItems() { cell::setText(uimap_, "Text_shengyu_num_N", std::to_string(vigorItems())); }

}  // namespace app
