/*
 * Turns server replies into one shared map object and draws the territories from it. onEnter
 * subscribes to the replies and asks for a map; onMap fills the object, sets ready_ and draws, and
 * from then on touches open popups that hold the same object. Replies to patrol, collect and help
 * requests change the affected slot and redraw. A redraw is showMap followed by tick, because
 * showMap hides the countdowns and tick brings back the ones that apply.
 */
#include "app/screens/FightBack/FightBackScene.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/SocialServices.h"
#include "app/screens/FightBack/FightBackFriendLayer.h"
#include "app/screens/FightBack/FightBackLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Node.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_fightback.pb.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

namespace rules = fight_back_rules;
using Territory = rules::Territory;

// Values of the player's guide field at which checkGuide points at a control. Tapping that control
// moves the field on by one: 198 becomes 199, 200 becomes 201.
constexpr int kGuideGround = 198;
constexpr int kGuidePlus = 200;
const engine::Color3B kGrey{77, 77, 77};
const engine::Color3B kNormal{255, 255, 255};

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Gives 0 while there is no data model.
std::int64_t ownId() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().player_id : 0;
}

// ServerTime is consulted only while QelInit runs; otherwise the time counts as 0.
std::int64_t serverNow() { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }

Row territoryRow(int number) { return kitRow("st_fight_back", number); }

// A reply handler for one message type; an empty reply counts as a refusal.
template <class Reply, class Handler>
std::function<void()> onReplyOf(std::uint32_t cmd, Handler handler) {
  return kitOnReply(cmd, [handler](const Reply* reply) {
    if (reply == nullptr) return kitShowError(error_message::FAILUE);
    handler(*reply);
  });
}

}  // namespace

FightBackScene::FightBackScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
FightBackScene::~FightBackScene() = default;

void FightBackScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("Strike_back/Strike_back_main");
  // Without the layout nothing is wired and the ticker is not started.
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_)
      top_->onBackTouch([this] {
        // backLive_ lets the player leave after a refused first map, when ready_ is still false.
        if (ready_ || backLive_) leave();
      });
  }
  for (int n = 1; n <= rules::kTerritories; ++n) {
    cell::setText(ui_, numbered("Text_name_", n), territoryRow(n).text("name"));
    for (const char* hidden : {"Text_time_", "Image_promt_", "Button_", "TX_baoluan_"}) cell::setVisible(ui_, numbered(hidden, n), false);
    // The ready_ test sits in the listeners, not in touchTerritory or touchPlus, so a direct
    // caller has to make sure a map has arrived.
    onRelease(ui_.find(numbered("Image_ground_", n)), true, [this, n] {
      if (ready_) touchTerritory(n);
    });
    onRelease(ui_.find(numbered("Button_", n)), true, [this, n] {
      if (ready_) touchPlus(n);
    });
  }
  cell::setVisible(ui_, "Button_back", false);
  cell::setVisible(ui_, "Node_sence", false);
  cell::setText(ui_, "Text_help_count_N", "");
  onRelease(ui_.find("Button_help"), true, [this] {
    if (ready_) PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::FJZ));
  });
  onRelease(ui_.find("Button_change_1"), true, [this] {
    if (ready_) FightBackFriendLayer::show(helpCount_, [this](std::int64_t friendId) { askMap(friendId); });
  });
  onRelease(ui_.find("Button_back"), true, [this] {
    if (ready_) askMap(ownId());
  });
  // Runs before the first map too; tick returns at once until ready_ is set.
  ticker_ = schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
}

void FightBackScene::onEnter() {
  SceneView::onEnter();
  // The handlers are registered before askMap sends its request, so the reply finds them in place.
  // An empty map reply is passed on as the default message, which has no ret and so gets past
  // onMap's refusal test; the three replies below treat an empty one as a failure.
  undo_.push_back(kitOnReply(game_cmd::SGetFightBackData, [this](const pro_fightback::SGetFightBackData* reply) {
    onMap(reply ? *reply : pro_fightback::SGetFightBackData::default_instance());
  }));
  undo_.push_back(onReplyOf<pro_fightback::SFightBackPatrol>(game_cmd::SFightBackPatrol, [this](const auto& r) { onPatrol(r); }));
  undo_.push_back(
      onReplyOf<pro_fightback::SFightBackFinishPatrol>(game_cmd::SFightBackFinishPatrol, [this](const auto& r) { onFinish(r); }));
  undo_.push_back(onReplyOf<pro_fightback::SFightBackHelpFriend>(game_cmd::SFightBackHelpFriend, [this](const auto& r) { onHelp(r); }));
  // Between map replies the red dot follows the hero data's flag; showMap sets it from the map's
  // own flag.
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] {
    DyDataManager* model = kitModel();
    refreshRedDot(model && model->dyHero().redPoints().friend_have_city_riot);
  }));
  // A player id left in nCurData selects whose map is opened first; without one it is the player's
  // own.
  const std::optional<int>& visited = FastGoHelper::shared().nCurData;
  askMap(visited ? *visited : ownId());
}

void FightBackScene::onExit() {
  // Each entry removes one subscription made in onEnter. The handlers capture this, so they must
  // not outlive the scene's time on screen.
  for (auto& undo : undo_) undo();
  undo_.clear();
  if (ticker_) unschedule(std::exchange(ticker_, {}));
  SceneView::onExit();
}

bool FightBackScene::ownMap() const { return map_->player_id == ownId(); }

void FightBackScene::askMap(std::int64_t playerId) {
  pro_fightback::CGetFightBackData request;
  request.set_player_id(playerId);
  kitSend(game_cmd::CGetFightBackData, request);
}

void FightBackScene::leave() {
  // nCurData also decides the way back: set, it leads to HomeScene and is cleared, so that the
  // next visit starts on the own map; unset, the way leads to OtherPKScene.
  FastGoHelper& go = FastGoHelper::shared();
  if (go.nCurData) {
    go.nCurData.reset();
    app().enterScene("HomeScene");
  } else {
    app().enterScene("OtherPKScene");
  }
}

void FightBackScene::onMap(const pro_fightback::SGetFightBackData& reply) {
  // A refused map is shown and not applied: the screen keeps what it drew, and the way out
  // works even before a first map arrived.
  if (reply.has_ret() && reply.ret() != error_message::SUCCESS) {
    backLive_ = true;
    return kitShowError(reply.ret());
  }
  // The fields are overwritten inside the existing Map instead of replacing the pointer, because
  // popups were handed this same object and read through it.
  map_->player_id = reply.player_id();
  map_->player_name = reply.player_name();
  map_->cities = rules::slotsOf(reply);
  map_->remain_help_count = reply.remain_help_count();
  map_->friend_have_city_riot = reply.friend_have_city_riot();
  helpCount_ = reply.remain_help_count();
  next_ = rules::nextTerritory(map_->cities);
  ready_ = true;  // the countdowns run from the first map on
  showMap();
  tick();
  // Hidden since onCreate, the node is revealed only once the territories are drawn.
  cell::setVisible(ui_, "Node_sence", true);
  checkGuide();
}

void FightBackScene::showMap() {
  const bool own = ownMap();
  cell::setText(ui_, "Text_owner_N", kitText("FightBack", "TerritoryOwnership") + map_->player_name);
  cell::setText(ui_, "Text_help_count_N", kitText("FightBack", "FriendsCanHelpCounterNumber") + std::to_string(helpCount_));
  refreshRedDot(map_->friend_have_city_riot);
  cell::setVisible(ui_, "Button_back", !own);
  const int level = kitPlayerLevel();
  const std::int64_t now = serverNow();
  for (int n = 1; n <= rules::kTerritories; ++n) {
    // Territories count from 1 and slots from 0, so territory 3 is cities[2].
    const rules::City& city = map_->cities[n - 1];
    cell::setVisible(ui_, numbered("TX_baoluan_", n), city.can_repress == 1);
    cell::setVisible(ui_, numbered("Image_promt_", n), false);
    cell::setVisible(ui_, numbered("Text_time_", n), false);
    const Territory state = rules::territoryOf(map_->cities, n, level, territoryRow(n).whole("level"), now);
    // Grey and the plus button belong to the own map only. The colour is set in both cases, so
    // that ground greyed on the own map returns to normal when a friend's map replaces it.
    if (engine::Node* ground = ui_.find(numbered("Image_ground_", n))) ground->setColor(own && state == Territory::Locked ? kGrey : kNormal);
    cell::setVisible(ui_, numbered("Button_", n), own && state == Territory::Free);
  }
}

void FightBackScene::tick() {
  if (!ready_) return;
  const bool own = ownMap();
  for (int n = 1; n <= rules::kTerritories; ++n) {
    const rules::City& city = map_->cities[n - 1];
    // A slot without a finish time is skipped, so its label and mark stay as showMap left them,
    // hidden.
    if (city.finish_time == 0) continue;
    // The remaining time is worked out afresh from finish_time instead of being counted down, so a
    // late tick adds no error.
    const Countdown left = global::ServerTime().getRemainingTime(city.finish_time);
    cell::setVisible(ui_, numbered("Text_time_", n), left.running);
    if (left.running) cell::setText(ui_, numbered("Text_time_", n), left.text);
    cell::setVisible(ui_, numbered("Image_promt_", n), !left.running && own);
  }
}

void FightBackScene::touchTerritory(int number) {
  if (number < 1 || number > rules::kTerritories) return;
  const rules::City& city = map_->cities[number - 1];
  if (!ownMap()) {
    // Kept because onHelp clears the riot on this remembered territory and takes no number from
    // the reply.
    helpTarget_ = number;
    if (city.can_repress == 1) FightBackLayer::show(number, FightBackLayer::Type_Help, map_);
    else MoveMessage::show(kitText("FightBack", "NotRandomlyAccessFriendsTurf"));
    return;
  }
  const Row row = territoryRow(number);
  switch (rules::territoryOf(map_->cities, number, kitPlayerLevel(), row.whole("level"), serverNow())) {
    case Territory::Locked:
      return MoveMessage::show(fillText(kitText("public", "x_lv_openEX"), {row.integer("level")}));
    case Territory::WaitingTurn:
      // next_ is as of the last map or patrol reply.
      return MoveMessage::show(kitText("FightBack", "PleasePass") + territoryRow(next_).text("name"));
    case Territory::Next:
      FightBackLayer::show(number, FightBackLayer::Type_PK, map_);
      return;
    // The ground of a free territory does nothing; its plus button opens the popup through
    // touchPlus.
    case Territory::Free:
      return;
    case Territory::OnPatrol:
    case Territory::PatrolOver:
      FightBackLayer::show(number, FightBackLayer::Type_XunLuoing, map_);
      return;
  }
}

void FightBackScene::touchPlus(int number) {
  if (number < 1 || number > rules::kTerritories || !ownMap()) return;
  FightBackLayer::show(number, FightBackLayer::Type_XunLuo, map_);
}

void FightBackScene::onPatrol(const pro_fightback::SFightBackPatrol& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  // When store returns false, nothing is recomputed or redrawn.
  if (!rules::store(map_->cities, rules::cityOf(reply.city()))) return;
  next_ = rules::nextTerritory(map_->cities);
  showMap();
  tick();
}

void FightBackScene::onFinish(const pro_fightback::SFightBackFinishPatrol& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  std::vector<RewardInfo> rewards;
  for (const auto& r : reply.rewards()) rewards.push_back(RewardInfo{r.reward_type(), r.item_id(), r.number()});
  // The rewards are shown before the city id is checked, so an id out of range still shows them
  // and only skips the slot update.
  RewardAlert::show(rewards);
  if (reply.city_id() < 1 || reply.city_id() > rules::kTerritories) return;
  rules::City& city = map_->cities[reply.city_id() - 1];
  // Empties the patrol part of the slot. With finish_time at 0, tick skips it, and showMap has
  // already hidden its countdown and mark.
  city.hero_id = 0;
  city.start_time = 0;
  city.finish_time = 0;
  city.mode = 0;
  city.events.clear();
  showMap();
  tick();
}

void FightBackScene::onHelp(const pro_fightback::SFightBackHelpFriend& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  MoveMessage::show(kitText("FightBack", "repressionEx"));
  if (helpTarget_ >= 1 && helpTarget_ <= rules::kTerritories) map_->cities[helpTarget_ - 1].can_repress = 0;
  showMap();
  tick();
  // Counted after the helped territory is cleared, so the friend's flag drops only with the last
  // riot: with riots on 2 and 5, helping on 2 leaves it true, helping on 5 afterwards makes it
  // false.
  const bool stillRiot = std::any_of(map_->cities.begin(), map_->cities.end(), [](const rules::City& c) { return c.can_repress == 1; });
  if (FriendsData* friends = SocialServices::current().friends) friends->SetCityRiot(map_->player_id, stillRiot);
  kitEvent(QelEvent::Repression);
}

void FightBackScene::refreshRedDot(bool riot) { cell::setVisible(ui_, "Image_hongdian_change", riot); }

void FightBackScene::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  const std::int64_t step = model->roleData().player_info().guide;
  if (step == kGuideGround) {
    NewGuildeLayer::show(ui_.find("Image_ground_1"), [this] {
      // The model is fetched again because the tap comes later than this check. The step moves on
      // before the territory is touched.
      if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuideGround + 1;
      touchTerritory(1);
    });
  } else if (step == kGuidePlus) {
    NewGuildeLayer::show(ui_.find("Button_1"), [this] {
      if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuidePlus + 1;
      FightBackLayer::show(1, FightBackLayer::Type_XunLuo, map_);
    });
  }
}

}  // namespace app
