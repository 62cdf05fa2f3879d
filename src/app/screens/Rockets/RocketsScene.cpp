/*
 * Runs the raider screen: asks the server for the current raider, draws it, counts its time down
 * and starts attacks on it. Data replies go through `onData`, which replaces the scene's state
 * before `refresh` redraws from it; the one-second `tick` and `attack` work on the same `raider_`.
 * Which view is open, and whether to offer sharing after an attack, is kept in the `DyTollgate`
 * record outside the scene. The buttons do nothing until the first data reply sets `ready_`.
 * Listeners are added on entering and removed on leaving.
 */
#include "app/screens/Rockets/RocketsScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/QELutil/OpenChecks.h"
#include "app/records/Rockets/RocketsRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Rockets/RocketsRankLayer.h"
#include "app/screens/Rockets/RocketsRewardLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/ui/LoadingBar.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_red_point.pb.h"
#include "pro_strike.pb.h"

#include <utility>

namespace app {

namespace {

namespace rules = rockets_rules;
constexpr int kCourageShop = 5;
constexpr std::int64_t kCourageItem = 13;

DyTollgate* tollgate() { return BattleServices::current().tollgate; }

// Without a model the count is 0, which is below the cost of a normal attack.
std::int64_t tickets() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().guard_times : 0;
}

// Without a record the view counts as the player's own.
bool ownView() {
  const DyTollgate* record = tollgate();
  return record == nullptr || record->isMyStrike;
}

RocketsScene::Raider raiderOf(const pro_strike::StrikeData& strike) {
  return {strike.strike_id(), strike.config_id(), strike.cur_hp(), strike.total_hp(), strike.run_time(), strike.own_player_name(),
          strike.is_shared()};
}

}  // namespace

RocketsScene::RocketsScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
RocketsScene::~RocketsScene() = default;

void RocketsScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("raider_rocket/raider_rockets");
  if (!ui_.root()) return;
  addChild(ui_.root());
  // Each new scene starts on the player's own raider, whatever view the record was left on.
  if (DyTollgate* record = tollgate()) record->isMyStrike = true;
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_)
      top_->onBackTouch([this] {
        // Going back waits for the first reply like the other buttons, and puts the record on the
        // own view again.
        if (!ready_) return;
        if (DyTollgate* record = tollgate()) record->isMyStrike = true;
        this->app().enterScene("OtherPKScene");
      });
  }
  for (const char* name : {"Node_no_raider", "Text_no_raider_rockets", "Image_hongdian_9", "Image_hongdian_gaoshi"})
    cell::setVisible(ui_, name, false);
  // Every button waits for the first raider reply.
  auto when = [this](const char* name, std::function<void()> action) {
    // `ready_` is tested when the button is released, not when the handler is attached, so one
    // registration serves before and after the first reply.
    onRelease(ui_.find(name), true, [this, action = std::move(action)] {
      if (ready_) action();
    });
  };
  when("Button_store_courage", [] {
    FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_KZRLayer, kCourageShop);
  });
  when("Button_rank", [] { RocketsRankLayer::show(); });
  when("Button_help", [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::KZR)); });
  when("Button_gaoshi", [this] { toggleView(); });
  when("Button_clean", [] {
    if (DyDataManager* model = kitModel()) model->bagData().AddQSJ();
  });
  when("Button_reward", [this] {
    // The popup receives the very vector this scene uses, so its claims show up here, while the
    // points are passed as a plain number.
    if (rewardClass_) RocketsRewardLayer::show(claimed_, *rewardClass_, points_);
  });
  when("Button_buzhen", [] { FormationLayer::open(); });
  when("Button_gain", [this] { this->app().enterScene("TollgateScene"); });
  when("Button_atk_n", [this] { attack(rules::kAttack); });
  when("Button_atk_h", [this] { attack(rules::kHeavyAttack); });
  tick();
  ticker_ = schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
}

void RocketsScene::onEnter() {
  SceneView::onEnter();
  // A null reply is handled as an empty one: the raider is cleared, points and honor become 0, and
  // `ready_` is still set, so the buttons come to life.
  undo_.push_back(kitOnReply(game_cmd::SStrikeData, [this](const pro_strike::SStrikeData* reply) {
    if (reply) onData(*reply);
    else onData(pro_strike::SStrikeData());
  }));
  undo_.push_back(kitOnReply(game_cmd::SStartStrike, [this](const pro_strike::SStartStrike* reply) {
    if (reply == nullptr) return kitShowError(error_message::FAILUE);
    onAttack(*reply);
  }));
  undo_.push_back(kitOnReply(game_cmd::SShareStrike, [this](const pro_strike::SShareStrike* reply) {
    if (reply == nullptr) return kitShowError(error_message::FAILUE);
    onShare(*reply);
  }));
  undo_.push_back(kitOnEvent(QelEvent::GCEchange, this, [this] { drawTickets(); }));
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] { refreshRedPoints(); }));
  kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint());
}

// The data are asked for only once the transition has ended, so the buttons stay without effect
// while the scene is coming in.
void RocketsScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  askData();
}

void RocketsScene::onExit() {
  // The listeners capture `this`, so they are taken off before the scene goes. Clearing the list
  // and emptying `ticker_` keeps a second exit from undoing the same things twice.
  for (auto& undo : undo_) undo();
  undo_.clear();
  if (ticker_) unschedule(std::exchange(ticker_, {}));
  SceneView::onExit();
}

// When `QelInit` isn't running, both the time and the hour read as 0.
std::int64_t RocketsScene::now() const { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }
int RocketsScene::hour() const { return QelInit::isRunning() ? global::ServerTime().hourOfNow() : 0; }

void RocketsScene::askData() {
  pro_strike::CStrikeData request;
  request.set_is_self(ownView());
  kitSend(game_cmd::CStrikeData, request);
}

void RocketsScene::toggleView() {
  toggled_ = true;
  // The record is flipped before the request because `askData` reads the view from it.
  if (DyTollgate* record = tollgate()) record->isMyStrike = !record->isMyStrike;
  askData();
}

void RocketsScene::onData(const pro_strike::SStrikeData& reply) {
  ready_ = true;
  raider_.reset();
  // A strike whose id is 0 counts as no raider, even when the field is present in the reply.
  if (reply.has_strike() && reply.strike().strike_id() != 0) raider_ = raiderOf(reply.strike());
  points_ = reply.points();
  honor_ = reply.honor();
  rewardClass_ = reply.reward_class();
  // The contents are replaced and the vector object is kept, so a reward popup that is open goes
  // on sharing the same list.
  claimed_->assign(reply.get_reward().begin(), reply.get_reward().end());
  maxDamage_ = reply.max_damage();
  DyTollgate* record = tollgate();
  // An empty answer after the player has switched views gets a text that fits the view, and the
  // button to find a raider appears only on the own one. An empty first answer goes to the other
  // branch and leaves that text as the layout has it.
  if (!raider_ && toggled_) {
    const bool own = ownView();
    cell::setText(ui_, "Text_no_raider_rockets", kitText("Rockets", own ? "MYNOannouncement" : "NOannouncement"));
    cell::setVisible(ui_, "Button_gain", own);
    tick();
    refresh();
    // With no raider left there is nothing to share, so a waiting share question is dropped.
    if (record) record->isShowShareStrike = false;
  } else {
    tick();
    refresh();
    if (record && record->isShowShareStrike) {
      // Cleared before the question is shown, so that further data replies don't ask again for the
      // same attack.
      record->isShowShareStrike = false;
      if (raider_) {
        Alert::show("", kitText("Rockets", "ShareTips"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
          // The record is fetched anew because the answer may come much later. The id sent is the
          // one `onAttack` stored, not that of the raider now on screen, and it is copied into the
          // request before being set to 0.
          DyTollgate* kept = tollgate();
          if (!yes.value_or(false) || kept == nullptr) return;
          pro_strike::CShareStrike request;
          request.set_strike_id(kept->strike_id);
          kept->strike_id = 0;
          kitSend(game_cmd::CShareStrike, request);
        });
      }
    }
  }
  refreshRedPoints();
}

void RocketsScene::refresh() {
  const bool own = ownView();
  if (raider_) {
    // Despite its name, `Node_no_raider` is shown while there is a raider; the text
    // `Text_no_raider_rockets` is its opposite.
    cell::setVisible(ui_, "Node_no_raider", true);
    cell::setVisible(ui_, "Text_no_raider_rockets", false);
    cell::setText(ui_, "Text_feat_all_N", kitText("Rockets", "TheAccumulativeIntegral") + std::to_string(points_));
    cell::setText(ui_, "Text_courage_all_N", kitText("Rockets", "TheCourageToValue") + std::to_string(honor_));
    drawTickets();
    cell::setText(ui_, "Text_atk_max_N", kitText("Rockets", "TheHighestDamage") + std::to_string(maxDamage_));
    cell::setText(ui_, "Text_gongxun_num", std::to_string(raider_->cur_hp) + "/" + std::to_string(raider_->total_hp));
    // With 250 of 1000 hit points left the bar stands at 25; a total of 0 gives an empty bar
    // instead of a division by zero.
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(ui_.find("LoadingBar_gongxun")))
      bar->setPercent(raider_->total_hp > 0 ? static_cast<float>(raider_->cur_hp * 100.0 / static_cast<double>(raider_->total_hp)) : 0.f);
    const Row strike = kitRow("st_monster_strike", raider_->config_id);
    const Row pet = strike ? kitRow("st_hero", strike.integer("monster_id")) : Row{};
    char title[128];
    // `snprintf` cuts a title longer than 127 bytes and still ends it with a zero; without a hero
    // row the name part stays empty.
    std::snprintf(title, sizeof title, "LV.%d %s", strike.whole("level"), pet ? pet.text("name").c_str() : "");
    cell::setText(ui_, "Text_monster", title);
    cell::setTextColor(ui_, "Text_monster", kitQualityColor(strike.whole("quality")));
    cell::setText(ui_, "Text_player", kitText("Rockets", "discoverer") + raider_->own_player_name);
    if (engine::Node* panel = ui_.find("Panel_morlmon")) {
      // `refresh` runs again on every data reply, so the old model has to go first or the models
      // would pile up in the panel.
      panel->removeAllChildren();
      if (pet)
        if (auto model = ModelLoader::forClient().loadPetModleSp(pet.whole("icon_id"))) {
          model->setPosition(panel->contentSize().width / 2, 0);
          model->setAnimation(0, "stand", true);
          panel->addChild(model);
        }
    }
    cell::setVisible(ui_, "TX_qipao", raider_->is_shared && own);
  } else {
    // An empty answer on the friends' view means there is no shared raider to point at, so the
    // local flag is cleared before the red points are worked out below.
    if (!own)
      if (DyDataManager* model = kitModel()) model->dyHero().redPoints().have_strike_friend = false;
    cell::setVisible(ui_, "Node_no_raider", false);
    cell::setVisible(ui_, "Text_no_raider_rockets", true);
    refreshRedPoints();
  }
  cell::setText(ui_, "Text_gaoshi", kitText("Rockets", own ? "announcement" : "MyClean"));
}

void RocketsScene::drawTickets() {
  cell::setText(ui_, "Text_clean_all_N", kitText("playerInfo", "Guard_times") + std::to_string(tickets()));
}

void RocketsScene::refreshRedPoints() {
  bool reward = false;
  DyDataManager* model = kitModel();
  // Until a reply has brought a reward class, the reward dot stays hidden.
  if (model && rewardClass_) reward = rules::anyReachable(rules::pointRewards(model->config(), *rewardClass_, *claimed_), points_);
  cell::setVisible(ui_, "Image_hongdian_9", reward);
  bool friendShared = false;
  if (model) {
    PlayModeRecords records;
    records.isMyStrike = [] { return ownView(); };
    friendShared = OpenChecks(*model, std::move(records), nullptr).isShowKZRFriendRed();
  }
  cell::setVisible(ui_, "Image_hongdian_gaoshi", friendShared);
}

void RocketsScene::tick() {
  // With no raider, or one whose run time is 0, the countdown and the texts that depend on the
  // hour are left as they are.
  if (!raider_ || raider_->run_time == 0) return;
  // `run_time` is a moment on the server clock, not a duration: with `run_time` 5000 and `now()`
  // 4910, 90 seconds are left.
  const std::int64_t left = raider_->run_time - now();
  cell::setText(ui_, "Text_run_time_N", kitText("Rockets", "RunTime") + ServerTime::secondToHHMMSS(std::max<std::int64_t>(left, 0)));
  const int at = hour();
  // Color 2 marks the hours in which the rule holds and color 1 the others. It is chosen anew on
  // each tick, so the display follows when the hour changes on an open screen.
  const engine::Color3B cheap = kitQualityColor(rules::cheapHours(at) ? 2 : 1);
  cell::setTextColor(ui_, "Text_time_1_N", cheap);
  cell::setTextColor(ui_, "Text_buff_1_N", cheap);
  cell::setText(ui_, "Text_xiaohao_h", kitText("Rockets", "consumption") + std::to_string(rules::heavyAttackCost(at)));
  const engine::Color3B doubled = kitQualityColor(rules::doublePointHours(at) ? 2 : 1);
  cell::setTextColor(ui_, "Text_time_1_0_N", doubled);
  cell::setTextColor(ui_, "Text_buff_1_0_N", doubled);
  // Exactly 0 already counts as over. The raider is reset before `refresh`, which then draws the
  // empty state, and later ticks return at the top. No new data are asked for here.
  if (left <= 0) {
    raider_.reset();
    refresh();
  }
}

void RocketsScene::attack(int type) {
  if (!raider_) return;
  // The cost of a heavy attack depends on the hour and is read again at the press, so it may
  // differ from the text drawn by the last tick. Any other type costs 1.
  const int cost = type == rules::kHeavyAttack ? rules::heavyAttackCost(hour()) : 1;
  // Holding exactly the cost is enough. With fewer tickets no attack is sent and the bag's
  // `AddQSJ` is called instead.
  if (tickets() < cost) {
    if (DyDataManager* model = kitModel()) model->bagData().AddQSJ();
    return;
  }
  pro_strike::CStartStrike request;
  request.set_strike_id(raider_->strike_id);
  request.set_type(type);
  kitSend(game_cmd::CStartStrike, request);
}

void RocketsScene::onAttack(const pro_strike::SStartStrike& reply) {
  // The raider ended before the attack arrived: the player sees the message, the view returns to
  // the own raider and fresh data replace the outdated one.
  if (reply.ret() == error_message::STRIKE_IS_FINISHED) {
    MoveMessage::showret(reply.ret());
    if (DyTollgate* record = tollgate()) record->isMyStrike = true;
    return askData();
  }
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  BattleServices& services = BattleServices::current();
  // The outcome is written to the record before the replay is handed over. Without a record the
  // replay is still passed on.
  if (DyTollgate* record = services.tollgate) {
    record->nDamage = reply.damage();
    record->nIntegral = reply.points();
    // Only a reply with `play_times` equal to 1 arms the share question, which `onData` asks after
    // a later data reply that still has a raider. The id is copied because `raider_` is replaced
    // by then.
    if (reply.play_times() == 1 && raider_) {
      record->strike_id = raider_->strike_id;
      record->isShowShareStrike = true;
    }
    // Cleared first, so the list holds this attack's honor alone and nothing from an earlier one.
    record->rewards.clear();
    record->rewards.push_back(RewardInfo{static_cast<int>(Define::Item_Type::ITEM), kCourageItem, reply.honor()});
  }
  handOverReplay(services, storedBattleOf(reply.replay()), replay_road::raider());
}

void RocketsScene::onShare(const pro_strike::SShareStrike& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  // The shared mark isn't set locally; it comes with the data asked for here.
  askData();
  MoveMessage::show(kitText("Rockets", "ShareSuccess"));
}

}  // namespace app
