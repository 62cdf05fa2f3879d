/*
 * Lists the opponents who can be robbed of one treasure piece and carries a rob from the tap to
 * its battle replay. Entering the layer asks the server for the list, onList builds the rows, and
 * each row's buttons send the opponent's place in that list. A single rob is answered in onRob,
 * which fills the shared battle records before handing over the replay; five robs in a row are
 * passed to RobSweeping and this layer closes. The tutorial uses the same request through guide.
 */
#include "app/screens/Rob/RobLayer.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Rob/RobRules.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/screens/Rob/RobSweeping.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/PvPTexts.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>

namespace app {

namespace {

constexpr int kGuideStepRob = 176;
constexpr int kGuideStepCombine = 177;
// Counted from 1, like the index sent to the server, so it picks rows_[2].
constexpr int kGuideRow = 3;
// The first pair are probability values in the server's entries, the second pair the quality
// numbers whose colours they are drawn in.
constexpr int kHighChance = 2, kGeneralChance = 1;
constexpr int kHighColour = 4, kGeneralColour = 2;

// Can be null, so each use checks it.
DyTollgate* records() { return BattleServices::current().tollgate; }

// Without a model the vigor counts as 0.
std::int64_t vigor() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().vigor : 0;
}

// Too little vigor: the use-several popup of the vigor items, or the vigor toast.
bool vigorShort() {
  // Having exactly kRobVigor is enough. When it returns true the player has already been told, so
  // callers simply stop.
  if (vigor() >= rob_rules::kRobVigor) return false;
  if (DyDataManager* model = kitModel()) model->bagData().AddJLEx();
  return true;
}

}  // namespace

RobLayer::RobLayer(std::int64_t chipId) : chipId_(chipId) {
  setName("RobLayer");
  if (DyDataManager* model = kitModel(); model && records()) {
    // Level, experience, gold and energy are stored as they stand when the layer opens, before a
    // rob made from it can change them.
    const PlayerInfo& me = model->roleData().player_info();
    records()->setPlayerTemp(me.level, me.exp, me.gold, me.energy);
    records()->recordPlayerLV();
  }
  buildLayout("Duobao/Node_duobao");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_genghuan"), true, [this] { askList(); });
  // Removes the children the layout put into the list, so it is empty until the reply arrives.
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_xuanze"))) list->removeAllChildren();
  drawVigor();
  whileShown([this] {
    return kitOnReply(game_cmd::STreasureRobList, [this](const pro_treasure::STreasureRobList* reply) {
      // A null reply carries no ret to show, so the general failure code is used.
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onList(*reply);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::STreasureRob, [this](const pro_treasure::STreasureRob* reply) {
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onRob(*reply);
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::GCEchange, this, [this] { drawVigor(); }); });
  openEffect();
}

std::shared_ptr<RobLayer> RobLayer::show(std::int64_t chipId) { return UILayer::show<RobLayer>(chipId); }

// The list is asked for on entering and not in the constructor, so entering the layer again
// fetches a fresh one. Button_genghuan sends the same request.
void RobLayer::onEnter() {
  UILayer::onEnter();
  askList();
}

void RobLayer::askList() {
  pro_treasure::CTreasureRobList request;
  request.set_treasure_piece_id(static_cast<std::int32_t>(chipId_));
  kitSend(game_cmd::CTreasureRobList, request);
}

void RobLayer::drawVigor() { pvp_texts::drawVigor(uimap_, "Text_now_N"); }

// Replaces the whole list with the reply. A refused reply returns before anything is cleared, so
// the previous opponents stay on screen and usable.
void RobLayer::onList(const pro_treasure::STreasureRobList& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  rows_.clear();
  names_.clear();
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_xuanze"));
  if (list == nullptr) return;
  list->removeAllChildren();
  // The inner height is never less than the view. Rows are placed down from the top edge, so a
  // short list would otherwise start too low.
  const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(reply.list_size()));
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  for (int i = 0; i < reply.list_size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("Duobao/Node_duobao_xuanze");
    if (!row.root()) continue;
    // Positions are row centres measured from the bottom. With height 500 and rows 100 high, the
    // first three rows stand at 450, 350 and 250.
    row.root()->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
    list->addChild(row.root());
    // The server counts opponents from 1, hence i + 1; the row's buttons keep this number.
    fillRow(row, reply.list(i), i + 1);
    names_.push_back(reply.list(i).name());
    rows_.push_back(std::move(row));
  }
  // Comes last, because the tutorial needs the finished rows to find its button.
  guide();
}

void RobLayer::fillRow(UiMap& row, const pro_treasure::RobOpponent& entry, int index) {
  cell::setText(row, "Text_name", entry.name());
  cell::setText(row, "Text_leve_N", fillText(kitText("playerInfo", "LV"), {static_cast<long long>(entry.level())}));
  // Any other probability leaves the layout's text and colour as they are.
  if (entry.probability() == kHighChance || entry.probability() == kGeneralChance) {
    const bool high = entry.probability() == kHighChance;
    cell::setText(row, "Text_gailv", kitText("rob", high ? "HighProbability" : "GeneralProbability"));
    cell::setTextColor(row, "Text_gailv", kitQualityColor(high ? kHighColour : kGeneralColour));
  }
  // Sorted in a copy, so the heads appear in ascending id order. With pets 3002 and 1001, head 1
  // shows 1001, head 2 shows 3002 and the remaining heads are hidden; pets beyond kHeads are not
  // shown.
  std::vector<std::int32_t> pets(entry.hero_id().begin(), entry.hero_id().end());
  std::sort(pets.begin(), pets.end());
  for (int place = 1; place <= kHeads; ++place) {
    engine::Node* head = row.find("FileNode_head_" + std::to_string(place));
    if (head == nullptr) continue;
    const bool shown = place <= static_cast<int>(pets.size());
    head->setVisible(shown);
    if (!shown) continue;
    UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
    HeadUIHelper::setStaticCell(cell, pets[static_cast<std::size_t>(place - 1)]);
  }
  DyDataManager* model = kitModel();
  // A player_id of 0 marks a robot. The row shows either the single rob button or the pair for one
  // and five robs, never both.
  const bool five = model && rob_rules::offersFiveTimes(entry.player_id() == 0, model->roleData().player_info().level,
                                                        model->roleData().vip_info().vip_level,
                                                        kitConstInt("level_5times"),
                                                        kitConstInt("vip_treasure_5times"));
  cell::setVisible(row, "Button_duobao", !five);
  cell::setVisible(row, "Button_duobao_1", five);
  cell::setVisible(row, "Button_duobao_5", five);
  // Button_duobao and Button_duobao_1 send the same request; the flag differs because only the
  // first ends the truce once the rob is accepted.
  onRelease(row.find("Button_duobao"), true, [this, index] { rob(index, true); });
  onRelease(row.find("Button_duobao_1"), true, [this, index] { rob(index, false); });
  onRelease(row.find("Button_duobao_5"), true, [this, index] { robFiveTimes(index); });
}

// The choice of button is kept in single_, since the truce is settled later, when onRob gets the
// reply.
void RobLayer::rob(int index, bool single) {
  if (vigorShort()) return;
  single_ = single;
  sendRob(index);
}

// Makes no vigor check of its own: rob does that beforehand, and the tutorial goes without one.
// The experience for the battle is stored before the request is sent.
void RobLayer::sendRob(int index) {
  if (DyTollgate* tollgate = records()) tollgate->nExp = CFightData::getPVPExp(kitPlayerLevel());
  pro_treasure::CTreasureRob request;
  request.set_index(index);
  kitSend(game_cmd::CTreasureRob, request);
}

void RobLayer::robFiveTimes(int index) {
  if (vigorShort()) return;
  // index counts from 1, so index 1 reads names_[0]; an index outside the list gives an empty
  // name.
  const std::string name = index >= 1 && index <= static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(index - 1)] : "";
  RobSweeping::show(RobSweeping::Mode::FiveTimes, index, true, name, chipId_);
  close();
}

// Handles the answer to a single rob. On a refusal it shows the error and leaves the truce, the
// battle records and the task count untouched.
void RobLayer::onRob(const pro_treasure::STreasureRob& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  DyDataManager* model = kitModel();
  // The single rob button ends the player's truce; only now that the server took the rob.
  if (single_ && model) model->treasureData().setTreasureTime(0);
  BattleServices& services = BattleServices::current();
  if (DyTollgate* tollgate = services.tollgate) {
    const auto& result = reply.result();
    // Gold in the reply is the base amount plus its critical extra: 1000 with an extra of 500 is
    // stored as 1500. A reply without gold falls back to the amount for the player's level.
    tollgate->nGlod = result.has_gold() ? result.gold().num() + getCritNumber(result.gold().num(), result.gold().crit_type())
                                        : CFightData::getPkGlod(kitPlayerLevel());
    tollgate->isRobSuccess = result.rob_success() == 1;
    // The records are shared and outlive this rob, so rewards of an earlier battle must go before
    // the new ones are added.
    tollgate->rewards.clear();
    for (const auto& reward : result.rewards()) tollgate->rewards.push_back(RewardInfo::fromProto(reward));
    const Row prop = kitRow("st_prop", chipId_);
    // The rival fields carry the piece here: the name comes from its st_prop row and the id is
    // chipId_.
    tollgate->strRivalName = prop ? prop.text("name") : std::string();
    tollgate->nRivalConfig_id = chipId_;
  }
  // Counts each rob the server accepted, whether or not it won the piece.
  if (model) model->treasureData().addTaskNumber(static_cast<int>(Define::RobTaskType::Rob_number));
  // Stays last, so that the records are complete when the replay is handed over.
  handOverReplay(services, storedBattleOf(reply.replay()), replay_road::treasureRob());
}

// Points at the third row's rob button when the player is at the rob step of the tutorial. With
// fewer than three rows nothing is shown and the step stays as it is.
void RobLayer::guide() {
  DyDataManager* model = kitModel();
  if (!model || model->roleData().player_info().guide != kGuideStepRob || !uiKit().showGuide) return;
  if (static_cast<int>(rows_.size()) < kGuideRow) return;
  // A robot row for a player with the five-times right shows rob-once in place of the single
  // rob button: the pointer stands on the one that is shown.
  UiMap& row = rows_[kGuideRow - 1];
  engine::Node* button = row.find("Button_duobao");
  if (button == nullptr || !button->isVisible()) button = row.find("Button_duobao_1");
  if (button == nullptr) return;
  uiKit().showGuide(*button, kGuideStepRob, [this] {
    // The model is fetched again because this runs later, when the pointer's callback fires. The
    // step moves on as the request is sent, without waiting for the server's answer.
    if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuideStepCombine;
    single_ = false;  // the tutorial's rob leaves the truce alone
    sendRob(kGuideRow);
  });
}

}  // namespace app
