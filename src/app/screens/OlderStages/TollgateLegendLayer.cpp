/*
 * Shows the legend lairs as a row of cards, opens a lair on a tap and claims its chest. The
 * constructor takes the lair list, builds the cards, lets updateUI set what can change and then
 * plays the unrolling. lairs_ and cards_ run in step, so a card is found by its lair's index. A
 * chest claim leaves its stage in claiming_ until onReward takes it, marks the record and redraws.
 * innerX_ is worked out with the cards and applied again on each frame of the opening, so building
 * has to come first.
 */
#include "app/screens/OlderStages/TollgateLegendLayer.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/OlderStages/TollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateLevelLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_signin.pb.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {

namespace kit = older_stage_kit;
using older_stages::LairChest;

using older_stage_kit::tollgateText;

constexpr engine::Size kCardSize{170, 320};

float screenWidth() { return engine::Director::instance().visibleSize().width; }

engine::ScrollView* listOf(UiMap& map) { return dynamic_cast<engine::ScrollView*>(map.find("ScrollView")); }

}  // namespace

TollgateLegendLayer::TollgateLegendLayer() {
  buildLayout("TollgateUIall/Tollgate_legendCopy");
  if (auto* bar = uimap_.find("ProjectNode_coinDiamondPower")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { close(); });
  }
  if (DyTollgate* tollgate = kit::tollgate()) lairs_ = tollgate->getLegendLairs();
  whileShown([this] {
    return kitOnReply(game_cmd::SFetchLegendReward, [this](const pro_signin::SFetchLegendReward* msg) { onReward(msg); });
  });
  buildCards();
  updateUI();
  startOpening();
}

// Finds the lair's position in lairs_ and uses it for cards_. A lair that is not listed gets one
// empty map shared by all such calls, so nothing should be stored in it.
UiMap& TollgateLegendLayer::card(int lair) {
  static UiMap none;
  const auto at = std::find(lairs_.begin(), lairs_.end(), lair);
  return at == lairs_.end() ? none : cards_[static_cast<std::size_t>(at - lairs_.begin())];
}

float TollgateLegendLayer::listInnerX() const { return innerX_; }

void TollgateLegendLayer::buildCards() {
  engine::ScrollView* list = listOf(uimap_);
  const ConfigData* config = kit::config();
  DyTollgate* tollgate = kit::tollgate();
  if (list == nullptr || config == nullptr || tollgate == nullptr) return;
  const float width = screenWidth();
  list->setContentSize({width, list->contentSize().height});
  list->setPositionX(-width / 2);
  const float height = list->contentSize().height;
  // Ten lairs need 1770; with only a few cards the inner width stays at the screen's width.
  const float inner = std::max(width, kCardWidth * static_cast<float>(lairs_.size()));
  list->setInnerContainerSize({inner, height});
  for (std::size_t i = 0; i < lairs_.size(); ++i) {
    const int lair = lairs_[i];
    const Row row = config->row("st_lair", lair);
    UiMap cell = UiBuilder::shared().createCellNode("TollgateUIall/Tollgate_legendCopy_item");
    if (!cell.root()) {
      // An empty card holds the place of one that could not be made. Without it the later cards
      // would shift by one against lairs_, and updateUI would draw them with the wrong lair's
      // state.
      cards_.emplace_back();
      continue;
    }
    // Card i is centred at 88.5 + 177 * i, so the third card, with i = 2, stands at 442.5.
    kit::centreCell(cell, {kCardWidth / 2 + kCardWidth * static_cast<float>(i), height / 2}, kCardSize);
    cell.at<engine::Text>("Text_name_N").setString(row.text("desc"));
    if (auto* icon = dynamic_cast<engine::ImageView*>(cell.find("Image_icon"))) {
      icon->setImage(IconPath::heroBodyIcon(row.whole("icon_id")));
      onRelease(icon, false, [this, lair] { tapLair(lair); });
    }
    onRelease(cell.find("Button_box"), true, [this, lair] { getLairReward(lair); });
    if (cell.animation()) cell.animation()->gotoFrameAndPlay(0, true);
    list->addChild(cell.root());
    cards_.push_back(std::move(cell));
  }
  const int highest = older_stages::highestOpenLair(*tollgate, lairs_);
  // Kept in a member because each resize during the opening sets the inner position again from it.
  innerX_ = older_stages::listOffsetFor(highest, static_cast<int>(lairs_.size()), inner, width, 1);
  list->setInnerContainerPosition({innerX_, 0});
}

void TollgateLegendLayer::updateUI() {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  const long long left = DyTollgate::Legend_Times_Limit - tollgate->getLegendTimes();
  // The number is held at 0 from below: two plays over the limit would give -2 and show as 0.
  uimap_.at<engine::Text>("Text_todayRestTimes_N").setString(fillText(tollgateText("legend_tollgate_rest_times"), {std::max(0LL, left)}));
  for (std::size_t i = 0; i < lairs_.size() && i < cards_.size(); ++i) {
    UiMap& cell = cards_[i];
    if (!cell.root()) continue;
    const int lair = lairs_[i];
    auto* box = dynamic_cast<engine::Button*>(cell.find("Button_box"));
    auto* light = cell.find("Image_box_light");
    // Each card is first put back to no chest, no light and a still first frame. The continues
    // below rely on this: a lair that is closed, or whose chest was claimed since the last call,
    // must not keep its old light.
    if (box) box->setVisible(false);
    if (light) light->setVisible(false);
    if (cell.animation()) cell.animation()->gotoFrameAndPause(0);
    const bool open = tollgate->canEnterLair(lair);
    if (auto* icon = cell.find("Image_icon")) setGray(*icon, !open);
    if (!open || box == nullptr) continue;
    const LairChest chest = older_stages::lairChest(*tollgate, lair);
    // A claimed chest stays visible but is not bright; only a claimable one is also lit and
    // animated.
    box->setVisible(chest != LairChest::None);
    box->setBright(chest == LairChest::Claimable);
    if (chest != LairChest::Claimable) continue;
    if (light) light->setVisible(true);
    if (cell.animation()) cell.animation()->gotoFrameAndPlay(0, true);
  }
}

void TollgateLegendLayer::tapLair(int lair) {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  // Greyed cards still take taps, so a closed lair is turned away here with a message. showLayer
  // does not check this itself.
  if (!tollgate->canEnterLair(lair)) return MoveMessage::show(tollgateText("msg_lair_not_open"));
  showLayer(lair);
}

void TollgateLegendLayer::showLayer(int lair) {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  if (!tollgate->hasWinLair(lair)) {
    addChild(std::make_shared<TollgateLevelLayer>(lair));
    return;
  }
  addChild(std::make_shared<TollgateInfoLayer>(tollgate->getLastTollgateIdOfLair(lair)));
}

void TollgateLegendLayer::getLairReward(int lair) {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  switch (older_stages::lairChest(*tollgate, lair)) {
    case LairChest::None: return;
    case LairChest::Claimed: return MoveMessage::show(tollgateText("legend_tollgate_reward_has_got"));
    case LairChest::Claimable: break;
  }
  // The lair's last stage stands for the whole lair in the request. It is kept because onReward
  // needs to know which record to mark.
  claiming_ = tollgate->getLastTollgateIdOfLair(lair);
  pro_signin::CFetchLegendReward request;
  request.set_tollgate_id(claiming_);
  kitSend(game_cmd::CFetchLegendReward, request);
}

void TollgateLegendLayer::onReward(const pro_signin::SFetchLegendReward* reply) {
  // Taken and cleared before the checks, so an error leaves no claim pending and a reply that no
  // claim is waiting for is dropped.
  const int stage = claiming_;
  claiming_ = 0;
  if (reply == nullptr || stage == 0) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  RewardTip::addToShow(static_cast<int>(Define::Reward_Type::RW_PROP), Define::Special_Item_Id::diamond,
                       older_stages::kLegendChestDiamonds);
  if (DyTollgate* tollgate = kit::tollgate()) {
    // The record is marked here as soon as the claim succeeds, and before updateUI, so that the
    // redraw works on the new state.
    TollgateRecord& record = tollgate->tollgate_data[stage];
    record.id = stage;
    record.rewarded = true;
  }
  updateUI();
}

void TollgateLegendLayer::close() { UILayer::close(); }

// The scroll opens from the middle outwards while the cards stay where they are, then the
// rollers run off to the edges and the end caps slide in.
void TollgateLegendLayer::startOpening() {
  for (const char* name : {"Image_baseMap_04", "Image_baseMap_05", "Image_baseMap_06", "Image_baseMap_07"})
    if (auto* node = uimap_.find(name)) node->setVisible(false);
  for (const char* name : {"Image_roll_left", "Image_roll_right"})
    if (auto* node = uimap_.find(name)) node->setVisible(true);
  elapsed_ = 0;
  // Closes the scroll to zero width at once, so the full-width list that buildCards left is not
  // seen before the first tick.
  unrollTo(0);
  opening_ = scheduleUpdate([this](float dt) {
    elapsed_ += dt;
    // The frame that reaches kUnrollSeconds is not passed to unrollTo: with 0.49 s gone and a
    // frame of 0.03 s, p would go past the screen's edge. finishOpening sets the end state exactly
    // instead.
    if (elapsed_ < kUnrollSeconds) return unrollTo(elapsed_);
    finishOpening();
  });
}

void TollgateLegendLayer::unrollTo(float elapsed) {
  // p is half the open width. On a screen 1136 wide, 0.25 s gives p = 284: the list is 568 wide,
  // from -284 to 284, with a roller at each end.
  const float p = elapsed / kUnrollSeconds * screenWidth() / 2;
  if (engine::ScrollView* list = listOf(uimap_)) {
    list->setContentSize({2 * p, list->contentSize().height});
    list->setPositionX(-p);
    list->setInnerContainerPosition({innerX_, 0});
  }
  if (auto* left = uimap_.find("Image_roll_left")) left->setPositionX(-p);
  if (auto* right = uimap_.find("Image_roll_right")) right->setPositionX(p);
}

void TollgateLegendLayer::finishOpening() {
  // Without this the update would call finishOpening again on each following frame and start the
  // rollers anew.
  unschedule(opening_);
  opening_ = {};
  const float half = screenWidth() / 2;
  if (auto* shadow = uimap_.find("Image_baseMap_04")) shadow->setVisible(true), shadow->setPositionX(-half + 34.5f);
  if (auto* shadow = uimap_.find("Image_baseMap_05")) shadow->setVisible(true), shadow->setPositionX(half - 34.5f);
  if (engine::ScrollView* list = listOf(uimap_)) {
    list->setContentSize({2 * half, list->contentSize().height});
    list->setPositionX(-half);
    list->setInnerContainerPosition({innerX_, 0});
  }
  // Each roller runs off its edge, then its cap appears beyond the edge and slides in.
  const auto rollOff = [this](const char* rollerName, const char* capName, float rollerEnd, float capStart, float capEnd) {
    auto* roller = uimap_.find(rollerName);
    auto* cap = uimap_.find(capName);
    if (roller == nullptr || cap == nullptr) return;
    roller->runAction(engine::Sequence::create(engine::MoveTo::create(kRollerSeconds, {rollerEnd, roller->position().y}),
                                               engine::CallFunc::create([roller, cap, capStart, capEnd] {
                                                 cap->setVisible(true);
                                                 cap->setPositionX(capStart);
                                                 roller->setVisible(false);
                                                 cap->runAction(engine::MoveTo::create(kCapSeconds, {capEnd, cap->position().y}));
                                               })));
  };
  // With half at 568 the left roller runs to -740 in 0.1 s, then its cap shows at -631.5 and
  // slides to -504.5 in 0.5 s. The right side has its own distances: 701 for the roller, then 609
  // to 527 for the cap.
  rollOff("Image_roll_left", "Image_baseMap_06", -half - 172, -half - 63.5f, -half + 63.5f);
  rollOff("Image_roll_right", "Image_baseMap_07", half + 133, half + 41, half - 41);
}

}  // namespace app
