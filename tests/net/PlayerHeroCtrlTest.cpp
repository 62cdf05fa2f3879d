// The player and pet controllers on their own: pushes and replies into the records, events.
#include "ControllerFixture.h"
#include "app/controllers/HeroCtrl.h"
#include "app/controllers/PlayerCtrl.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "login.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_hero.pb.h"
#include "pro_red_point.pb.h"

using namespace nettest;

namespace {

// Runs the player controller alone on the fixture's context. Tests preset or read the records
// through data, feed messages with receive(), and compare the recorded event names in order.
class PlayerController : public ControllerTest {
 protected:
  PlayerController() : ctrl(*context) {
    ctrl.init();
    record({app::QelEvent::GCEchange, app::QelEvent::VIPLevel, app::QelEvent::ReconnectSuccess, app::QelEvent::RedDot,
            app::QelEvent::RoleLevel});
  }
  app::PlayerCtrl ctrl;
};

}  // namespace

TEST_F(PlayerController, AReconnectRefreshesOnlyWhatItCarries) {
  // The role is held by reference, so the checks after receive() read the updated record. Gold,
  // diamond and VIP level get values first; the answer carries a diamond count alone, so the other
  // two must survive.
  auto& role = data->roleData();
  role.player_info().gold = 500;
  role.player_info().diamond = 40;
  role.vip_info().vip_level = 4;
  login::SReconnect answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_diamond(41);
  // No connection is lost in this test, so the reconnecting state is set by hand. The successful
  // answer has to end it and start the heart beat.
  net->setReconnecting(true);
  receive(game_cmd::SReconnect, answer);
  EXPECT_EQ(role.player_info().diamond, 41);
  EXPECT_EQ(role.player_info().gold, 500);
  EXPECT_EQ(role.vip_info().vip_level, 4);
  EXPECT_FALSE(net->is_reconnecting());
  EXPECT_TRUE(net->heartBeatRunning());
  // The comparison is ordered: ReconnectSuccess has to come after the currency and VIP events.
  // VIPLevel fires although the level stayed at 4.
  EXPECT_EQ(events, (std::vector<std::string>{"Global.GCEchange", "Role.VIPLevel", "Global.ReconnectSuccess"}));
}

TEST_F(PlayerController, NoticesQueueByPriority) {
  auto notice = [](int priority) {
    pro_player::NotifyData n;
    n.set_type(1);
    n.set_priority(priority);
    n.set_content(std::to_string(priority));
    return n;
  };
  // Two messages are used so that the second one has to merge into a queue that already holds an
  // entry.
  pro_player::SNotify first;
  *first.add_notify_datas() = notice(3);
  receive(game_cmd::SNotify, first);
  pro_player::SNotify second;
  *second.add_notify_datas() = notice(1);
  *second.add_notify_datas() = notice(5);
  receive(game_cmd::SNotify, second);
  // Drains the queue until extractRolling() has nothing left. The notices arrive as 3, 1, 5 and
  // must leave as 5, 3, 1, so a higher priority overtakes those already waiting.
  std::vector<int> order;
  while (auto n = data->roleData().Rollings().extractRolling()) order.push_back(n->priority);
  EXPECT_EQ(order, (std::vector<int>{5, 3, 1}));
}

TEST_F(PlayerController, RedPointsAreMatchedByMemberNameAndAlwaysRefreshTheDot) {
  // Even an empty push has to fire the event.
  receiveEmpty(game_cmd::SHaveRedPoint);
  EXPECT_EQ(events, std::vector<std::string>{"RedDot"});
  pro_red_point::SSendRedPointChange change;
  // The type in the change selects which member of redPoints() takes the flag; this one belongs to
  // have_patrol_reward.
  change.mutable_data()->set_type(pro_enum::FIIGHT_BACK_PATROL_REWARD);
  change.mutable_data()->set_have_red_point(true);
  receive(game_cmd::SSendRedPointChange, change);
  EXPECT_TRUE(data->dyHero().redPoints().have_patrol_reward);
}

TEST_F(PlayerController, LevelUpSetsTheRecordAndFires) {
  pro_player::SLevelup up;
  up.set_level(36);
  up.set_exp(12);
  receive(game_cmd::SLevelup, up);
  EXPECT_EQ(data->roleData().player_info().level, 36);
  EXPECT_EQ(data->roleData().player_info().exp, 12);
  // Checked before the second push, so this covers the first one alone.
  EXPECT_EQ(events, std::vector<std::string>{"Role.RoleLevel"});
  // A push without a level (passed by the door: an absent field is never refused) keeps it.
  pro_player::SLevelup expOnly;
  // An unset level reads as 0 in protobuf, so copying it without a presence test would turn 36
  // into 0. The exp is stored as sent: 20, not 12 + 20.
  expOnly.set_exp(20);
  receive(game_cmd::SLevelup, expOnly);
  EXPECT_EQ(data->roleData().player_info().level, 36);
  EXPECT_EQ(data->roleData().player_info().exp, 20);
}

namespace {

// Runs the pet controller alone. The event saleItem appears in the recorded list under the name
// Bag.saleSuccess.
class HeroController : public ControllerTest {
 protected:
  HeroController() : ctrl(*context) {
    ctrl.init();
    record({app::QelEvent::LoginSuccess, app::QelEvent::saleItem});
  }
  app::HeroCtrl ctrl;
};

// The unique id tells one pet from another, while the static id names its kind, so two pets may
// share the second but not the first. The level is fixed at 3.
pro_hero::heroProto pet(std::int64_t uniqueId, int staticId) {
  pro_hero::heroProto p;
  p.set_id(uniqueId);
  p.set_hero_id(staticId);
  p.set_hero_level(3);
  return p;
}

}  // namespace

TEST_F(HeroController, APetOfAKnownKindIsAddedAndMarkedNewWithoutCountingTwice) {
  pro_hero::SNewHero first;
  *first.mutable_hero() = pet(501, 62);
  receive(game_cmd::SNewHero, first);
  // Taken after the first pet, so kind 62 is already counted. The second pet has a new unique id
  // but the same kind, and must leave this number as it is.
  const int count = data->dyHero().nhandBook_number();
  pro_hero::SNewHero second;
  *second.mutable_hero() = pet(502, 62);
  receive(game_cmd::SNewHero, second);
  EXPECT_NE(data->dyHero().getHero(502), nullptr);
  EXPECT_TRUE(data->dyHero().isNewHero(502));
  EXPECT_EQ(data->dyHero().nhandBook_number(), count);
}

TEST_F(HeroController, RemovalsAndTheEmptyPetsReplyStillFire) {
  pro_hero::SHerosData all;
  *all.add_hero() = pet(601, 60);
  *all.add_hero() = pet(602, 61);
  receive(game_cmd::SHerosData, all);
  EXPECT_EQ(data->dyHero().heroes().size(), 2u);
  // Carries no ids and removes nothing, yet accounts for the first of the two Bag.saleSuccess
  // events expected below.
  receiveEmpty(game_cmd::SRemoveHero);
  pro_hero::SRemoveHero removed;
  removed.add_ids(601);
  receive(game_cmd::SRemoveHero, removed);
  EXPECT_EQ(data->dyHero().getHero(601), nullptr);
  // Pet 602 outlived the removal, so an empty list here shows that the reply replaces the pets
  // held instead of merging into them.
  receiveEmpty(game_cmd::SHerosData);
  EXPECT_TRUE(data->dyHero().heroes().empty());
  // In order: the full list, the empty removal, the removal of 601, and the empty list.
  EXPECT_EQ(events, (std::vector<std::string>{"Login.LoginSuccess", "Bag.saleSuccess", "Bag.saleSuccess",
                                              "Login.LoginSuccess"}));
}
