/*
 * Runs the summoning screen from touch to reveal. Three card nodes of one layout are placed by
 * SummonCarousel; a card announces its draw through bttonEventData, and the server's reply becomes
 * rewards in the shared DyCall record, an animation on that card, a white flash and the reveal
 * layer. DyCall also carries the end of the time-limited window, which comes from the call
 * controller's message and is cleared by a timer. Event and reply listeners live from onEnter to
 * onExit, while the cards, the touch layer and the midnight timer are set up at creation.
 */
#include "app/screens/Call/CallScene.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/ServerTime.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/HomeServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/Call/EarnLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include "player.pb.h"
#include "pro_lottery.pb.h"

namespace app {

namespace {
constexpr const char* kMainMusic = "sound/UI/UI_main.mp3";
constexpr const char* kCallMusic = "sound/UI/UI_zhaohuan.mp3";
constexpr const char* kFlashImage = "UI/CallUI/Call_baseMap_05.png";
constexpr float kMusicFade = 2.0f;
constexpr float kGuideDelay = 0.5f;
constexpr int kGuideDraw = 17;
constexpr int kGuideBack = 18;

// Does nothing while no client runs, so creating or leaving the screen doesn't need the sound
// service then.
void changeMusic(const char* path) {
  if (QelInit::isRunning()) global::QelSound().delayChangeMusic(path, kMusicFade);
}

// Points into the role record itself, so checkGuide can both read the step and advance it; null
// without a model.
double* guideStep() {
  auto* model = kitModel();
  return model ? &model->roleData().player_info().guide : nullptr;
}

}  // namespace

CallScene::CallScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void CallScene::onCreate() { initUI(); }

void CallScene::initUI() {
  // The guard is kept for kStartLock, one second, which outlasts the 0.3 s slide that
  // showStartingCard begins; onExit drops it if the screen closes sooner.
  startLock_ = TouchLock::shared().hold();
  scheduleOnce([this](float) { startLock_.reset(); }, kStartLock);
  uimap_ = UiBuilder::shared().createSceneNode("CallUIall/CallUIView");
  // The timer above is already set, so this early return still gives the lock back.
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* background = uimap_.find("Image_background")) background->setLocalZOrder(-2);
  if (auto* bar = uimap_.find("ProjectNode_coinDiamondPower")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_)
      top_->onBackTouch([this] {
        changeMusic(kMainMusic);
        this->app().enterScene("HomeScene");
      });
  }
  // card(i) reads index i - 1, so this order makes the limited card 1, the magic card 2 and the
  // material card 3. The carousel's card numbers have to agree with it.
  callNode_ = {uimap_.find("ProjectNode_limitCall"), uimap_.find("ProjectNode_magicCall"), uimap_.find("ProjectNode_materialCall")};
  setUpTouches();

  DyCall& call = DyCall::shared();
  // Zeroing the shared end time lets applyLimitWindow below see a change if a window is open. A
  // value left from an earlier visit could equal the server's, and updateUI would then be skipped.
  call.limit_duration = 0;
  if (call.limit_active_data.empty() && callTables()) call.limit_active_data = limitDrawRows(*callTables());
  if (auto* node = card(SummonCarousel::kMagic)) magic_.initUi(*node, *this);
  if (auto* node = card(SummonCarousel::kMaterial)) material_.initUi(*node, *this);
  // A row with config_id 0 counts as not found, and the limited card then starts without one.
  std::optional<LimitDrawRow> first;
  if (callTables())
    if (auto row = limitDrawRow(*callTables(), 1); row.config_id != 0) first = row;
  if (auto* node = card(SummonCarousel::kLimit)) limit_.initUi(*node, *this, first);
  applyLimitWindow();
  scheduleMidnight();
  showStartingCard(MAGIC);
  changeMusic(kCallMusic);
}

void CallScene::onEnter() {
  SceneView::onEnter();
  // The registrations return their stop functions, which onExit runs, so a listener added to this
  // list needs no cleanup of its own.
  stops_.push_back(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  stops_.push_back(kitOnEvent(QelEvent::updateBag, this, [this] { updateMaterialData(); }));
  stops_.push_back(kitOnEvent(QelEvent::CallShare, this, [this] { CallShare(); }));
  stops_.push_back(kitOnEvent(QelEvent::LotteryDataChange, this, [this] { applyLimitWindow(); }));
  stops_.push_back(kitOnReply(game_cmd::SLottery, [this](const pro_lottery::SLottery* reply) {
    if (reply) onLottery(*reply);
  }));
  stops_.push_back(kitOnReply(game_cmd::SLimitLottery, [this](const pro_lottery::SLimitLottery* reply) {
    if (reply) onLimitLottery(*reply);
  }));
}

void CallScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  // If the screen leaves within this half second, unscheduleAll in onExit cancels the check.
  scheduleOnce([this](float) { checkGuide(); }, kGuideDelay);
}

void CallScene::onExit() {
  // Listeners stop first, so that no event or reply is handled here once the cards have been
  // cleared.
  for (auto& stop : stops_)
    if (stop) stop();
  stops_.clear();
  touch_.reset();
  magic_.clearMagic();
  limit_.clearLimit();
  material_.clearMaterial();
  // Locks still held by a running animation or the start come back with the screen.
  startLock_.reset();
  drawLock_.reset();
  // Also cancels a flash still pending from playKP, besides the midnight and window timers.
  unscheduleAll();
  SceneView::onExit();
}

// The screen's starting indices aren't the carousel's card numbers, so they are mapped here. An
// index that is neither MATERIAL nor LIMILT brings the magic card to the front.
void CallScene::showStartingCard(int index) {
  const int card = index == MATERIAL ? SummonCarousel::kMaterial
                   : index == LIMILT ? SummonCarousel::kLimit
                                     : SummonCarousel::kMagic;
  carousel_.turnToFront(card);
  updatePositionWithAnimation();
}

// Numbers outside 1 to 3 are ignored, which keeps the array index in range. The box is held as a
// plain pointer, so it must stay valid for as long as touches are handled.
void CallScene::registerTouchBox(int card, engine::Node* box) {
  if (card >= 1 && card <= 3) touchBox_[static_cast<std::size_t>(card - 1)] = box;
}

// Goes through world space because the anchor may sit several nodes below the card. Its position
// is given in its parent's space, so the parent does the first conversion, and an anchor without a
// parent yields the origin.
engine::Vec2 CallScene::placeOnCard(const engine::Node& card, const engine::Node* anchor) {
  if (!anchor || !anchor->parent()) return {};
  return card.convertToNodeSpace(anchor->parent()->convertToWorldSpace(anchor->position()));
}

std::int64_t CallScene::serverNow() const { return callServerTime() ? callServerTime()->getTime() : 0; }

int CallScene::weekday() const { return callServerTime() ? callServerTime()->dayOfToday() : 1; }

void CallScene::askDiamonds() {
  kitSound("Effect_tips");
  if (uiKit().payShowCheck) uiKit().payShowCheck();
}

// Builds the magic card anew when the day turns and then schedules itself again. The delay is the
// getCurrMorning value less the current server second; unscheduling first keeps a single timer
// under midnight_.
void CallScene::scheduleMidnight() {
  const std::int64_t now = serverNow();
  unschedule(midnight_);
  midnight_ = scheduleOnce(
      [this](float) {
        if (auto* node = card(SummonCarousel::kMagic)) magic_.initUi(*node, *this);
        scheduleMidnight();
      },
      static_cast<float>(DyCall::getCurrMorning(now) - now));
}

// --- the carousel ---------------------------------------------------------------------------

void CallScene::setUpTouches() {
  auto layer = std::make_shared<engine::Node>();
  layer->setName("Layer_carouselTouch");
  layer->setContentSize(engine::Director::instance().visibleSize());
  addChild(layer, 10);
  touchLayer_ = layer;
  engine::TouchHandlers handlers;
  handlers.began = [this](const engine::Touch& t, engine::EventControl&) { return touchBegan(t); };
  handlers.moved = [this](const engine::Touch& t, engine::EventControl&) { touchMoved(t); };
  handlers.ended = [this](const engine::Touch& t, engine::EventControl&) { touchEnded(t); };
  // The layer lies above the cards at order 10, so it must not swallow touches or the cards'
  // buttons would no longer get them.
  handlers.swallow = false;
  touch_ = engine::eventDispatcher().addTouch(*layer, std::move(handlers));
}

// Finds the touched card, testing in the space of the box's parent because that is where a
// bounding box is expressed. The loop doesn't stop at a hit, so of overlapping boxes the highest
// card number wins. Returning false on a miss keeps the rest of the gesture away from the
// carousel.
bool CallScene::touchBegan(const engine::Touch& touch) {
  touchedCard_ = 0;
  for (int i = 1; i <= 3; ++i) {
    engine::Node* box = touchBox_[static_cast<std::size_t>(i - 1)];
    if (!box || !box->parent()) continue;
    if (box->boundingBox().contains(box->parent()->convertToNodeSpace(touch.location))) touchedCard_ = i;
  }
  if (touchedCard_ == 0) return false;
  // The x at touch-down later tells touchEnded whether the card was standing at the side.
  touchedCardX_ = card(touchedCard_) ? card(touchedCard_)->position().x : 0;
  return true;
}

// Passes on the step since the previous move event, while touchEnded measures the whole way from
// the start.
void CallScene::touchMoved(const engine::Touch& touch) {
  carousel_.drag(touch.location.x - touch.previousLocation.x);
  updatePosition();
}

void CallScene::touchEnded(const engine::Touch& touch) {
  const float d = touch.location.x - touch.startLocation.x;
  // This test is wider than the one below: a release within kTapDistance either way still counts
  // as a click for DyCall, even though any movement other than 0 also goes to rectify.
  DyCall::shared().isclick = d >= -SummonCarousel::kTapDistance && d <= SummonCarousel::kTapDistance;
  // With no horizontal movement, a card beyond kSnapThreshold on either side turns to the front
  // and one in the middle stays where it is.
  if (d == 0) {
    if (touchedCardX_ > SummonCarousel::kSnapThreshold || touchedCardX_ < -SummonCarousel::kSnapThreshold) {
      carousel_.turnToFront(touchedCard_);
      updatePositionWithAnimation();
    }
    return;
  }
  carousel_.rectify(d);
  updatePositionWithAnimation();
}

void CallScene::updatePosition() {
  for (int i = 1; i <= 3; ++i) {
    engine::Node* node = card(i);
    if (!node) continue;
    const auto place = carousel_.dragPlacement(i);
    node->setPosition({place.x, place.y});
    node->setScale(place.scale);
    node->setLocalZOrder(place.z);
  }
}

void CallScene::updatePositionWithAnimation() {
  for (int i = 1; i <= 3; ++i) {
    engine::Node* node = card(i);
    if (!node) continue;
    // An earlier slide left running would pull the node against the new one.
    node->stopAllActions();
    const auto place = carousel_.restPlacement(i);
    node->runAction(engine::Spawn::create(engine::MoveTo::create(kSnapSeconds, {place.x, place.y}),
                                          engine::ScaleTo::create(kSnapSeconds, place.scale)));
    node->setLocalZOrder(place.z);
    UiMap map = createMap(node->shared_from_this());
    // A rest place with z 1 marks the front card, which shows its light frame and hides its cover;
    // other cards get the reverse.
    const bool lit = place.z == 1;
    if (auto* light = map.find("Image_frame_light")) light->setVisible(lit);
    if (auto* cover = map.find("Image_blackCover")) {
      cover->setVisible(!lit);
      cover->setLocalZOrder(1);
      // The cover keeps an unlit card's controls from being pressed.
      if (auto* widget = dynamic_cast<engine::Widget*>(cover)) {
        widget->setTouchEnabled(!lit);
        widget->setSwallowTouches(true);
      }
    }
  }
}

// --- draws ----------------------------------------------------------------------------------

void CallScene::bttonEventData(int num, CallType type, engine::Node* cardNode, std::string txName, engine::Vec2 arm) {
  // The values kept here are read when the reply arrives: onLottery branches on callType and
  // playKP uses animation_. A later call before that reply would replace them.
  DyCall& call = DyCall::shared();
  call.markNum = num;
  call.callType = std::move(type);
  animation_ = {cardNode, std::move(txName), arm};
}

void CallScene::onLottery(const pro_lottery::SLottery& reply) {
  // The capsule machines' replies carry their draw row and are none of this screen's.
  if (reply.has_lottery_config_id() && reply.lottery_config_id() != 0) return;
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  DyCall& call = DyCall::shared();
  std::vector<RewardInfo> rewards;
  for (const auto& r : reply.rewards()) rewards.push_back(RewardInfo::fromProto(r));
  // A successful reply without rewards skips the animation but still reaches the bookkeeping
  // below.
  if (reply.rewards_size() > 0) lotterMessage(rewards);
  const std::string* type = std::get_if<std::string>(&call.callType);
  if (!type) return;
  auto& home = HomeServices::current();
  if (*type == "DIAMOND_FREE") {
    // The free draw's time is stamped from the server clock and the lottery data is requested
    // again; the card's refresh follows at once, without waiting for that answer.
    call.last_time = serverNow();
    kitSend(game_cmd::CLotteryData, pro_lottery::CLotteryData(), true);
    magic_.updateCallTime();
  } else if (*type == "DIAMOND_ONCE" || *type == "DIAMOND_TEN") {
    const bool ten = *type == "DIAMOND_TEN";
    // Row 1 of the summon table prices the single draw and row 2 the ten; without tables the
    // purchase is reported at 0.
    const double price = callTables() ? static_cast<double>(summonDrawRow(*callTables(), ten ? 2 : 1).prop_number[0]) : 0;
    if (home.onPurchase) home.onPurchase(ten ? "lottery_ten" : "lottery_one", 1, price);
  }
}

// Unlike onLottery, this goes on to the animation even if the reply holds no rewards, and has no
// bookkeeping by draw type.
void CallScene::onLimitLottery(const pro_lottery::SLimitLottery& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  std::vector<RewardInfo> rewards;
  for (const auto& r : reply.rewards()) rewards.push_back(RewardInfo::fromProto(r));
  lotterMessage(rewards);
}

void CallScene::lotterMessage(const std::vector<RewardInfo>& rewards) {
  DyCall& call = DyCall::shared();
  // The last draw's contents are cleared before the new rewards go in, and a reveal still open is
  // removed so that two layers don't share kRevealName.
  call.reset();
  for (const auto& reward : rewards) call.addRewards(reward);
  if (auto open = childByName(kRevealName)) open->removeFromParent();
  playKP();
}

// The lock taken here lasts until the flash has faded: 2.5 s of waiting, 0.6 s in and 0.1 s out.
// The flash is timed by the scene and not by the armature, so a missing model or an unset card
// node still leads to the reveal.
void CallScene::playKP() {
  drawLock_ = TouchLock::shared().hold();
  if (animation_.cardNode) {
    if (auto armature = callModels().loadHeroSkills("TX_kapai_zh")) {
      armature->setPosition(animation_.position);
      animation_.cardNode->addChild(armature, 2);
      auto& player = armature->animation();
      // An armature that lacks the named movement plays its first one instead.
      if (!player.play(animation_.txName, 0)) player.playWithIndex(0, 0);
      kitUISound("UI_chouka");
      player.setSpeedScale(kAnimationSpeed);
      // The listener is held by the armature's own animation, so a strong pointer in it would keep
      // the armature alive.
      std::weak_ptr<engine::ArmatureNode> weak = armature;
      player.setMovementListener([weak](engine::MovementEventType kind, const std::string&) {
        if (kind != engine::MovementEventType::Complete) return;
        if (auto node = weak.lock()) node->removeFromParent();
      });
    }
  }
  scheduleOnce([this](float) { whiteImage(); }, kAnimationToFlash);
}

void CallScene::whiteImage() {
  auto flash = std::make_shared<engine::ImageView>(kFlashImage);
  flash->setName("Image_flash");
  const auto size = engine::Director::instance().visibleSize();
  flash->setContentSize(size);
  flash->setPosition({size.width / 2, size.height / 2});
  flash->setOpacity(0);
  addChild(flash, 50);
  // Weak for the same reason as in playKP: the action belongs to the node it removes.
  std::weak_ptr<engine::ImageView> weak = flash;
  flash->runAction(engine::Sequence::create(engine::FadeIn::create(kFlashIn), engine::FadeOut::create(kFlashOut),
                                            engine::CallFunc::create([this, weak] {
                                              if (auto node = weak.lock()) node->removeFromParent();
                                              // Touches come back before the reveal is added, so
                                              // that it can be used from the start.
                                              drawLock_.reset();
                                              auto reveal = std::make_shared<EarnLayer>();
                                              reveal->setName(kRevealName);
                                              addChild(reveal, 60);
                                            })));
}

void CallScene::updateMaterialData() {
  material_.imageToucEvent();
  limit_.imageToucEvent();
}

// Drops the old closing timer, sets a new one if the window ends in the future, and builds the
// limited card. The card takes the first entry of chooseData, or the first active row when nothing
// is chosen.
void CallScene::updateUI() {
  DyCall& call = DyCall::shared();
  const std::int64_t now = serverNow();
  unschedule(windowClose_);
  windowClose_ = {};
  std::optional<LimitDrawRow> first;
  if (!call.limit_active_data.empty()) first = call.limit_active_data.front();
  if (call.limit_duration > now) {
    // With an end of 1000 and a server time of 940 this fires after 60 s, sets the end to 0 and
    // builds the card again on the first active row instead of the chosen one.
    windowClose_ = scheduleOnce(
        [this, first](float) {
          DyCall::shared().limit_duration = 0;
          if (auto* node = card(SummonCarousel::kLimit)) limit_.initUi(*node, *this, first);
        },
        static_cast<float>(call.limit_duration - now));
  }
  std::optional<LimitDrawRow> chosen = first;
  if (!call.chooseData.empty()) chosen = call.chooseData.front();
  if (auto* node = card(SummonCarousel::kLimit)) limit_.initUi(*node, *this, chosen);
}

// The time-limited summon's end comes with the server's lottery state; one already over, or
// none, keeps the window closed.
void CallScene::applyLimitWindow() {
  const CallCtrl* ctrl = callCtrl();
  const std::int64_t end = ctrl && ctrl->msg ? ctrl->msg->limit_call_end() : 0;
  // At server time 500 an end of 480 becomes 0, while an end of 800 stays 800.
  const std::int64_t window = end > serverNow() ? end : 0;
  DyCall& call = DyCall::shared();
  // LotteryDataChange may arrive with the same window; returning here spares the card a rebuild
  // and leaves its timer running.
  if (window == call.limit_duration) return;
  call.limit_duration = window;
  updateUI();
}

void CallScene::CallShare() { MoveMessage::show(kitText("callui", "send_to_world_chat")); }

// --- tutorial -------------------------------------------------------------------------------

void CallScene::checkGuide() {
  double* guide = guideStep();
  if (!guide || !uiKit().showGuide) return;
  DyCall& call = DyCall::shared();
  // Pressing the button doesn't raise the local step, so guideDrawMade is what keeps the pointer
  // from returning to it while the step still reads 17.
  if (*guide == kGuideDraw && !call.guideDrawMade) {
    engine::Node* button = magic_.uimap().find("Button_callOne");
    if (!button) return;
    uiKit().showGuide(*button, kGuideDraw, [this] {
      DyCall::shared().guideDrawMade = true;
      magic_.callEvent(MagicNode::ONCE, *this);
      pro_player::CGuideCount count;
      count.set_guide(kGuideDraw);
      kitSend(game_cmd::CGuideCount, count, false);
    });
  } else if (*guide == kGuideBack) {
    engine::Node* back = top_ ? uimap_.find("Button_back") : nullptr;
    if (!back) return;
    uiKit().showGuide(*back, kGuideBack, [this] {
      // The step is looked up again because the model may have changed between showing the pointer
      // and the press.
      if (double* step = guideStep()) *step = kGuideBack + 1;
      changeMusic(kMainMusic);
      this->app().enterScene("HomeScene");
    });
  }
}

}  // namespace app
