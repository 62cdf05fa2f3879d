// The server's first-kill records: only a stage's first clear is kept, its summary and its stored
// battle are answered by record id, and the client loads the stored battle with the very fighters
// the server fought with.
#include "FirstKillRecords.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "app/records/Tollgate/StoredBattle.h"
#include "fight/json/HeroRecordJson.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using devserver::FirstKillRecords;

// Reads the real table files from the source folder once and shares them between the tests, since
// loading them for each test would repeat the same work. The reference stays valid because the
// object is a local static.
const app::ConfigData& packagedTables() {
  static const app::ConfigData config = [] {
    app::ConfigData loaded;
    const auto result = loaded.init([](const std::string& path) -> std::optional<std::string> {
      std::ifstream in(testsupport::sourceDir() + "/res/data/" + path, std::ios::binary);
      // A file that cannot be opened is reported to the loader as missing, not as an empty table.
      if (!in) return std::nullopt;
      std::ostringstream text;
      text << in.rdbuf();
      return text.str();
    });
    EXPECT_TRUE(result.ok) << result.error;
    return loaded;
  }();
  return config;
}

// Builds a monster group from the tables. The tests use such groups for both sides of a battle, so
// no fighters have to be written by hand. A failed build is reported, but the test goes on with
// whatever fighters came back.
std::vector<fight::HeroRecord> group(std::int64_t id) {
  auto built = app::MonsterGroupData::getGroup(packagedTables(), id);
  EXPECT_TRUE(built.ok);
  return built.fighters;
}

class FirstKillRecordsTest : public ::testing::Test {
 protected:
  // Serializes a request, passes it to the records and returns the reply sent under replyCmd. The
  // reply has to be sent before handle returns, because the callback writes to a local. If no such
  // reply comes, the caller gets a message with default values, so tests check ret or the fields
  // they need.
  template <class Reply, class Request>
  Reply ask(std::uint32_t cmd, const Request& request, std::uint32_t replyCmd) {
    Reply reply;
    const devserver::Send send = [&](std::uint32_t out, const google::protobuf::Message* msg) {
      if (out == replyCmd && msg != nullptr) reply.CopyFrom(*msg);
    };
    EXPECT_TRUE(records.handle(cmd, request.SerializeAsString(), send));
    return reply;
  }
  pro_battle_record::SGetBattleRecordInfo info(std::int64_t id) {
    pro_battle_record::CGetBattleRecordInfo request;
    request.set_battle_record_id(id);
    return ask<pro_battle_record::SGetBattleRecordInfo>(game_cmd::CGetBattleRecordInfo, request, game_cmd::SGetBattleRecordInfo);
  }
  pro_battle_record::SGetBattleRecordReplay replay(std::int64_t id) {
    pro_battle_record::CGetBattleRecordReplay request;
    request.set_battle_record_id(id);
    return ask<pro_battle_record::SGetBattleRecordReplay>(game_cmd::CGetBattleRecordReplay, request,
                                                          game_cmd::SGetBattleRecordReplay);
  }

  // The records read this clock through the lambda, so a test moves time on by changing the field.
  std::int64_t now = 1457165229;
  FirstKillRecords records{[this] { return now; }};
};

TEST_F(FirstKillRecordsTest, OnlyTheFirstClearIsKeptAndAnsweredByItsId) {
  EXPECT_TRUE(records.keepFirst(40003, {"alice", 1200, 101}, {7, 3, group(50011), {group(50003)}, 900, "山丘入口"}));
  // A minute passes and the second clear differs in name, power and hero, so a record that was
  // overwritten would show in the summary, also by its time.
  now += 60;
  EXPECT_FALSE(records.keepFirst(40003, {"bob", 9000, 102}, {8, 3, group(50011), {group(50003)}, 900, "山丘入口"}));
  const auto* kept = records.ofStage(40003);
  ASSERT_NE(kept, nullptr);
  pro_common::ReplayRef ref;
  records.describe(40003, ref);
  EXPECT_EQ(ref.replay_player_name(), "alice");
  EXPECT_EQ(ref.battle_record_id(), kept->id);

  const auto summary = info(kept->id);
  ASSERT_EQ(summary.ret(), error_message::SUCCESS);
  EXPECT_EQ(summary.info().attacker_name(), "alice");
  EXPECT_EQ(summary.info().attacker_power(), 1200);
  EXPECT_EQ(summary.info().attacker_hero_configid(), 101);
  EXPECT_EQ(summary.info().timestamp(), 1457165229) << "the time of the first clear";
  // One past the only id handed out belongs to no record. Both the summary and the replay must
  // refuse it, and the replay must not carry a battle along.
  EXPECT_EQ(info(kept->id + 1).ret(), error_message::ERROR_REQ_ID);
  EXPECT_EQ(replay(kept->id + 1).ret(), error_message::ERROR_REQ_ID);
  EXPECT_FALSE(replay(kept->id + 1).has_replay());
}

TEST_F(FirstKillRecordsTest, TheClientLoadsTheStoredBattleWithTheServersFighters) {
  const auto ours = group(50011);
  const auto first = group(50003);
  const auto second = group(50012);
  ASSERT_TRUE(records.keepFirst(40005, {"alice", 1200, 101}, {77, 2, ours, {first, second}, 900, "溪邊營地"}));
  const auto answer = replay(records.ofStage(40005)->id);
  ASSERT_EQ(answer.ret(), error_message::SUCCESS);
  const auto& stored = answer.replay();
  // Filled by position, so the order must follow the struct: seed, stars, the two formations, then
  // the two powers. The last, optional member is left empty.
  app::StoredBattle battle{stored.seed(), stored.result_star(), stored.attacker_formation(), stored.defender_formation(),
                           stored.attacker_power(), stored.defender_power(), std::nullopt};
  app::CFightData fight;
  const auto refused = app::loadStoredBattle(battle, static_cast<int>(app::Define::PK_TYPE::Video), fight);
  // The loader returns a text when it refuses a battle and nothing on success. The text is read
  // only if the assertion fails, so the dereference is never reached on an empty value.
  ASSERT_FALSE(refused) << *refused;
  EXPECT_EQ(fight.seed, 77);
  EXPECT_EQ(stored.result_star(), 2);
  EXPECT_EQ(fight.pk_type, static_cast<int>(app::Define::PK_TYPE::Video));
  // Comparing the JSON checks the fighters as they are stored, field by field, and a mismatch can
  // be read in the test output.
  EXPECT_EQ(fight::HeroRecordsToJson(fight.our_heroes), fight::HeroRecordsToJson(ours));
  // The first defending group becomes the opponents on the field, and later groups go to the
  // waiting list in order. With two groups stored, exactly one waits.
  EXPECT_EQ(fight::HeroRecordsToJson(fight.peer_heroes), fight::HeroRecordsToJson(first));
  ASSERT_EQ(fight.peer_heroes_voide.size(), 1u) << "the second wave waits";
  EXPECT_EQ(fight::HeroRecordsToJson(fight.peer_heroes_voide.front().heros), fight::HeroRecordsToJson(second));
  EXPECT_EQ(stored.info().attacker_name(), "alice");
  EXPECT_EQ(stored.info().defender_name(), "溪邊營地");
}

}  // namespace
