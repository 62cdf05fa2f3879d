// The local server's own rules (st_server_rules): a table missing a rule, naming an unknown one,
// holding a value outside its range or moments of a day out of order keeps the server from
// starting, with the reason; the meals give the table's energy and diamonds within the table's
// hours; a rule moved out of the code (a league donation, the limited draw's window) is the table's.
#include "ActivityService.h"
#include "DrawTables.h"
#include "GameServer.h"
#include "LeagueService.h"
#include "LotteryService.h"
#include "ServerRules.h"
#include "support/TablesCopy.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_dine.pb.h"
#include "pro_guild.pb.h"
#include "pro_lottery.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A copy of the game's tables whose st_server_rules can be edited.
class RulesFolder {
 public:
  RulesFolder() : rows_(copy_.read("st_server_rules")) {}

  // Sets a rule's value (a new row when the table has none of that key); null removes the row.
  void set(const std::string& key, const nlohmann::json& value) {
    nlohmann::json kept = nlohmann::json::array();
    bool found = false;
    for (auto& row : rows_) {
      if (row["key"] != key) {
        kept.push_back(row);
        continue;
      }
      found = true;
      if (!value.is_null()) kept.push_back({{"key", key}, {"value", value}, {"document", ""}});
    }
    if (!found && !value.is_null()) kept.push_back({{"key", key}, {"value", value}, {"document", ""}});
    rows_ = std::move(kept);
    copy_.write("st_server_rules", rows_);
  }
  std::string path() const { return copy_.path(); }

 private:
  testsupport::TablesCopy copy_{"server-rules"};
  nlohmann::json rows_;
};

TEST(ServerRules, ABrokenTableKeepsTheServerFromStartingAndSaysWhy) {
  struct Case {
    const char* what;
    const char* key;
    nlohmann::json value;
    const char* reason;
  };
  const Case cases[] = {
      {"a rule missing", "meal_energy", nullptr, "meal_energy is missing"},
      {"above its range", "meal_energy", "1001", "meal_energy \"1001\" is not a number from 0 to 1000"},
      {"below its range", "sweep_most_runs", 0, "sweep_most_runs 0 is not a number from 1 to 100"},
      {"not a number", "meal_hours", "two", "meal_hours \"two\" is not a number"},
      {"a number with a tail", "lunch_hour", "12h", "lunch_hour \"12h\" is not a number"},
      {"a key no rule has", "meal_energi", "50", "no rule is named \"meal_energi\""},
      {"a moment of the day before the one it follows", "shop_refresh_hour_2", "9", "shop_refresh_hour_2 9 is not after shop_refresh_hour_1 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RulesFolder folder;
    folder.set(c.key, c.value);
    std::string error;
    EXPECT_FALSE(devserver::ServerRules::load(folder.path(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;

    const std::string refusal = testsupport::serverStartRefusal(folder.path());
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
  }
  std::string error;
  const auto rules = devserver::ServerRules::load(testsupport::sourceDir() + "/res/data", &error);
  ASSERT_TRUE(rules) << error;
  // A key the server's code reads but nobody declared is refused in every build, not read as 0.
  EXPECT_GT((*rules)["sweep_most_runs"], 0);
  EXPECT_THROW((*rules)["sweep_most_runz"], std::logic_error);
}

// A meal's energy and supper's diamonds are the table's; each meal opens at its hour for the
// table's hours (server time, UTC+8).
TEST(ServerRules, TheMealsGiveTheTablesEnergyAndDiamondsWithinItsHours) {
  RulesFolder folder;
  folder.set("meal_energy", "35");
  folder.set("supper_diamonds", "7");
  folder.set("supper_hour", "17");
  folder.set("meal_hours", "3");
  constexpr std::int64_t kMidnight = 20815LL * 86400 - 8 * 3600;  // a server day's first second
  std::int64_t now = kMidnight;
  pro_common::PlayerInfo info;
  pro_common::VipInfo vip;
  devserver::PlayerGoods goods(info, pro_item::SItemData(), pro_hero::SHerosData(), false);
  devserver::ActivityService activities(goods, vip, folder.path(), devserver::ServerRules::of(folder.path()), [&] { return now; });
  int ret = -1;
  std::int64_t diamond = -1;
  const auto supper = [&](int hour, int minute) {
    now = kMidnight + hour * 3600 + minute * 60;
    activities.handle(game_cmd::CHaveSupper, "", [&](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (cmd != game_cmd::SHaveSupper) return;
      const auto& reply = dynamic_cast<const pro_dine::SHaveSupper&>(*m);
      ret = reply.ret();
      diamond = reply.diamond();
    });
    return ret;
  };
  const std::int64_t energy = goods.count(devserver::PlayerGoods::kItem, 3);
  EXPECT_EQ(supper(16, 59), error_message::TIME_EXCEED);
  EXPECT_EQ(supper(19, 59), error_message::SUCCESS);  // open 17:00 to 19:59
  EXPECT_EQ(diamond, 7);
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, 3), energy + 35);
  EXPECT_EQ(supper(19, 59), error_message::REWARD_HAS_BEEN_GOT);
  now += 86400;
  EXPECT_EQ(supper(20, 0), error_message::TIME_EXCEED);
}

// A rule moved out of the code is the table's: a league donation costs and adds what the table
// says, and the limited draw's window is the table's length.
TEST(ServerRules, ALeaguesDonationAndTheLimitedDrawsWindowAreTheTables) {
  RulesFolder folder;
  const std::pair<const char*, const char*> edited[] = {{"league_donation_2_price", "70"},
                                                         {"league_donation_2_progress", "4"},
                                                         {"league_donation_2_personal", "640"},
                                                         {"limited_draw_window_seconds", "3600"}};
  for (const auto& [key, value] : edited) folder.set(key, value);
  const devserver::ServerRules rules = devserver::ServerRules::of(folder.path());
  pro_common::PlayerInfo sample, second;
  sample.set_player_id(10001);
  sample.set_diamond(100);
  second.set_player_id(880002);
  devserver::PlayerGoods goods(sample, pro_item::SItemData(), pro_hero::SHerosData(), false);
  devserver::LeagueService::Hooks hooks;
  hooks.goods = &goods;
  hooks.clock = [] { return 1798790400; };
  devserver::LeagueService leagues(std::move(hooks), sample, second, folder.path(), rules);
  const int progress = leagues.leagueOf(10001)->progress;
  const std::int64_t personal = leagues.member(10001)->personal;
  pro_guild::CDonate donate;
  donate.set_donate_type(2);
  int ret = -1;
  leagues.handle(10001, game_cmd::CDonate, donate.SerializeAsString(), [&](std::uint32_t cmd, const google::protobuf::Message* m) {
    if (cmd == game_cmd::SDonate) ret = dynamic_cast<const pro_guild::SDonate&>(*m).ret();
  });
  ASSERT_EQ(ret, error_message::SUCCESS);
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, 2), 30);
  EXPECT_EQ(leagues.leagueOf(10001)->progress, progress + 4);
  EXPECT_EQ(leagues.member(10001)->personal, personal + 640);

  std::string error;
  auto draws = devserver::DrawTables::load(folder.path(), rules, &error);
  ASSERT_TRUE(draws) << error;
  pro_common::VipInfo vip;
  std::int64_t now = 1798790400 + 5400;  // an hour and a half into a 48-hour window, past a one-hour one
  devserver::LotteryService lottery(std::move(draws), goods, vip, [&] { return now; }, 1);
  const auto limited = lottery.state().datas(2);
  ASSERT_EQ(limited.lottery_type(), 3);
  EXPECT_EQ(limited.limit_lottery_begin(), now / 3600 * 3600);
}

}  // namespace
