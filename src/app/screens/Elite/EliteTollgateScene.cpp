/*
 * Runs the elite chapter carousel, the middle chapter's star chest and the replies to both kinds
 * of chest claim. onCreate sets the carousel up, and the carousel calls back into getCellChapte
 * for cards, openChapter and updataBox. Carousel positions are indexes while the records are keyed
 * by chapter id, so middleChapter converts between them. A star chest is marked claimed locally on
 * the tap, requested once its effect ends, and unmarked if the reply is a refusal. Reply handlers
 * live from onEnter to onExit; they also serve the stage chests that EliteTollgateLayer asks for.
 */
#include "app/screens/Elite/EliteTollgateScene.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/Elite/EliteRules.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Elite/EliteTollgateLayer.h"
#include "app/screens/kit/CampaignState.h"
#include "app/screens/kit/ChestEffect.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardBOX.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

using campaign::records;
using campaign::role;

constexpr int kGuideCard = 195;
constexpr int kStarChest = 1;       // an elite chapter has one star chest
constexpr int kPreviewPosition = 3;  // the preview's title and progress of a chapter chest
constexpr int kEliteType = 2;
constexpr int kHiddenType = 3;

// Without a data model there is no player level to judge by, so one chapter is assumed.
int maxChapters() {
  DyDataManager* model = kitModel();
  return model != nullptr ? StrengthenRules(model->config(), kitPlayerLevel()).MaxChapterE() : 1;
}

// Tells only that the chest position is not yet in the chapter's claimed list. Callers must
// compare the stars themselves, as updataBox and tapChest do.
bool starChestClaimable(int chapter) {
  const auto claimed = records().getChapterRewardDataIndex(chapter);
  return std::find(claimed.begin(), claimed.end(), kStarChest) == claimed.end();
}

// Stage 0 stands for no stage and is answered without a table lookup.
bool isEliteStage(int stage) {
  const auto type = stage != 0 ? kitRow("st_tollgate", stage).integer("tollgate_type") : 0;
  return type == kEliteType || type == kHiddenType;
}

// A node the layout does not have is skipped, whereas UiMap::at is used where the node is
// required.
void setShown(UiMap& ui, const std::string& name, bool shown) {
  if (engine::Node* node = ui.find(name)) node->setVisible(shown);
}

}  // namespace

EliteTollgateScene::EliteTollgateScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

int EliteTollgateScene::middleChapter() const { return DyTollgate::IndexToChapterEliteID(carousel_.currentIndex()); }

void EliteTollgateScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("Copy_of__elite/Elite_main");
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_2")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("OtherPKScene"); });
  }
  onRelease(ui_.find("Button_help"), true, [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::E_FB)); });
  const elite::CarouselStart start = elite::carouselStart(records(), *BattleServices::current().config, maxChapters());
  carousel_.attach(ui_.at("Panel_land"), {[this](int i) { return getCellChapte(i); }, [this] { openChapter(); }, [this] { updataBox(); }});
  // The range has to be set before build, since getCellChapte reads usableMax and maxIndex from
  // the carousel to choose each card's look.
  carousel_.setRange(start.current, start.usable, maxChapters());
  carousel_.build();
  // The day's elite fights: the VIP allowance less the fights already won today; set once.
  const std::int64_t total = role() != nullptr ? role()->getCurVipFunctionValue(Define::VIP_OpenFunctionType::DekaronElite) : 0;
  // Clamped at zero: with an allowance of 5 and 6 recorded fights the text ends in 0/5, not -1/5.
  const std::int64_t left = std::max<std::int64_t>(0, total - records().elite_tollgate_times);
  ui_.at<engine::Text>("Text_shengyu_num")
      .setString(kitText("tollgate", "hide_tollgate_times_limitEX") + std::to_string(left) + "/" + std::to_string(total));
  ui_.at("Node_chest").setVisible(false);
  ui_.at<engine::Button>("Button_chest").addClickEventListener([this](engine::Widget&) { tapChest(); });
  carousel_.listen(std::nullopt, false);
  updataBox();
}

engine::NodePtr EliteTollgateScene::getCellChapte(int index) {
  const elite::CardLook look = elite::cardLook(records(), index, carousel_.usableMax(), carousel_.maxIndex());
  // An empty slot gets a bare node rather than null, so the carousel still receives a card to
  // place.
  if (look.empty) return std::make_shared<engine::Node>();
  UiMap card = UiBuilder::shared().createCellNode("Copy_of__elite/Node_xuanze");
  if (!card.root()) return std::make_shared<engine::Node>();
  const int chapter = DyTollgate::IndexToChapterEliteID(index);
  card.at<engine::Text>("Text_num_1_N").setString(fillText("%d/%d", {look.stars, look.need}));
  setShown(card, "Text_num_1_N", look.counting);
  setShown(card, "Image_star", look.counting);
  setShown(card, "Image_perfect", look.perfect);
  setShown(card, "Text_weikaiqi_N", look.locked);
  setShown(card, "Image_hui", look.locked);
  setShown(card, "Image_promt", look.redMark);
  setShown(card, "Image_gongda_2", look.hiddenBadge);
  card.at<engine::ImageView>("Image_chapter").setImage(global::IconPath().getChapterLandIcon(chapter));
  card.at<engine::Text>("Text_chapter_num_N").setString(kitRow("st_chapter", chapter).text("chapter_num"));
  card.root()->setName("Node_elite_chapter_" + std::to_string(index));
  return card.root();
}

void EliteTollgateScene::openChapter() { EliteTollgateLayer::show(middleChapter()); }

// Puts the chest in one of three states. With 10 of 12 stars it is bright and touchable, and a tap
// shows the preview. With 12 of 12 and no claim yet, the glowing Node_chest is shown too and a tap
// claims. Once claimed, the button is dimmed and no longer takes touches.
void EliteTollgateScene::updataBox() {
  const int chapter = middleChapter();
  const int stars = records().getChapterStarNum(chapter);
  const int need = records().getEliteChapterMaxStar(chapter);
  ui_.at<engine::Text>("Text_num").setString(std::to_string(stars) + "/" + std::to_string(need));
  auto& chest = ui_.at<engine::Button>("Button_chest");
  chest.setVisible(true);
  const bool reached = stars >= need;
  const bool claimable = starChestClaimable(chapter);
  ui_.at("Node_chest").setVisible(reached && claimable);
  if (reached && claimable) ChestEffect::glow(ui_.at("Node_chest"));
  chest.setTouchEnabled(!reached || claimable);
  chest.setBright(!reached || claimable);
}

// Refreshes just the red mark on the middle card, slot 1 of the three, after a reward has arrived;
// the card itself is not rebuilt.
void EliteTollgateScene::updateTreasurebox() {
  const engine::NodePtr& middle = carousel_.card(1);
  if (!middle) return;
  const elite::CardLook look = elite::cardLook(records(), carousel_.currentIndex(), carousel_.usableMax(), carousel_.maxIndex());
  if (engine::Node* mark = findBelow(*middle, "Image_promt")) mark->setVisible(look.redMark);
}

void EliteTollgateScene::tapChest() {
  const int chapter = middleChapter();
  const int stars = records().getChapterStarNum(chapter);
  const int need = records().getEliteChapterMaxStar(chapter);
  // Too few stars, or a chest already claimed, leads to the reward preview and changes nothing in
  // the records.
  if (stars < need || !starChestClaimable(chapter)) return OpenBoxDes(stars, kStarChest, need);
  TouchLock::shared().disableTouch();
  // Tells onExit that the input lock is still held; onChestOpened clears it when the effect ends
  // normally.
  chestOpening_ = true;
  ui_.at("Button_chest").setVisible(false);
  // Marked claimed before the server answers. The chapter is kept in claimingChapter_ because the
  // carousel may show another one by the time a refusal has to be undone.
  records().setChapterRewardDataIndex(chapter, kStarChest);
  claimingChapter_ = chapter;
  ChestEffect::open(ui_.find("Node_chest"), "chest_4", *this, [this, chapter] { onChestOpened(chapter); });
}

// Releases the input first, then sends the claim for the chapter captured at the tap, not for
// whichever chapter is in the middle now.
void EliteTollgateScene::onChestOpened(int chapter) {
  TouchLock::shared().enableTouch();
  chestOpening_ = false;
  ui_.at("Node_chest").setVisible(false);
  pro_tollgate::CGetChapterReward request;
  request.set_chapter_id(chapter);
  request.set_pos(kStarChest);
  kitSend(game_cmd::CGetChapterReward, request);
}

void EliteTollgateScene::OpenBoxDes(int star, int pos, int needStar) {
  DyDataManager* model = kitModel();
  if (model == nullptr) return;
  // The reward column is named after the chest position, so position 1 reads chapter_reward1 of
  // the middle chapter.
  const auto list = kitRow("st_chapter", middleChapter()).integer("chapter_reward" + std::to_string(pos));
  RewardBOX::show(rewardsFromTableRows(model->config().list("st_reward", list)), star, kPreviewPosition, needStar);
}

void EliteTollgateScene::onEnter() {
  SceneView::onEnter();
  // Each registration returns its own undo function, which onExit runs. A null reply is treated as
  // a failed one.
  undo_.push_back(kitOnReply(game_cmd::SGetChapterReward, [this](const pro_tollgate::SGetChapterReward* reply) {
    const int ret = reply != nullptr ? reply->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) {
      // A refused claim leaves the chest claimable.
      auto& claimed = records().chapter_data[claimingChapter_].rewarded_idx;
      // Takes back the mark tapChest set; updataBox then shows the chest as claimable again,
      // provided that chapter is still in the middle.
      claimed.erase(std::remove(claimed.begin(), claimed.end(), kStarChest), claimed.end());
      updataBox();
      return kitShowError(ret);
    }
    RewardAlert::show(rewardsFromProto(reply->rewards()));
    updateTreasurebox();
  }));
  undo_.push_back(kitOnReply(game_cmd::SGetTollgateExtraReward, [this](const pro_tollgate::SGetTollgateExtraReward* reply) {
    const int ret = reply != nullptr ? reply->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) {
      // A refused claim leaves the stage chest claimable.
      if (const int stage = EliteTollgateLayer::claimedStageChest(); stage != 0) records().tollgate_data[stage].extra_reward = 1;
      return kitShowError(ret);
    }
    RewardAlert::showCallback(rewardsFromProto(reply->rewards()), {});
    updateTreasurebox();
  }));
  checkGuide();
}

void EliteTollgateScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  // Back from an elite or hidden battle: the popup of that stage's chapter opens again.
  DyTollgate& tollgate = records();
  if (isEliteStage(tollgate.current_tollgate_id)) {
    // Cleared before the popup opens, so a later entry to the scene does not open it again unless
    // another elite stage has been chosen.
    tollgate.current_tollgate_id = 0;
    openChapter();
  }
  // A first kill watched from an elite dialog ends here: the chapter map must not reopen it.
  if (isEliteStage(tollgate.look_tollgate_id)) tollgate.look_tollgate_id = 0;
  tipsLeveUpLayer::show();
}

void EliteTollgateScene::onExit() {
  // The handlers are removed and the list emptied, because onEnter registers them anew each time;
  // leftovers would be undone twice.
  for (auto& undo : undo_) undo();
  undo_.clear();
  carousel_.stopListening();
  // Leaving during the chest's opening gives the input back.
  if (chestOpening_) TouchLock::shared().enableTouch();
  chestOpening_ = false;
  SceneView::onExit();
}

void EliteTollgateScene::checkGuide() {
  RoleData* player = role();
  if (player == nullptr || player->player_info().guide != kGuideCard || !carousel_.card(1)) return;
  NewGuildeLayer::show(carousel_.card(1).get(), [this] {
    // Advances the guide from 195 to 196 before the popup is built. That is the step
    // EliteTollgateLayer checks while making its first row, so the tutorial carries on there.
    if (RoleData* p = role()) p->player_info().guide = kGuideCard + 1;
    openChapter();
  });
}

}  // namespace app
