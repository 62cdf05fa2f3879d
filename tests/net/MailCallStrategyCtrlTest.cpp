// The mail, capsule-machine and raider controllers.
#include "ControllerFixture.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "packages/proto/GameCmd.h"
#include "pro_lottery.pb.h"
#include "pro_mail.pb.h"
#include "pro_strike.pb.h"

using namespace nettest;

namespace {

// Feeds single server messages to the mail, capsule-machine and raider controllers and checks what
// each passes on. The three share one context, whose hooks are set before init() and write custom
// events, the raider's config id and the hub's attackers into the fixture. Lottery replies are
// read back from the controller itself, which keeps the latest reply and the chest taken from it.
class MailCallStrategy : public ControllerTest {
 protected:
  MailCallStrategy() : mail(*context), call(*context), strategy(*context) {
    // The payload is kept as std::any, so a test must cast it to the exact type that was sent.
    context->hooks.dispatchCustom = [this](std::string_view name, std::any payload) {
      custom.emplace_back(name, std::move(payload));
    };
    context->hooks.setStrikeConfigId = [this](std::int64_t id) { strike = id; };
    context->hooks.strikeArrived = [this](const pro_strike::StrikeData& s) { attackers.push_back(s.strike_id()); };
    mail.init();
    call.init();
    strategy.init();
    record({app::QelEvent::RedDot});
  }
  app::MailCtrl mail;
  app::CallCtrl call;
  app::StrategyCtrl strategy;
  std::vector<std::pair<std::string, std::any>> custom;
  std::int64_t strike = 0;
  std::vector<std::int64_t> attackers;
};

// Builds a lottery reply from pairs of machine type and free draws left today, in the order given.
pro_lottery::SLotteryData machines(std::initializer_list<std::pair<int, int>> typeAndFree) {
  pro_lottery::SLotteryData msg;
  for (auto [type, free] : typeAndFree) {
    auto* m = msg.add_datas();
    m->set_lottery_type(type);
    m->set_today_free_number(free);
  }
  return msg;
}

}  // namespace

TEST_F(MailCallStrategy, NewMailGoesOnWholeAndSetsTheDot) {
  pro_mail::SNewMail msg;
  msg.add_mail_info()->set_mail_id(77);
  receive(game_cmd::SNewMail, msg);
  // A message without a body still counts as new mail: the event goes out with an empty payload
  // and the dot is set again.
  receiveEmpty(game_cmd::SNewMail);
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(custom[0].first, "Message_AddNewMail");
  auto carried = std::any_cast<std::shared_ptr<const pro_mail::SNewMail>>(custom[0].second);
  EXPECT_EQ(carried->mail_info(0).mail_id(), 77);
  EXPECT_FALSE(custom[1].second.has_value());
  EXPECT_TRUE(mail.has_reward);
  EXPECT_EQ(events, (std::vector<std::string>{"RedDot", "RedDot"}));
  EXPECT_EQ(net->impl().wait_count(), 0);
}

TEST_F(MailCallStrategy, TheChestIsTheLastEntryOfTypeFourAndStaysWithoutOne) {
  receive(game_cmd::SLotteryData, machines({{1, 0}}));
  EXPECT_FALSE(call.AwakenChestMsg.has_value());
  // Two entries have type 4, with 1 and 2 free draws; the later one is kept, so the chest shows 2.
  receive(game_cmd::SLotteryData, machines({{4, 1}, {2, 0}, {4, 2}}));
  ASSERT_TRUE(call.AwakenChestMsg.has_value());
  EXPECT_EQ(call.AwakenChestMsg->today_free_number(), 2);
  // Without a type 4 entry the chest keeps its 2, while msg is replaced and shows the new 5.
  receive(game_cmd::SLotteryData, machines({{1, 5}}));
  EXPECT_EQ(call.AwakenChestMsg->today_free_number(), 2);
  EXPECT_EQ(call.msg->datas(0).today_free_number(), 5);
}

TEST_F(MailCallStrategy, TheLaterRaiderWins) {
  pro_strike::SAddStrike first, second;
  first.mutable_strike_data()->set_config_id(11);
  second.mutable_strike_data()->set_config_id(12);
  receive(game_cmd::SAddStrike, first);
  // Both arrive with nothing read in between, and 12 takes the place of 11.
  receive(game_cmd::SAddStrike, second);
  EXPECT_EQ(strike, 12);
}

TEST_F(MailCallStrategy, AnArrivalIsAnnouncedEitherAsARaiderOrAsAHubAttacker) {
  pro_strike::SAddStrike raider, attacker;
  raider.mutable_strike_data()->set_config_id(11);
  // The config id decides the way: 3 goes to the hub with its strike id 5004, while 11 sets the
  // raider and leaves the attackers alone.
  attacker.mutable_strike_data()->set_config_id(3);
  attacker.mutable_strike_data()->set_strike_id(5004);
  attacker.mutable_strike_data()->set_create_time(1767542400);
  receive(game_cmd::SAddStrike, attacker);
  EXPECT_EQ(strike, 0) << "no raider tip for the hub's attacker";
  EXPECT_EQ(attackers, std::vector<std::int64_t>{5004});
  receive(game_cmd::SAddStrike, raider);
  EXPECT_EQ(strike, 11);
  EXPECT_EQ(attackers.size(), 1u) << "a raider is no attacker of the hub";
}
