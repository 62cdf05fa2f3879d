/*
 * Shows badges in two views, one badge in detail or a page of pictures, and raises the player's
 * badge level through the server. The single counter badge_lv drives everything: each badge takes
 * kEachLevel steps of it, and rowOf finds the table row of a given step. udpateXQ works out what
 * the button can do and leaves it in state_, which isCanUpLv acts on when tapped. An accepted
 * request raises the counter, redraws, plays an effect and may move on to the next badge. Input is
 * held off during the opening slide and during that effect.
 */
#include "app/screens/Badge/BadgeScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Badge/BadgeDetailsLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_badge.pb.h"

namespace app {

namespace {
constexpr int kBackStepLevel = 13;
constexpr std::int64_t kBackStep = 218;
// Steps of the player's guide that checkGuide handles: the first leads to the second, and the
// second ends at 0.
constexpr std::int64_t kGuideDialogue = 171, kGuideButton = 172;
constexpr float kSlide = 260;
constexpr float kFirstSlide = 0.2f, kNextSlide = 0.1f;
constexpr float kEffectSeconds = 0.8f;
const engine::Color3B kActive{151, 214, 13};

// The kit helpers take an owning pointer while UiMap::find gives a bare one; null passes through
// as null.
engine::NodePtr shared(engine::Node* node) { return node ? node->shared_from_this() : nullptr; }

std::string badgeIcon(std::int64_t chapter) { return "UI/icon/huizhang/" + std::to_string(chapter) + ".png"; }

// A missing node, or one that is not an ImageView, is left untouched.
void setGrey(engine::Node* node, bool grey) {
  if (auto* image = dynamic_cast<engine::ImageView*>(node)) image->setGrey(grey);
}

std::string bonusLine(int type, long long value) {
  return kitText("public", "Allthe") + kitItem("Attr_Name", type) + ":+" + getAttrString(type, value);
}
}  // namespace

BadgeScene::BadgeScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

// Counts finished steps over all badges, not within one badge; 0 when there is no model.
int BadgeScene::badgeLv() const {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().badge_lv : 0;
}

void BadgeScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/huizhang/huizhang");
  if (ui_.root()) addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_top")) {
    top_ = PublicTopNode::create(shared(bar));
    if (top_)
      top_->onBackTouch([] {
        // The guide step is written only at exactly this player level, and before HomeScene is
        // entered, so the new scene already finds it.
        if (DyDataManager* model = kitModel(); model && model->roleData().player_info().level == kBackStepLevel)
          model->roleData().player_info().guide = kBackStep;
        kitEnterScene("HomeScene");
      });
  }
  // The page, the badge and the overview page must be set before update(), which draws from them.
  page_ = Page::Details;
  selected_ = badge::openingBadge(badgeLv());
  overviewPage_ = badge::pageOf(selected_);
  onRelease(ui_.find("Button_help"), true, [] {
    if (auto help = PopupRegistry::shared().create("DecHelpLayer", static_cast<int>(Define::Help::HZ))) addToRunningScene(help);
  });
  onRelease(ui_.find("Button_qiehuan"), true, [this] { togglePage(); });
  onRelease(ui_.find("Button_jiacheng"), true, [this] { addChild(std::make_shared<BadgeDetailsLayer>()); });
  onRelease(ui_.find("Button_left"), true, [this] { OnLeft(); });
  onRelease(ui_.find("Button_right"), true, [this] { OnRight(); });
  onRelease(ui_.find("Button_left_zl"), true, [this] { OnLeft(); });
  onRelease(ui_.find("Button_right_zl"), true, [this] { OnRight(); });
  onRelease(ui_.find("Button_up"), true, [this] { isCanUpLv(); });
  // The badge is worked out at the moment of the tap, since overviewPage_ changes later: picture 3
  // stands for badge 3 on page 1 and for badge kPerPage + 3 on page 2.
  for (int i = 1; i <= badge::kPerPage; ++i)
    onRelease(ui_.find("Image_zl_" + std::to_string(i)), true, [this, i] { selectBadge((overviewPage_ - 1) * badge::kPerPage + i); });
  for (const char* effect : {"TX_effect1", "TX_effect2"}) cell::setVisible(ui_, effect, false);
  // Prepares the reward cell once, ahead of update(); udpateXQ then only maps the same node again
  // and fills it.
  if (engine::Node* holder = ui_.find("FileNode_reward")) CellHelper::initWithNode(shared(holder));
  update();
  OnPlayInAnimation();
}

// Listens from here until onExit runs the stored undo calls. A missing reply becomes an error
// code, so it takes the refusal path and leaves the level alone.
void BadgeScene::onEnter() {
  SceneView::onEnter();
  undo_.push_back(kitOnReply(game_cmd::SBadgeUplevel, [this](const pro_badge::SBadgeUplevel* reply) {
    onLevelUpReply(reply ? reply->ret() : error_message::ERROR_REQ_ID);
  }));
}

void BadgeScene::onExit() {
  for (auto& undo : undo_)
    if (undo) undo();
  undo_.clear();
  // Leaving in the middle of a slide or an effect may keep the closing callbacks from running, so
  // both locks are given up here. Clearing effectRunning_ turns a late onEffectDone into a no-op.
  slideLock_.reset();
  effectLock_.reset();
  effectRunning_ = false;
  SceneView::onExit();
}

// The nodes slide in one after another while input is held off.
void BadgeScene::OnPlayInAnimation() {
  struct Slide {
    const char* node;
    float from;
  };
  // A negative offset starts a node to the left of its place, a positive one to the right, so
  // Node_attr comes in against the others.
  const Slide slides[] = {{"Image_bg", -kSlide}, {"Text_title", -kSlide}, {"Button_qiehuan", -kSlide},
                          {"Button_jiacheng", -kSlide}, {"Node_attr", kSlide}};
  slideLock_ = TouchLock::shared().hold();
  float delay = 0;
  engine::Node* last = nullptr;
  for (const Slide& slide : slides) {
    engine::Node* node = ui_.find(slide.node);
    // A node missing from the layout takes no time, and the next one found moves up in its place.
    if (!node) continue;
    // Read before the node is shifted, because the move has to end at the place given by the
    // layout.
    const engine::Vec2 place = node->position();
    const float seconds = last ? kNextSlide : kFirstSlide;
    node->setPosition({place.x + slide.from, place.y});
    // Each node waits for those before it. With all five present the starts are 0, 0.2, 0.3, 0.4
    // and 0.5 seconds, and the last one arrives at 0.6.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(seconds, place)));
    delay += seconds;
    last = node;
  }
  // Runs on the scene itself, so the lock is released even if none of the nodes exists. The guide
  // is checked only after that, when the nodes stand still.
  runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                       slideLock_.reset();
                                       checkGuide();
                                     })));
}

// Needed whenever page_ may have changed. The toggle button carries the name of the other page,
// the one a tap leads to.
void BadgeScene::update() {
  const bool details = page_ == Page::Details;
  cell::setVisible(ui_, "Node_xq", details);
  cell::setVisible(ui_, "Node_zl", !details);
  if (details) udpateXQ();
  else udpateZL();
  if (auto* toggle = dynamic_cast<engine::Button*>(ui_.find("Button_qiehuan")))
    toggle->setTitleText(kitText("public", details ? "Badge_overview" : "Badge_details"));
}

// Each view keeps its own position: stepping through badges doesn't move overviewPage_, and
// turning overview pages doesn't change selected_.
void BadgeScene::togglePage() {
  page_ = page_ == Page::Details ? Page::Overview : Page::Details;
  update();
}

// Draws the selected badge and recomputes state_, so it must run again after any change of
// selected_ or of the badge level.
void BadgeScene::udpateXQ() {
  DyDataManager* model = kitModel();
  if (!model) return;
  const ConfigData& config = model->config();
  const int level = badgeLv();
  const int s = selected_;
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(ui_.find("LoadingBar_jindu"))) bar->setPercent(badge::progress(s, level));
  const bool active = badge::fullyActive(s, level);
  // The row of the badge's last step supplies its picture, name and reward.
  const Row last = config.row("st_badge", badge::rowOf(s, badge::kEachLevel));
  cell::setImage(ui_, "Image_badge", badgeIcon(last.integer("chapter")));
  setGrey(ui_.find("Image_badge"), !active);
  cell::setVisible(ui_, "Image_jihuo", active);
  for (int i = 1; i <= badge::kEachLevel; ++i) {
    const Row row = config.row("st_badge", badge::rowOf(s, i));
    const std::string node = "Text_attr_" + std::to_string(i);
    cell::setText(ui_, node, bonusLine(row.whole("attr_id"), row.integer("attr_value")));
    // A step counts as reached when its own level is not above the player's badge level, so a
    // badge in progress shows both colours.
    cell::setTextColor(ui_, node, row.integer("level") <= level ? kActive : kitQualityColor(1));
  }
  cell::setText(ui_, "Text_name", last.text("chapter_name"));
  if (engine::Node* holder = ui_.find("FileNode_reward")) {
    UiMap cell = createMap(shared(holder));
    // A reward id of 0 means the badge gives a hero instead, chosen from two columns by the
    // player's isBoy flag.
    if (const std::int64_t reward = last.integer("reward"); reward != 0) {
      for (const Row& entry : config.list("st_reward", reward))
        CellHelper::setCell(cell, static_cast<int>(Define::get_Index_to_Item_Type(entry.whole("reward_type"))),
                            entry.integer("item_id"), entry.integer("number"), true);
    } else {
      const bool boy = model->roleData().player_info().isBoy;
      CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::PET), last.integer(boy ? "male_hero_id" : "female_hero_id"), "",
                          true);
    }
  }
  // The material is read from the badge's first step, and the number held in the bag goes into
  // nextLevel to decide between enough and too few.
  const Row first = config.row("st_badge", badge::rowOf(s, 1));
  const auto next = badge::nextLevel(config, s, level,
                                     model->bagData().itemNum(first.integer("material_id"), Define::Item_Type::ITEM));
  state_ = next.state;
  auto* button = dynamic_cast<engine::Widget*>(ui_.find("Button_up"));
  // When there is no next step to pay for, the cost text is emptied and the button dimmed; both
  // are set in each branch because the same nodes serve every badge.
  if (next.level) {
    cell::setText(ui_, "Text_cost",
                  kitText("public", "Badge_consumption_chip") + std::to_string(next.owned) + "/" + std::to_string(next.needed));
    if (button) button->setBright(true);
  } else {
    cell::setText(ui_, "Text_cost", "");
    if (button) button->setBright(false);
  }
  if (auto* up = dynamic_cast<engine::Button*>(button)) {
    // The title changes only for these two states; in the Full state it keeps whatever was set
    // before.
    if (state_ == badge::UpState::CanUp) up->setTitleText(kitText("public", "restore"));
    if (state_ == badge::UpState::Short) up->setTitleText(kitText("public", "gotoget"));
  }
  cell::setVisible(ui_, "TX_glow", state_ == badge::UpState::CanUp);
  // A badge that isn't open yet shows a text in place of the button, whatever state_ says.
  const bool open = badge::isOpen(s, level);
  cell::setVisible(ui_, "Button_up", open);
  cell::setVisible(ui_, "Text_notopen", !open);
}

void BadgeScene::udpateZL() {
  DyDataManager* model = kitModel();
  if (!model) return;
  const int level = badgeLv();
  for (int i = 1; i <= badge::kPerPage; ++i) {
    // Pages count from 1, so page 1 begins at badge 1 and page 2 at badge kPerPage + 1.
    const int b = (overviewPage_ - 1) * badge::kPerPage + i;
    const Row row = model->config().row("st_badge", badge::rowOf(b, badge::kEachLevel));
    const std::string node = "Image_zl_" + std::to_string(i);
    cell::setImage(ui_, node, badgeIcon(row.integer("chapter")));
    // Compared with the level of the badge's last step, so a badge that is only partly done stays
    // grey.
    setGrey(ui_.find(node), level < row.integer("level"));
    cell::setText(ui_, "Text_zl_" + std::to_string(i), row.text("chapter_name"));
  }
}

// Steps the badge or the overview page, depending on the view, and stops at 1 without wrapping
// round. Only the current view is redrawn, as page_ stays the same.
void BadgeScene::OnLeft() {
  if (page_ == Page::Details) {
    if (selected_ <= 1) return;
    --selected_;
    udpateXQ();
  } else {
    if (overviewPage_ <= 1) return;
    --overviewPage_;
    udpateZL();
  }
}

// Does nothing at the last badge or page, which onEffectDone relies on after the final badge is
// completed.
void BadgeScene::OnRight() {
  if (page_ == Page::Details) {
    if (selected_ >= badge::kBadgeMax) return;
    ++selected_;
    udpateXQ();
  } else {
    if (overviewPage_ >= badge::kPages) return;
    ++overviewPage_;
    udpateZL();
  }
}

// Numbers outside 1 to kBadgeMax are ignored, which keeps selected_ valid for the table lookups in
// udpateXQ.
void BadgeScene::selectBadge(int b) {
  if (b < 1 || b > badge::kBadgeMax) return;
  selected_ = b;
  page_ = Page::Details;
  update();
}

// Acts on the state_ of the last detail drawing: a finished badge gives a message, missing
// material leads to the tollgate scene, and only CanUp sends the request.
void BadgeScene::isCanUpLv() {
  switch (state_) {
    case badge::UpState::Full: MoveMessage::show(kitText("public", "Has_been_activated")); return;
    case badge::UpState::Short: FastGoHelper::shared().OpenScene(FastGoIds::UI_ID_TollgateScene); return;
    case badge::UpState::CanUp: sendLevelUp(); return;
  }
}

// The request names no badge, and an accepted reply always advances the shared counter by one,
// whichever badge is on view.
void BadgeScene::sendLevelUp() { kitSend(game_cmd::CBadgeUplevel, pro_badge::CBadgeUplevel(), true); }

void BadgeScene::onLevelUpReply(int ret) {
  if (ret != error_message::SUCCESS) {
    kitShowError(ret);
    return;
  }
  DyDataManager* model = kitModel();
  if (!model) return;
  // Taken by reference so that the increment reaches the player's record. The reply handler passes
  // on only the result code, so the new level is counted here, and it must be raised before
  // update() and playTips() read it.
  int& level = model->roleData().player_info().badge_lv;
  ++level;
  update();
  effectLock_ = TouchLock::shared().hold();
  effectRunning_ = true;
  kitSound("Effect_huizhangjh");
  // A level that divides evenly by kEachLevel has just finished a badge, which adds the second
  // effect.
  const bool completed = level % badge::kEachLevel == 0;
  cell::setVisible(ui_, "TX_effect2", completed);
  // The first effect times the whole sequence. If its node is missing, onEffectDone is called
  // directly, since otherwise nothing would release the lock until the scene is left.
  if (engine::Node* effect = ui_.find("TX_effect1")) {
    effect->setVisible(true);
    effect->setScale(0.6f);
    effect->runAction(engine::Sequence::create(engine::ScaleTo::create(kEffectSeconds, 1.2f),
                                               engine::CallFunc::create([this] { onEffectDone(); })));
  } else {
    onEffectDone();
  }
  kitShowPowerGain();
  playTips();
}

// The flag lets only the first call after a level-up do the work, so the view moves on at most
// once for each level gained.
void BadgeScene::onEffectDone() {
  if (!effectRunning_) return;
  effectRunning_ = false;
  for (const char* effect : {"TX_effect1", "TX_effect2"}) {
    if (engine::Node* node = ui_.find(effect)) {
      node->stopAllActions();
      node->setVisible(false);
    }
  }
  // The move to the next badge waits until here so the finished one stays in view during the
  // effect; in the overview nothing moves.
  if (badgeLv() % badge::kEachLevel == 0 && page_ == Page::Details) OnRight();
  effectLock_.reset();
}

// Looks up the reward for the level already raised in onLevelUpReply; a level without one shows no
// alert.
void BadgeScene::playTips() {
  DyDataManager* model = kitModel();
  if (!model) return;
  const auto rewards = badge::levelReward(model->config(), badgeLv(), model->roleData().player_info().isBoy);
  if (!rewards.empty()) RewardAlert::show(rewards);
}

// At 171 the dialogue opens, and its callback sets 172 and calls this method again, which then
// points at the upgrade button. That callback sets the step to 0 and sends the request itself
// without looking at state_. Any other step does nothing.
void BadgeScene::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  auto& guide = model->roleData().player_info().guide;
  if (guide == kGuideDialogue) {
    NewGuildeLayer::showDialogue(
        [this] {
          if (DyDataManager* m = kitModel()) m->roleData().player_info().guide = kGuideButton;
          checkGuide();
        },
        kGuideDialogue);
  } else if (guide == kGuideButton) {
    NewGuildeLayer::show(ui_.find("Button_up"), [this] {
      if (DyDataManager* m = kitModel()) m->roleData().player_info().guide = 0;
      sendLevelUp();
    });
  }
}

}  // namespace app
