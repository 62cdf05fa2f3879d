// The local server's strikes, which answer both the raiders' screen and the strategy hub's
// attackers with one set of commands: each request reaches its own screen's rule by its shape,
// one data reply serves both, and the attackers' day (honour, claimed marks) turns at the
// server's midnight (UTC+8) while the crystals keep recovering by the clock.
#include "RaiderService.h"
#include "ServerRules.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"
#include "pro_strike.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kMidnight = 1798387200;  // a server day's 00:00 (UTC+8)
// Hours may go past 23 to reach the next day: `at(24, 0)` is the following midnight and `at(24,
// 30)` half an hour after it.
constexpr std::int64_t at(int h, int m, int s = 0) { return kMidnight + h * 3600 + m * 60 + s; }
// Raider and attackers are named by the same `strike_id` field, so the tests need this id to tell
// them apart.
constexpr std::int64_t kOwnRaider = 7001;

// Drives a `RaiderService` without a network. A test sets `now`, `inLeague` or `info`, sends a
// request through `ask`, and reads the latest answer of each command with `reply` or the service's
// state through `server()`. Clock and membership are read through callbacks, so changing those
// members takes effect on a running service.
class StrikeServer : public ::testing::Test {
 protected:
  // `goods` is built from `info`, `items` and `heroes`, so these three must stay declared before
  // it.
  StrikeServer() : goods(info, items, heroes, false) {
    info.set_level(40);
    info.set_name("試煉者");
  }

  // The service is built on first use, not in the constructor, so a test can move the clock before
  // its starting state is made. After `service.reset()` the next call builds a fresh one, with its
  // honour, crystals and attackers back at the start.
  devserver::RaiderService& server() {
    if (!service)
      service = std::make_unique<devserver::RaiderService>(info, goods, testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), [this] { return now; },
                                                           devserver::RaiderService::Battles{}, [this] { return inLeague; });
    return *service;
  }
  // Runs one request through the service and keeps a copy of what it sends. `heard` covers this
  // request only, while `last` keeps the newest message of each command across requests, so a test
  // that needs to know that nothing came must clear it first.
  void ask(std::uint32_t cmd, const google::protobuf::Message& request) {
    heard.clear();
    const devserver::Send send = [this](std::uint32_t out, const google::protobuf::Message* msg) {
      heard.push_back(out);
      // Only the base type is known here, so `New` makes an empty message of the real type to copy
      // into. A command sent without a body leaves `last` unchanged.
      if (msg) last[out].reset(msg->New()), last[out]->CopyFrom(*msg);
    };
    // A fatal failure leaves only this helper; the calling test runs on and would then read an
    // older or empty reply.
    ASSERT_TRUE(server().handle(cmd, request.SerializeAsString(), send));
  }
  // Gives the newest reply of a command, or an empty message if none came, so a missing answer
  // reads as default values and does not crash. The cast is not checked: `Reply` must be the type
  // that belongs to `cmd`. The reference ends when the same command is answered again.
  template <class Reply>
  const Reply& reply(std::uint32_t cmd) {
    static const Reply empty;
    auto found = last.find(cmd);
    return found == last.end() ? empty : static_cast<const Reply&>(*found->second);
  }
  // Sends a new request on each call, so the values follow the current clock. A reference from an
  // earlier call is no longer valid afterwards.
  const pro_strike::SStrikeData& data() {
    pro_strike::CStrikeData request;
    request.set_is_self(true);
    ask(game_cmd::CStrikeData, request);
    return reply<pro_strike::SStrikeData>(game_cmd::SStrikeData);
  }
  // Claims by the honour threshold and leaves `config_id` unset; that is what marks the claim as
  // the attackers' and not the raiders'.
  int claimHonour(std::int64_t honour) {
    pro_strike::CFetchStrikeReward request;
    request.set_honor(honour);
    ask(game_cmd::CFetchStrikeReward, request);
    return reply<pro_strike::SFetchStrikeReward>(game_cmd::SFetchStrikeReward).ret();
  }
  // Attackers shared by others are in the same list, so the own flag is checked. The result is 0
  // when the player has none.
  std::int64_t firstOwnAttacker() {
    for (const auto& a : server().attackers())
      if (a.own) return a.record.strike_id();
    return 0;
  }

  std::int64_t now = at(12, 0);
  bool inLeague = true;
  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods;
  std::unique_ptr<devserver::RaiderService> service;
  std::vector<std::uint32_t> heard;
  std::map<std::uint32_t, std::unique_ptr<google::protobuf::Message>> last;
};

// The service starts with two attackers of the player's own, the first never fought and the second
// fought once, plus one shared by the association. Later tests rely on this order and on the
// starting 120 honour and 3 crystals.
TEST_F(StrikeServer, OneDataReplyCarriesTheRaiderAndTheAttackersDay) {
  const auto& reply = data();
  EXPECT_EQ(reply.strike().strike_id(), kOwnRaider);
  EXPECT_EQ(reply.strike().total_hp(), reply.strike().cur_hp()) << "the raider's whole HP, not one bar";
  EXPECT_EQ(reply.reward_class(), 2);
  EXPECT_EQ(reply.crystal(), 3);
  EXPECT_EQ(reply.honor(), 120);
  EXPECT_EQ(reply.honor_reward_marks(), 0);
  ASSERT_EQ(reply.self_strikes_size(), 2) << "the association's shared attacker is not the player's";
  for (const auto& s : reply.self_strikes()) {
    EXPECT_GT(s.cur_hp(), 0);
    EXPECT_GT(s.create_time(), 0);
  }
  EXPECT_EQ(reply.self_strikes(0).play_times(), 0);
  EXPECT_EQ(reply.self_strikes(1).play_times(), 1);
}

TEST_F(StrikeServer, ABattleStartIsTheAttackersByItsMissingTypeAndTheRaidersOtherwise) {
  struct Case {
    const char* what;
    bool attacker;  // the id of an own attacker, else the own raider's
    int type;       // 0: none sent
    int ret;
    bool seed, replay, crystalPushed;
  };
  const Case cases[] = {
      {"an attacker's start", true, 0, error_message::SUCCESS, true, false, true},
      {"the raider named without a type is no attacker", false, 0, error_message::STRIKE_IS_FINISHED, false, false, false},
      {"a raider attack without tickets", false, 1, error_message::PROP_NOTENOUGH, false, false, false},
      {"an attacker's id with a type is no raider", true, 2, error_message::STRIKE_IS_FINISHED, false, false, false},
  };
  for (const Case& c : cases) {
    // A fresh service brings back the three crystals and both attackers, and the cleared replies
    // make a crystal push countable for this case alone.
    service.reset();
    last.clear();
    pro_strike::CStartStrike request;
    request.set_strike_id(c.attacker ? firstOwnAttacker() : kOwnRaider);
    // Zero stands for a field that is not sent at all: a type that was set, even to 0, would no
    // longer be missing.
    if (c.type) request.set_type(c.type);
    ask(game_cmd::CStartStrike, request);
    const auto& answer = reply<pro_strike::SStartStrike>(game_cmd::SStartStrike);
    EXPECT_EQ(answer.ret(), c.ret) << c.what;
    EXPECT_EQ(answer.has_seed(), c.seed) << c.what;
    EXPECT_EQ(answer.has_replay(), c.replay) << c.what;
    EXPECT_EQ(last.count(game_cmd::SCrystalChange) == 1, c.crystalPushed) << c.what;
    // An accepted start costs one crystal, 3 - 1 = 2, while a refused one leaves all three.
    EXPECT_EQ(server().crystal(), c.crystalPushed ? 2 : 3) << c.what;
  }
}

// The answer to an attackers battle's report: its honour (one a hundred damage) and the day's
// total, or a refusal that earns nothing; one battle is counted once.
TEST_F(StrikeServer, ABattleReportIsAnsweredWithItsHonourOnceAndARefusedOneEarnsNothing) {
  struct Case {
    const char* what;
    bool started;
    bool accepted;  // the report passed the strategy reports' checks
    bool attackerLeft;
    std::int64_t damage;
    int ret;
    std::int64_t gained;
  };
  // Only whole hundreds earn honour: 2599 damage gives 25, not 26. Leaving early is reported as
  // -1, which is accepted but earns 0.
  const Case cases[] = {
      {"a fought battle", true, true, false, 2599, error_message::SUCCESS, 25},
      {"left early", true, true, false, -1, error_message::SUCCESS, 0},
      {"no battle started", false, true, false, 2599, error_message::ERROR_REQ_ID, 0},
      {"a report the checks refused", true, false, false, 2599, error_message::ERROR_REQ_ID, 0},
      {"its attacker left meanwhile", true, true, true, 2599, error_message::STRIKE_IS_FINISHED, 0},
  };
  for (const Case& c : cases) {
    service.reset();
    last.clear();
    const std::int64_t before = server().honor();
    if (c.started) {
      pro_strike::CStartStrike start;
      start.set_strike_id(firstOwnAttacker());
      ask(game_cmd::CStartStrike, start);
      ASSERT_EQ(reply<pro_strike::SStartStrike>(game_cmd::SStartStrike).ret(), error_message::SUCCESS) << c.what;
    }
    // The attacker goes after the start was accepted and before the report, so the refusal comes
    // from the report itself.
    if (c.attackerLeft) server().dropOwnAttackers();
    pro_strike::CEndStrike report;
    report.set_damage(c.damage);
    const auto body = report.SerializeAsString();
    const devserver::Send send = [this](std::uint32_t out, const google::protobuf::Message* msg) {
      if (msg) last[out].reset(msg->New()), last[out]->CopyFrom(*msg);
    };
    // Without this, an answer from earlier could pass for the answer to this report.
    last.erase(game_cmd::SEndStrike);
    server().ended(body, c.accepted, send);
    ASSERT_EQ(last.count(game_cmd::SEndStrike), 1u) << c.what << ": no answer";
    // This refers to a message held in `last`, which is erased before the second report, so all
    // reads of it must come before that.
    const auto& answer = reply<pro_strike::SEndStrike>(game_cmd::SEndStrike);
    EXPECT_EQ(answer.ret(), c.ret) << c.what;
    EXPECT_EQ(answer.add_honor(), c.gained) << c.what;
    EXPECT_EQ(server().honor(), before + c.gained) << c.what;
    // A refusal carries 0 here and not the unchanged day's total.
    EXPECT_EQ(answer.honor(), c.ret == error_message::SUCCESS ? before + c.gained : 0) << c.what << ": the day's honour";
    // The same battle reported again counts nothing more.
    last.erase(game_cmd::SEndStrike);
    // This time the checks are passed as accepted, so the refusal can only mean that no battle is
    // open any more. The first report closes the battle even when it was refused itself.
    server().ended(body, true, send);
    EXPECT_EQ(reply<pro_strike::SEndStrike>(game_cmd::SEndStrike).ret(), error_message::ERROR_REQ_ID) << c.what;
    EXPECT_EQ(server().honor(), before + c.gained) << c.what;
  }
}

// One command serves both kinds of reward: an honour claim names its threshold and sets a mark
// bit, a raider claim names its row id and is added to a list. The two records must not touch each
// other. The threshold of 100 sets bit 1.
TEST_F(StrikeServer, HonourRewardsAreClaimedOnceByThresholdAndRaiderRowsByTheirId) {
  EXPECT_EQ(claimHonour(100), error_message::SUCCESS);
  EXPECT_EQ(server().honorRewardMarks(), 1);
  EXPECT_EQ(claimHonour(100), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(claimHonour(300), error_message::ERROR_REQ_ID) << "120 honour is short of 300";
  EXPECT_EQ(claimHonour(1000), error_message::ERROR_REQ_ID) << "a row above the player's level";

  // The raiders' point row of the day's class (level 40: rows of level 38) by its id.
  pro_strike::CFetchStrikeReward row;
  row.set_config_id(104);
  ask(game_cmd::CFetchStrikeReward, row);
  EXPECT_EQ(reply<pro_strike::SFetchStrikeReward>(game_cmd::SFetchStrikeReward).ret(), error_message::SUCCESS);
  EXPECT_EQ(server().claimed(), std::vector<int>{104});
  EXPECT_EQ(server().honorRewardMarks(), 1) << "a raider row sets no honour mark";
  EXPECT_EQ(data().honor_reward_marks(), 1);
  EXPECT_EQ(data().get_reward_size(), 1);
}

TEST_F(StrikeServer, TheHonourDayTurnsAtTheServersMidnightAndTheCrystalsRecoverOnTheirOwnClock) {
  // The clock moves before the service is built, since the time of its last crystal recovery is
  // counted back from the first call.
  now = at(23, 0);
  server();  // the last recovery half an hour before
  ASSERT_EQ(claimHonour(100), error_message::SUCCESS);
  struct Step {
    std::int64_t when;
    std::int64_t honour;
    std::int64_t marks;
    int crystals;
  };
  // The steps share one service, so their times must only go forward. At 33:00, ten and a half
  // hours after 22:30, five recoveries would make 3 + 5 = 8 crystals, but the stock is full at 5.
  const Step steps[] = {
      {at(23, 59, 59), 120, 1, 3},          // the same server day
      {at(24, 0), 0, 0, 3},                 // the server's midnight: a new day
      {at(24, 30), 0, 0, 4},                // two hours after the last recovery (22:30)
      {at(24, 0) + 9 * 3600, 0, 0, 5},      // the stock stops at five
  };
  for (const Step& s : steps) {
    now = s.when;
    const auto& reply = data();
    EXPECT_EQ(reply.honor(), s.honour) << s.when - kMidnight;
    EXPECT_EQ(reply.honor_reward_marks(), s.marks) << s.when - kMidnight;
    EXPECT_EQ(reply.crystal(), s.crystals) << s.when - kMidnight;
  }
  // The same threshold was claimed the day before; the refusal is for missing honour and not for a
  // claimed reward, so the mark was cleared too.
  EXPECT_EQ(claimHonour(100), error_message::ERROR_REQ_ID) << "the new day's honour is 0";
}

TEST_F(StrikeServer, SharingIsTheAssociationsAndARollCrushesOnlyANeverFoughtAttacker) {
  const std::int64_t fresh = server().attackers()[0].record.strike_id();
  const std::int64_t fought = server().attackers()[1].record.strike_id();
  struct Case {
    const char* what;
    std::uint32_t cmd;
    std::int64_t id;
    bool member;
    int ret;
  };
  // The cases run in order on one service: "sharing it again" needs the share before it to have
  // succeeded, and the final honour, crystals and shared list add up over all six.
  const Case cases[] = {
      {"sharing without an association", game_cmd::CShareStrike, fought, false, error_message::GUILD_NOT_EXIST},
      {"sharing one never fought", game_cmd::CShareStrike, fresh, true, error_message::ERROR_REQ_ID},
      {"sharing a fought one", game_cmd::CShareStrike, fought, true, error_message::SUCCESS},
      {"sharing it again", game_cmd::CShareStrike, fought, true, error_message::ERROR_REQ_ID},
      {"rolling a fought one", game_cmd::CFinishStrike, fought, true, error_message::STRIKE_IS_FINISHED},
      {"rolling one never fought", game_cmd::CFinishStrike, fresh, true, error_message::SUCCESS},
  };
  for (const Case& c : cases) {
    // The service asks for membership at each request, so setting this is enough.
    inLeague = c.member;
    if (c.cmd == game_cmd::CShareStrike) {
      pro_strike::CShareStrike request;
      request.set_strike_id(c.id);
      ask(c.cmd, request);
      EXPECT_EQ(reply<pro_strike::SShareStrike>(game_cmd::SShareStrike).ret(), c.ret) << c.what;
    } else {
      pro_strike::CFinishStrike request;
      request.set_strike_id(c.id);
      ask(c.cmd, request);
      EXPECT_EQ(reply<pro_strike::SFinishStrike>(game_cmd::SFinishStrike).ret(), c.ret) << c.what;
    }
  }
  EXPECT_EQ(server().honor(), 160) << "a quality-4 attacker rolled gives 40";
  // Only the successful roll cost a crystal, 3 - 1 = 2; the shares and the refused roll were free.
  EXPECT_EQ(server().crystal(), 2);
  pro_strike::CSharedStrikeData shared;
  ask(game_cmd::CSharedStrikeData, shared);
  EXPECT_EQ(reply<pro_strike::SSharedStrikeData>(game_cmd::SSharedStrikeData).shared_strikes_size(), 2)
      << "the association's and the one just shared";

  // The raider keeps its own share rule under the same command.
  pro_strike::CShareStrike raider;
  raider.set_strike_id(kOwnRaider);
  // The player is outside an association again. An attacker was refused with GUILD_NOT_EXIST in
  // that case, but the raider can still be shared.
  inLeague = false;
  ask(game_cmd::CShareStrike, raider);
  EXPECT_EQ(reply<pro_strike::SShareStrike>(game_cmd::SShareStrike).ret(), error_message::SUCCESS);
  EXPECT_TRUE(server().own()->shared);
}

TEST_F(StrikeServer, AWonCampaignStageBringsAnAttackerOnlyToAPlayerWithoutOne) {
  std::vector<std::uint32_t> pushed;
  pro_strike::StrikeData arrived;
  // The command is checked before the cast because it alone tells the message type. The attacker
  // is copied out, so it can be compared after the push is over.
  const devserver::Send send = [&](std::uint32_t out, const google::protobuf::Message* msg) {
    pushed.push_back(out);
    if (out == game_cmd::SAddStrike) arrived = static_cast<const pro_strike::SAddStrike&>(*msg).strike_data();
  };
  server().campaignStageWon(send);
  EXPECT_TRUE(pushed.empty()) << "two of the player's own attackers are still there";

  server().dropOwnAttackers();
  server().campaignStageWon(send);
  ASSERT_EQ(pushed, std::vector<std::uint32_t>{game_cmd::SAddStrike});
  EXPECT_EQ(arrived.config_id(), 3) << "the highest row level 40 reaches";
  EXPECT_EQ(arrived.play_times(), 0);
  EXPECT_EQ(arrived.create_time(), now);
  ASSERT_EQ(data().self_strikes_size(), 1);
  EXPECT_EQ(data().self_strikes(0).strike_id(), arrived.strike_id()) << "the arrival is in the own list";

  pushed.clear();
  server().campaignStageWon(send);
  EXPECT_TRUE(pushed.empty()) << "the new one is still there";
  // The lifetime comes from the server's own rules, so the test still holds if that table changes.
  // Exactly at its end the attacker already counts as gone.
  now += devserver::ServerRules::of(testsupport::sourceDir() + "/res/data")["raider_attacker_seconds"];
  server().campaignStageWon(send);
  EXPECT_EQ(pushed.size(), 1u) << "once its two hours are over, the next win brings another";
}

}  // namespace
