/*
 * Runs visits to friends' homes: a look request fetches a friend's data, and a reply that
 * completes it enters the home screen again, now laid out for that friend. FriendLook gathers the
 * answers; this class supplies its sending, entering and failure effects and feeds it three of the
 * five replies, while the visit and sparring replies are handled here. The visited friend lives in
 * the shared record services_.visiting, which outlasts the screen change and is read by the
 * layout, marks, visit and sparring outcome. start() must run before replies can arrive, and
 * stop() ends both the listener and the handlers.
 */
#include "app/screens/Home/HomeVisits.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/Home/FriendVisitRules.h"
#include "app/records/Tollgate/StoredBattle.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/HomeServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/Home/HomeGround.h"
#include "app/screens/Home/HomePetLayer.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardAlert.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"

#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"
#include "pro_friend_visit.pb.h"

namespace app {

namespace {

// The same value means success in the visit reply and in the sparring reply; any other ret goes to
// ErrMessage.
constexpr std::int32_t kVisitSucceeded = 0;

// The shared fields come from storedBattleFields; the names and hero config ids are added by
// position, so their order must match Info: attacker before defender, names before ids.
StoredBattle storedBattle(const pro_friend_visit::FriendReplay& replay) {
  StoredBattle battle = storedBattleFields(replay);
  battle.info = StoredBattle::Info{replay.attacker_name(), replay.defender_name(), replay.attacker_hero_configid(),
                                   replay.defender_hero_configid(), std::nullopt};
  return battle;
}

}  // namespace

HomeVisits::HomeVisits(HomeScene& scene, UiMap& mainui, HomeServices& services)
    : scene_(scene),
      mainui_(mainui),
      services_(services),
      look_(*services.visiting,
            FriendLook::Effects{
                [this](std::int64_t id) {
                  // One look asks three questions, answered by the three handlers that feed look_
                  // in start(). Without a connection nothing is sent. The first message carries no
                  // friend id; the other two do.
                  if (!services_.net) return;
                  services_.net->sendMessage(game_cmd::CFriendVisitData);
                  pro_friend_visit::CFriendCultHeroData cult;
                  cult.set_friend_id(id);
                  services_.net->sendMessage(game_cmd::CFriendCultHeroData, &cult);
                  pro_friend::CFriendGetDetail detail;
                  detail.set_player_id(id);
                  services_.net->sendMessage(game_cmd::CFriendGetDetail, &detail);
                },
                [this] { scene_.app().enterScene("HomeScene"); },
                [this](std::int32_t ret) {
                  ErrMessage::show(ret);
                  // The record is empty now: a friend's home still on screen would act for nobody.
                  if (scene_.isFriendMode()) scene_.app().enterScene("HomeScene");
                }}) {}

// The listener and the handlers capture this, so they must not outlive the object. Running stop()
// again after the screen's exit does no harm.
HomeVisits::~HomeVisits() { stop(); }

// Without config data, or without the key, the limit reads as 0, and the callers pass that 0 on to
// the visit and worship rules.
int HomeVisits::constant(std::string_view key) const {
  return services_.data ? constInteger(services_.data->config(), key).value_or(0) : 0;
}

void HomeVisits::start() {
  // Set before the connection test, so looks are heard even without a connection. The pointer form
  // of any_cast gives null for a payload of another type, and such an event is ignored.
  lookListener_ = engine::eventDispatcher().addCustom(
      std::string(friend_road::LookFriendEvent),
      [this](const engine::CustomEvent& event) {
        if (const auto* info = std::any_cast<FriendInfo>(&event.payload)) look_.look(*info);
      },
      kLookPriority);
  if (!services_.net) return;
  handlers_ = std::make_unique<HandlerSet>(*services_.net);
  handlers_->on<pro_friend_visit::SFriendVisitData>(game_cmd::SFriendVisitData, [this](const auto* reply) {
    if (reply) look_.onVisitData(*reply);
  });
  // Unlike the other replies, an empty one is not dropped: it is passed on as a default message,
  // so the look still learns that this answer came.
  handlers_->on<pro_friend_visit::SFriendCultHeroData>(game_cmd::SFriendCultHeroData, [this](const auto* reply) {
    look_.onCultHeroData(reply ? *reply : pro_friend_visit::SFriendCultHeroData());
  });
  handlers_->on<pro_friend::SFriendGetDetail>(game_cmd::SFriendGetDetail, [this](const auto* reply) {
    if (reply) look_.onDetail(*reply);
  });
  handlers_->on<pro_friend_visit::SFriendVisit>(game_cmd::SFriendVisit, [this](const auto* reply) {
    if (reply) onVisit(reply->ret(), reply->add_prestige());
  });
  // Nothing of this object is captured: the replay is turned into a stored battle and handed to
  // the battle services current at that moment.
  handlers_->on<pro_friend_visit::SFriendFight>(game_cmd::SFriendFight, [](const auto* reply) {
    if (!reply) return;
    if (reply->ret() != kVisitSucceeded) return ErrMessage::show(reply->ret());
    gotoFriendReplay(BattleServices::current(), storedBattle(reply->replay()));
  });
}

void HomeVisits::stop() {
  lookListener_.reset();
  if (handlers_) handlers_->clear();
  handlers_.reset();
}

void HomeVisits::layoutFriendMode() {
  const FriendInteractionData& record = *services_.visiting;
  const int count = services_.friends ? static_cast<int>(services_.friends->GetFriendList().size()) : 0;
  // With no friends record the count is 0, and showArrows must be false for 0, because the index
  // lookup below uses the record whenever the arrows are shown.
  const bool arrows = friendvisit::showArrows(count);
  mainui_.at("Button_last").setVisible(arrows);
  mainui_.at("Button_next").setVisible(arrows);
  // The position in the friend list from which the arrows step. It is fixed here for the life of
  // this layout, while the list's size is read anew at each tap.
  friendIndex_ = arrows ? services_.friends->indexOf(record.GetFriendId()) : 0;
  scene_.addPetLayer(makeFriendPetLayer(services_.data, record.GetFightHeros()));
  const FriendInfo& info = record.GetFriendInfo();
  mainui_.at<engine::AtlasLabel>("AtlasLabel_zhanli_num_other").setString(std::to_string(info.power));
  mainui_.at<engine::Text>("Text_130_other").setString(info.name);
  mainui_.at<engine::Text>("Text_1_other").setString(std::to_string(info.level));
  auto& vip = mainui_.at<engine::AtlasLabel>("AtlasLabel_vip_other");
  vip.setString(std::to_string(info.vip));
  // A friend with vip 0 shows neither the number nor its image; vip 3 shows both, with the label
  // reading "3".
  vip.setVisible(info.vip > 0);
  mainui_.at("Image_vip_other").setVisible(info.vip > 0);
  if (auto* head = mainui_.find("FileNode_head_other")) {
    UiMap cell = HeadUIHelper::initWithNode(head->sharedPtr());
    HeadUIHelper::setStaticCell(cell, info.hero_id);
  }
  // The marks are not drawn by this layout; they need their own updateRed() call.
  SetPrestige();
  bindButtons();
}

// Kept apart from the layout because a successful visit changes the value while the friend's home
// stays on screen.
void HomeVisits::SetPrestige() {
  mainui_.at<engine::Text>("Text_coinAmount_N_other").setString(std::to_string(services_.visiting->GetFriendInfo().prestige));
}

void HomeVisits::bindButtons() {
  onRelease(mainui_.find("Button_other_3"), true, [this] { sendVisit(); });
  onRelease(mainui_.find("Button_back_other"), true, [this] {
    // The new screen decides its mode on entry: with the record cleared it is the own home.
    services_.visiting->reset();
    scene_.app().enterScene("HomeScene");
  });
  onRelease(mainui_.find("Button_list_other"), true, [] { Roads::shared().take(friend_road::FriendListPanel); });
  onRelease(mainui_.find("Button_last"), true, [this] {
    lookAtIndex(friendvisit::previousIndex(friendIndex_, static_cast<int>(services_.friends->GetFriendList().size())));
  });
  onRelease(mainui_.find("Button_next"), true, [this] {
    lookAtIndex(friendvisit::nextIndex(friendIndex_, static_cast<int>(services_.friends->GetFriendList().size())));
  });
}

// An index without a friend does nothing. The entry is copied before the look starts, so the look
// does not depend on a pointer into a friend list that may change meanwhile.
void HomeVisits::lookAtIndex(int index) {
  if (const FriendInfo* next = services_.friends->GetFriendToIndex(index)) {
    const FriendInfo copy = *next;
    look_.look(copy);
  }
}

// An id of 0 means nobody is being visited. The screen does not change here; onVisit does that
// when the server has answered.
void HomeVisits::sendVisit() {
  const std::int64_t id = services_.visiting->GetFriendId();
  if (id == 0 || !services_.net) return;
  pro_friend_visit::CFriendVisit msg;
  msg.set_friend_id(id);
  services_.net->sendMessage(game_cmd::CFriendVisit, &msg);
}

// The record may have been cleared between request and reply, so the id is tested again.
// applyVisit must come first: SetPrestige and updateRed then draw from the records it has updated.
void HomeVisits::onVisit(std::int32_t ret, int addPrestige) {
  if (ret != kVisitSucceeded) return ErrMessage::show(ret);
  if (services_.visiting->GetFriendId() == 0 || !services_.friends) return;
  friendvisit::applyVisit(*services_.visiting, *services_.friends, addPrestige, constant("friend_visit_max"));
  SetPrestige();
  if (services_.data) {
    const auto& config = services_.data->config();
    // The reward shown is looked up by the player's own level, not the friend's: the level row
    // gives a reward id, and that id selects the st_reward rows. No rows means no popup.
    const int level = services_.data->roleData().player_info().level;
    const auto rewardId = config.row("st_player_level_config", level).integer("friend_visit_reward");
    const auto rewards = rewardsFromTableRows(config.list("st_reward", rewardId));
    if (!rewards.empty()) RewardAlert::show(rewards);
  }
  updateRed();
}

// Draws the four marks from the current records. Without a friends record the two that depend on
// it are hidden. GetCityRiot without an id serves the list's mark, and with the id it concerns
// only the friend being visited.
void HomeVisits::updateRed() {
  const FriendInteractionData& record = *services_.visiting;
  const FriendsData* friends = services_.friends;
  mainui_.at("Image_hongdian_other_1").setVisible(record.IsHeroCanMoBai(constant("mobai_times")));
  mainui_.at("Image_hongdian_8_other").setVisible(friends && (friends->HaveRedPoint() || friends->GetCityRiot()));
  mainui_.at("Image_hongdian_other_2").setVisible(friends && friends->GetCityRiot(record.GetFriendId()));
  mainui_.at("Image_hongdian_other_3").setVisible(record.IsVisit(constant("friend_visit_max")));
}

void HomeVisits::showSparringOutcome() {
  FriendInteractionData& record = *services_.visiting;
  const auto& texts = global::Language();
  switch (record.GetWin()) {
    case FriendInteractionData::kLost:
      // The result is cleared before the message is shown, so a later call finds kNoResult and
      // shows nothing.
      record.SetWin(FriendInteractionData::kNoResult);
      MoveMessage::show(texts.text("Friend", "tips"));
      return;
    case FriendInteractionData::kWon: {
      record.SetWin(FriendInteractionData::kNoResult);
      // The id and the finished text are copied into the answer's callback, because the record may
      // hold another friend by the time the player answers. Closing without an answer counts as
      // no.
      const std::int64_t id = record.GetFriendId();
      const std::string letter = fillText(services_.data ? services_.data->config().constText("friend_fight_win_msg") : "",
                                          {record.GetFriendName()});
      Alert::show("", texts.text("Friend", "isTaunt"), Alert::TYPE_YES_NO, [id, letter](std::optional<bool> yes) {
        if (yes.value_or(false)) Roads::shared().take(friend_road::PrivateLetter, std::make_pair(id, letter));
      });
      return;
    }
    default:
      return;
  }
}

}  // namespace app
