// A new account's first month on the local server, played over the game link with no screens:
// the server runs in-process on a clock this test owns, with counted battle seeds and a fixed
// draw seed. The player wakes at the three meal windows and before dawn (never more than 8 hours
// apart); each waking it takes the meal and the day's free rewards (the seven-day login reward of
// every account day reached, the daily sign-in, the login-days steps, the free level gifts, the
// seven-day missions it has done and the chests they open), spends its energy on the
// furthest stage it can win (a stage lost in a waking is not tried again in it; out of energy, it
// drinks the energy potions it holds, one at every empty bar, as a player does), sweeps cleared
// stages once it may (fights them again before, or when no sweep is left), claims its done tasks
// and star chests and plays its daily stages; it makes pets of the chips it won, puts won pets of new kinds into its open
// slots, feeds them its food pets and grows its lineup's equipment and leader with the gold it
// has; it buys nothing. A row per day is printed. The check fails when a day ends with the
// level, the chapter and the power all unchanged, when the power falls, when a chapter's opening
// level or a feature's (`level_*` of st_const_data) is reached more than 2 days off the day the
// declared curve gives it, and when a chapter's boss is still unbeaten 3 days after the next
// chapter's opening level was reached.
#include "GameServer.h"
#include "LineupPower.h"
#include "SevenDayService.h"
#include "StageBattles.h"
#include "TableRows.h"
#include "net/NetTestSupport.h"

#include "login.pb.h"
#include "packages/net/EngineSocket.h"
#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_active_level_pack.pb.h"
#include "pro_active_login_addup.pb.h"
#include "pro_dine.pb.h"
#include "pro_equip.pb.h"
#include "pro_formation.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_mission.pb.h"
#include "pro_rank.pb.h"
#include "pro_seven_days_activity.pb.h"
#include "pro_signin.pb.h"
#include "pro_tollgate.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using packages::net::NetEngine;

constexpr const char* kDigestKey = "monthdigestkey";
constexpr int kDays = 30;
// A server midnight (UTC+8): the account is made at the first waking after it.
constexpr std::int64_t kFirstMidnight = 1798387200;
// The wakings of a server day, in seconds after its midnight: before dawn, and in the lunch,
// supper and midnight-snack windows.
constexpr std::int64_t kWakings[] = {4 * 3600 + 1800, 12 * 3600 + 1800, 18 * 3600 + 1800, 21 * 3600 + 1800};
constexpr double kCurveSlackDays = 2;
constexpr double kBossSlackDays = 3;

// The campaign as the tables lay it out: the main-line stages in order with their chapter and
// energy, each chapter's opening level and its boss (its last stage).
struct Campaign {
  struct Stage {
    int id = 0;
    int chapter = 0;
    std::int64_t energy = 0;
  };
  std::vector<Stage> stages;
  std::map<int, int> enterLevel;
  std::map<int, int> boss;

  static Campaign read(const std::string& folder) {
    Campaign c;
    const auto chapters = devserver::readTable(folder, "st_chapter");
    const auto lairs = devserver::readTable(folder, "st_lair");
    const auto tollgates = devserver::readTable(folder, "st_tollgate");
    constexpr std::int64_t kFirstEliteChapter = 20001;
    for (const auto& row : chapters)
      if (devserver::number(row, "config_id") < kFirstEliteChapter)
        c.enterLevel[static_cast<int>(devserver::number(row, "config_id"))] = static_cast<int>(devserver::number(row, "enter_level"));
    for (const auto& row : tollgates) {
      if (devserver::number(row, "tollgate_type") != 1) continue;
      const nlohmann::json* lair = devserver::findRow(lairs, "config_id", devserver::number(row, "lair"));
      const int chapter = lair ? static_cast<int>(devserver::number(*lair, "chapter_id")) : 0;
      if (c.enterLevel.count(chapter) == 0) continue;  // the tutorial's own stages
      c.stages.push_back({static_cast<int>(devserver::number(row, "config_id")), chapter, devserver::number(row, "energy")});
    }
    std::sort(c.stages.begin(), c.stages.end(), [](const Stage& a, const Stage& b) { return a.id < b.id; });
    for (const Stage& s : c.stages) c.boss[s.chapter] = std::max(c.boss[s.chapter], s.id);
    return c;
  }
};

// The declared curve of the campaign's tables: the server day (0: the first) each player level
// is reached at, joined by straight lines; empty when the file is not there.
std::vector<std::pair<int, double>> declaredCurve() {
  const std::filesystem::path file = PET_SOURCE_DIR "/tools/campaigntables/curve.json";
  std::vector<std::pair<int, double>> points;
  if (!std::filesystem::exists(file)) return points;
  std::ifstream in(file);
  const nlohmann::json curve = nlohmann::json::parse(in, nullptr, false);
  if (!curve.is_object() || !curve.contains("player_levels")) return points;
  for (const auto& point : curve["player_levels"].value("days", nlohmann::json::array()))
    points.emplace_back(point.at(0).get<int>(), point.at(1).get<double>());
  return points;
}

std::optional<double> curveDay(const std::vector<std::pair<int, double>>& curve, int level) {
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const auto [l0, d0] = curve[i - 1];
    const auto [l1, d1] = curve[i];
    if (level >= l0 && level <= l1) return d0 + (d1 - d0) * (level - l0) / std::max(1, l1 - l0);
  }
  return std::nullopt;
}

class FirstMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto battles = devserver::StageBattles::load(PET_SOURCE_DIR "/res/data",
                                                 PET_SOURCE_DIR "/tools/devserver/data/stage_battles.json", &error);
    ASSERT_TRUE(battles) << error;
    devserver::GameServer::Options options;
    options.loginDigestKey = kDigestKey;
    options.tablesFolder = PET_SOURCE_DIR "/res/data";
    options.stageBattles = std::make_shared<const devserver::StageBattles>(std::move(*battles));
    options.clock = [this] { return serverNow; };
    options.nextSeed = devserver::GameServer::seedsCountedFrom(1);
    options.drawSeed = 20261230;
    options.player.created = false;
    options.sampleLeague = false;
    server = std::make_unique<devserver::GameServer>(options);
    ASSERT_TRUE(server->start(&error)) << error;

    engine::TcpSocket::Options socketOptions;
    socketOptions.clock = [this] { return clientNow; };
    NetEngine::Settings settings;
    settings.services = {packages::net::engineSockets(socketOptions), nettest::protocol(),
                         std::make_shared<nettest::RecordingOverlay>(), [](int, const std::string&) {}};
    settings.buildChannel = 0;
    settings.loginDigestKey = kDigestKey;
    net = std::make_unique<NetEngine>(std::move(settings), host, scheduler);
    net->registerCallback(game_cmd::SLogin, packages::net::typed<login::SLogin>([this](const login::SLogin* login) {
      if (login && login->ret() == error_message::CREATE_PLAYER) {
        login::CCreatePlayer create;
        create.set_name("月行者");
        net->sendMessage(game_cmd::CCreatePlayer, &create);
        return;
      }
      if (!login || login->ret() != error_message::SUCCESS) return;
      host.loggedIn = true;
      net->setSessionToken(login->session_token());
      net->sendMessage(game_cmd::CFirstPack);
    }));
    for (const std::uint32_t cmd :
         {game_cmd::SFirstPack, game_cmd::SStartTollgate, game_cmd::SMopUpTollgate, game_cmd::STollgateData,
          game_cmd::SMissionData, game_cmd::SGetMissionReward, game_cmd::SGetAllChapterReward, game_cmd::SHaveLunch,
          game_cmd::SHaveSupper, game_cmd::SHaveMidnightSnack, game_cmd::SEquipmentAutoEnhance, game_cmd::SHeroBreakup,
          game_cmd::SGetRefreshTimes, game_cmd::SStartDailyTollgate,
          game_cmd::SSaveFormation, game_cmd::SHeroUplevel, game_cmd::SComposeChip, game_cmd::SUseProp,
          game_cmd::SGetServerDaysInfo, game_cmd::SGetLoginReward, game_cmd::SGetSignReward, game_cmd::SLoginAddupData,
          game_cmd::SFetchLoginAddupReward, game_cmd::SActiveLevelPackData, game_cmd::SGetActiveLevelPack,
          game_cmd::SGetSevenDayMissReward, game_cmd::SGetFiniMissNumReward})
      // Every reply is kept as it came, whatever its class, under the command's own message name.
      net->registerCallback(cmd, packages::net::NetBase::Handler(
                                     [this, cmd](const google::protobuf::Message* m) {
                                       std::unique_ptr<google::protobuf::Message> copy;
                                       if (m) {
                                         copy.reset(m->New());
                                         copy->CopyFrom(*m);
                                       }
                                       replies[cmd] = std::move(copy);
                                     },
                                     std::string(packages::proto::gameCommands().byNumber(cmd)->fullMessageName)));
  }

  // No reply of the local server is refused by its ranges over the month.
  void TearDown() override {
    if (net) {
      EXPECT_EQ(net->refusedReplies(), 0) << "replies refused by their ranges";
    }
  }

  template <class Done>
  bool pump(Done done, int maxSteps = 2000) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      clientNow += 0.01;
      net->poll();
      server->poll(0);
    }
    return done();
  }

  template <class Reply>
  Reply ask(std::uint32_t cmd, const google::protobuf::Message* msg, std::uint32_t replyCmd) {
    replies.erase(replyCmd);
    net->sendMessage(cmd, msg, true);
    Reply reply;
    if (!pump([&] { return replies.count(replyCmd) != 0; })) {
      ADD_FAILURE() << "no reply " << replyCmd << " to " << cmd;
      return reply;
    }
    if (const auto& got = replies[replyCmd]) reply.CopyFrom(*got);
    return reply;
  }

  std::int64_t serverNow = kFirstMidnight + kWakings[0];
  double clientNow = 0;
  std::unique_ptr<devserver::GameServer> server;
  nettest::AccountHost host{"month-player"};
  engine::Scheduler scheduler;
  std::unique_ptr<NetEngine> net;
  std::map<std::uint32_t, std::unique_ptr<google::protobuf::Message>> replies;
};

TEST_F(FirstMonth, ANewAccountClimbsEveryDay) {
  const auto started = std::chrono::steady_clock::now();
  const std::string folder = PET_SOURCE_DIR "/res/data";
  const Campaign campaign = Campaign::read(folder);
  ASSERT_FALSE(campaign.stages.empty());
  const auto consts = devserver::readTable(folder, "st_const_data");
  const auto constant = [&](const char* key) {
    const auto values = devserver::constList(consts, key);
    return values.empty() ? 0 : static_cast<int>(values.front());
  };
  const int sweepLevel = constant("level_tollgate_saodang");
  const auto curve = declaredCurve();
  const devserver::LineupPower power(folder);

  net->connect("127.0.0.1", server->port());
  ASSERT_TRUE(pump([this] { return replies.count(game_cmd::SFirstPack) != 0; })) << "the new account did not log in";
  auto& info = server->player().info;

  std::map<int, int> stars;
  const auto stageData = ask<pro_tollgate::STollgateData>(game_cmd::CTollgateData, nullptr, game_cmd::STollgateData);
  for (const auto& entry : stageData.tollgate_datas()) stars[entry.tollgate_id()] = entry.star_result_size();

  std::map<int, double> levelReachedOn;  // level -> the fractional day it was reached
  for (int level = 1; level <= info.level(); ++level) levelReachedOn[level] = 0;
  const auto dayNow = [&] { return static_cast<double>(serverNow - kFirstMidnight) / 86400.0; };
  const auto noteLevel = [&] {
    for (int level = 1; level <= info.level(); ++level) levelReachedOn.try_emplace(level, dayNow());
  };
  const auto lineupPower = [&] { return power.of(server->lineup().pets()); };
  const auto chapterReached = [&] {
    int reached = 0;
    for (const auto& stage : campaign.stages)
      if (stars[stage.id] > 0) reached = std::max(reached, stage.chapter);
    return reached;
  };
  std::map<int, double> bossBeatenOn;
  // The daily stages by type (id / 100): their degrees in order with the level each needs, and
  // the highest degree cleared.
  std::map<int, std::vector<std::pair<int, int>>> dailyStages;
  for (const auto& row : devserver::readTable(folder, "st_daily_tollgate"))
    dailyStages[static_cast<int>(devserver::number(row, "config_id")) / 100].emplace_back(
        static_cast<int>(devserver::number(row, "config_id")), static_cast<int>(devserver::number(row, "player_level")));
  for (auto& [type, degrees] : dailyStages) std::sort(degrees.begin(), degrees.end());
  std::map<int, int> dailyCleared;
  // The pet chips (chip type 1) and how many make their pet.
  std::map<int, std::int64_t> petChips;
  for (const auto& row : devserver::readTable(folder, "st_chip"))
    if (devserver::number(row, "chip_type") == 1 && devserver::number(row, "use_number") > 0)
      petChips[static_cast<int>(devserver::number(row, "config_id"))] = devserver::number(row, "use_number");
  // The fighting kinds (is_pet 1): the others are food.
  std::set<int> fighters;
  for (const auto& row : devserver::readTable(folder, "st_hero"))
    if (devserver::number(row, "is_pet") == 1) fighters.insert(static_cast<int>(devserver::number(row, "config_id")));
  std::vector<std::string> failures;
  int fights = 0;

  const auto fight = [&](int stage) {
    pro_tollgate::CStartTollgate start;
    start.set_tollgate_id(stage);
    const auto reply = ask<pro_tollgate::SStartTollgate>(game_cmd::CStartTollgate, &start, game_cmd::SStartTollgate);
    ++fights;
    noteLevel();
    if (reply.ret() != error_message::SUCCESS || reply.star_result_size() == 0) return false;
    stars[stage] = std::max(stars[stage], reply.star_result_size());
    for (const auto& [chapter, boss] : campaign.boss)
      if (boss == stage) bossBeatenOn.try_emplace(chapter, dayNow());
    return true;
  };
  const auto sweep = [&](int stage) {
    pro_tollgate::CMopUpTollgate run;
    run.set_tollgate_id(stage);
    run.set_times(1);
    const bool swept = ask<pro_tollgate::SMopUpTollgate>(game_cmd::CMopUpTollgate, &run, game_cmd::SMopUpTollgate).ret() ==
                       error_message::SUCCESS;
    noteLevel();
    return swept;
  };

  // The energy potions (st_prop effect 1) and how many were drunk.
  std::vector<int> potions;
  for (const auto& row : devserver::readTable(folder, "st_prop"))
    if (devserver::number(row, "effect") == 1) potions.push_back(static_cast<int>(devserver::number(row, "config_id")));
  int drunk = 0;
  const auto drinkPotion = [&] {
    for (const int potion : potions) {
      if (server->goods().count(devserver::PlayerGoods::kItem, potion) == 0) continue;
      pro_item::CUseProp use;
      use.set_prop_id(potion);
      use.set_use_number(1);
      if (ask<pro_item::SUseProp>(game_cmd::CUseProp, &use, game_cmd::SUseProp).ret() != error_message::SUCCESS) return false;
      ++drunk;
      return true;
    }
    return false;
  };

  // The free rewards a player without purchases claims: the seven-day login rewards (st_seven_days_active
  // rows of client_type 1) by account day, the daily sign-in, the login-days activity's steps
  // (type 15, as its description lists them) and the free pack of each level gift (st_level_pack)
  // reached.
  std::set<int> loginDays, countingMissions;
  for (const auto& row : devserver::readTable(folder, "st_seven_days_active")) {
    if (devserver::number(row, "client_type") == 1) loginDays.insert(static_cast<int>(devserver::number(row, "day")));
    const auto kind = devserver::SevenDayService::kindOf(row);
    if (kind != devserver::SevenDayService::Kind::None && devserver::number(row, "fin_cond") != 2)
      countingMissions.insert(static_cast<int>(devserver::number(row, "config_id")));
  }
  std::set<int> loginDaySteps;
  for (const auto& [name, text] : server->activities().descriptionFiles()) {
    const nlohmann::json description = nlohmann::json::parse(text, nullptr, false);
    if (description.is_discarded() || description["body"].value("activeType", 0) != 15) continue;
    for (const auto& step : description["body"].value("rechargeType", nlohmann::json::array()))
      loginDaySteps.insert(step.value("days", 0));
  }
  // The carnival's chests, as its window knows them: four rows of each edition, opened at the
  // finished-mission count of their `param1`.
  const std::map<int, std::vector<int>> chestRows = {{1, {146, 147, 148, 149}}, {2, {219, 220, 221, 222}}};
  std::map<int, std::int64_t> chestThreshold;
  for (const auto& row : devserver::readTable(folder, "st_seven_days_active"))
    chestThreshold[static_cast<int>(devserver::number(row, "config_id"))] = devserver::number(row, "param1");
  std::map<int, int> levelGifts;  // st_level_pack row -> its level
  for (const auto& row : devserver::readTable(folder, "st_level_pack"))
    levelGifts[static_cast<int>(devserver::number(row, "config_id"))] = static_cast<int>(devserver::number(row, "level"));
  int loginRewards = 0, signIns = 0, loginDayRewards = 0, levelGiftsTaken = 0, missionsClaimed = 0, countedClaimed = 0,
      chestsOpened = 0;
  const auto claimFreeRewards = [&] {
    std::set<int> taken;
    for (const int type : {1, 2}) {
      pro_rank::CGetServerDaysInfo days;
      days.set_seven_days_type(type);
      const auto reply = ask<pro_rank::SGetServerDaysInfo>(game_cmd::CGetServerDaysInfo, &days, game_cmd::SGetServerDaysInfo);
      taken.insert(reply.login_get().begin(), reply.login_get().end());
      // The carnival's missions done (its level targets and main stages won, as the month goes)
      // are claimed too, and then the chests their count reaches.
      for (const auto& mission : reply.mission_data()) {
        if (mission.is_fin() != 1) continue;
        pro_seven_days_activity::CGetSevenDayMissReward claim;
        claim.set_mission_id(mission.mission_id());
        const int result = ask<pro_seven_days_activity::SGetSevenDayMissReward>(game_cmd::CGetSevenDayMissReward, &claim,
                                                                                 game_cmd::SGetSevenDayMissReward)
                               .result();
        EXPECT_EQ(result, error_message::SUCCESS) << "the seven-day mission " << mission.mission_id();
        if (result == error_message::SUCCESS) ++missionsClaimed;
        if (result == error_message::SUCCESS && countingMissions.count(mission.mission_id())) ++countedClaimed;
      }
      const auto counted = ask<pro_rank::SGetServerDaysInfo>(game_cmd::CGetServerDaysInfo, &days, game_cmd::SGetServerDaysInfo);
      const std::set<std::int64_t> opened(counted.fini_miss_num_get().begin(), counted.fini_miss_num_get().end());
      for (const int row : chestRows.at(type)) {
        if (chestThreshold[row] > counted.fini_miss_num() || opened.count(chestThreshold[row])) continue;
        pro_seven_days_activity::CGetFiniMissNumReward claim;
        claim.set_mission_id(row);
        const int result = ask<pro_seven_days_activity::SGetFiniMissNumReward>(game_cmd::CGetFiniMissNumReward, &claim,
                                                                                game_cmd::SGetFiniMissNumReward)
                               .result();
        EXPECT_EQ(result, error_message::SUCCESS) << "the seven-day chest " << row;
        if (result == error_message::SUCCESS) ++chestsOpened;
      }
    }
    for (const int day : loginDays) {
      if (day > info.create_days() || taken.count(day)) continue;
      pro_signin::CGetLoginReward claim;
      claim.set_day(day);
      const int result = ask<pro_signin::SGetLoginReward>(game_cmd::CGetLoginReward, &claim, game_cmd::SGetLoginReward).result();
      EXPECT_EQ(result, error_message::SUCCESS) << "the login reward of account day " << day;
      if (result == error_message::SUCCESS) ++loginRewards;
    }
    if (ask<pro_signin::SGetSignReward>(game_cmd::CGetSignReward, nullptr, game_cmd::SGetSignReward).ret() ==
        error_message::SUCCESS)
      ++signIns;
    const auto steps = ask<pro_active_login_addup::SLoginAddupData>(game_cmd::CLoginAddupData, nullptr, game_cmd::SLoginAddupData);
    const std::set<int> rewarded(steps.rewarded().begin(), steps.rewarded().end());
    for (const int step : loginDaySteps) {
      if (step > steps.login_times() || rewarded.count(step)) continue;
      pro_active_login_addup::CFetchLoginAddupReward claim;
      claim.set_days(step);
      const int ret = ask<pro_active_login_addup::SFetchLoginAddupReward>(game_cmd::CFetchLoginAddupReward, &claim,
                                                                           game_cmd::SFetchLoginAddupReward)
                          .ret();
      EXPECT_EQ(ret, error_message::SUCCESS) << "the login-days reward of " << step << " days";
      if (ret == error_message::SUCCESS) ++loginDayRewards;
    }
    const auto gifts =
        ask<pro_active_level_pack::SActiveLevelPackData>(game_cmd::CActiveLevelPackData, nullptr, game_cmd::SActiveLevelPackData);
    for (const auto& [row, level] : levelGifts) {
      if (level > info.level() || (gifts.fetch_rewards() >> (row - 1) & 1) != 0) continue;
      pro_active_level_pack::CGetActiveLevelPack claim;
      claim.set_get_type(1);
      claim.set_config_id(row);
      const int ret =
          ask<pro_active_level_pack::SGetActiveLevelPack>(game_cmd::CGetActiveLevelPack, &claim, game_cmd::SGetActiveLevelPack)
              .ret();
      EXPECT_EQ(ret, error_message::SUCCESS) << "the free level gift of level " << level;
      if (ret == error_message::SUCCESS) ++levelGiftsTaken;
    }
  };

  const auto waking = [&](std::int64_t offset) {
    ask<pro_player::SGetRefreshTimes>(game_cmd::CGetRefreshTimes, nullptr, game_cmd::SGetRefreshTimes);
    claimFreeRewards();
    if (offset == kWakings[1]) ask<pro_dine::SHaveLunch>(game_cmd::CHaveLunch, nullptr, game_cmd::SHaveLunch);
    if (offset == kWakings[2]) ask<pro_dine::SHaveSupper>(game_cmd::CHaveSupper, nullptr, game_cmd::SHaveSupper);
    if (offset == kWakings[3]) ask<pro_dine::SHaveMidnightSnack>(game_cmd::CHaveMidnightSnack, nullptr, game_cmd::SHaveMidnightSnack);
    std::set<int> lost, noSweep;
    for (;;) {
      const std::int64_t energy = info.energy();
      // The furthest stage open to the player: the first not cleared, once its chapter opens.
      const Campaign::Stage* next = nullptr;
      for (const auto& stage : campaign.stages)
        if (stars[stage.id] == 0) {
          next = &stage;
          break;
        }
      if (next && !lost.count(next->id) && campaign.enterLevel.at(next->chapter) <= info.level() && energy >= next->energy) {
        if (!fight(next->id)) lost.insert(next->id);
        continue;
      }
      // A cleared stage short of three stars, the furthest first.
      const Campaign::Stage* again = nullptr;
      for (const auto& stage : campaign.stages)
        if (stars[stage.id] > 0 && stars[stage.id] < 3 && !lost.count(stage.id) && energy >= stage.energy) again = &stage;
      if (again) {
        if (!fight(again->id)) lost.insert(again->id);
        continue;
      }
      // Sweeps of the furthest three-star stage that still has tries.
      const Campaign::Stage* swept = nullptr;
      if (info.level() >= sweepLevel)
        for (const auto& stage : campaign.stages)
          if (stars[stage.id] == 3 && !noSweep.count(stage.id) && energy >= stage.energy) swept = &stage;
      if (swept) {
        if (!sweep(swept->id)) noSweep.insert(swept->id);
        continue;
      }
      // Before sweeps open (or with none left), the furthest cleared stage is fought again.
      const Campaign::Stage* replay = nullptr;
      for (const auto& stage : campaign.stages)
        if (stars[stage.id] > 0 && !lost.count(stage.id) && energy >= stage.energy) replay = &stage;
      if (replay) {
        if (!fight(replay->id)) lost.insert(replay->id);
        continue;
      }
      // Out of energy for every stage: it drinks an energy potion it holds, one at a time, to go on.
      if (!drinkPotion()) break;
    }
    const auto tasks = ask<pro_mission::SMissionData>(game_cmd::CMissionData, nullptr, game_cmd::SMissionData);
    for (const auto& task : tasks.mission_infos()) {
      if (task.status() != 3) continue;
      pro_mission::CGetMissionReward claim;
      claim.set_mission_id(task.mission_id());
      ask<pro_mission::SGetMissionReward>(game_cmd::CGetMissionReward, &claim, game_cmd::SGetMissionReward);
    }
    ask<pro_tollgate::SGetAllChapterReward>(game_cmd::CGetAllChapterReward, nullptr, game_cmd::SGetAllChapterReward);
    // The daily stages: per type the next degree while it is open and won (a first clear costs no
    // try), then the highest cleared degree until the day's tries are spent.
    for (auto& [type, degrees] : dailyStages) {
      int& cleared = dailyCleared[type];
      bool next = true;
      for (;;) {
        const auto open = std::find_if(degrees.begin(), degrees.end(), [&](const auto& d) { return d.first > cleared; });
        const bool tryNext = next && open != degrees.end() && open->second <= info.level();
        if (!tryNext && cleared == 0) break;
        pro_tollgate::CStartDailyTollgate start;
        start.set_daily_tollgate_id(tryNext ? open->first : cleared);
        const auto reply =
            ask<pro_tollgate::SStartDailyTollgate>(game_cmd::CStartDailyTollgate, &start, game_cmd::SStartDailyTollgate);
        ++fights;
        if (reply.ret() != error_message::SUCCESS) break;
        if (!tryNext && reply.win() == 0) break;  // a lost try costs nothing: the degree is left for the waking
        if (tryNext) {
          if (reply.win() != 0) cleared = open->first;
          else next = false;
        }
      }
    }
    // Won chips: every pet chip held in the number its pet needs becomes that pet.
    for (const auto& [chip, need] : petChips)
      while (server->goods().count(devserver::PlayerGoods::kPetChip, chip) >= need) {
        pro_item::CComposeChip compose;
        compose.set_chip_id(chip);
        if (ask<pro_item::SComposeChip>(game_cmd::CComposeChip, &compose, game_cmd::SComposeChip).ret() != error_message::SUCCESS)
          break;
      }
    // Won pets: every open empty slot takes the idle fighting pet of the highest level whose kind
    // does not stand yet (a slot not open yet refuses it).
    const auto held = [&] {
      std::vector<pro_hero::heroProto> pets;
      const auto heroes = server->goods().heroReply();
      pets.assign(heroes->hero().begin(), heroes->hero().end());
      std::sort(pets.begin(), pets.end(), [](const auto& a, const auto& b) { return a.hero_level() > b.hero_level(); });
      return pets;
    };
    for (int position = 2; position <= 6; ++position) {
      if (server->lineup().slot(position) != nullptr) continue;
      std::set<int> standing;
      for (const auto& pet : held())
        if (pet.position() != 0) standing.insert(pet.hero_id());
      for (const auto& pet : held()) {
        if (pet.position() != 0 || !fighters.count(pet.hero_id()) || standing.count(pet.hero_id())) continue;
        pro_formation::CSaveFormation save;
        save.set_position(position);
        save.set_hero_unique_id(pet.id());
        ask<pro_formation::SSaveFormation>(game_cmd::CSaveFormation, &save, game_cmd::SSaveFormation);
        break;
      }
    }
    // The standing pets other than the leader eat the idle food pets and the idle pets of a kind
    // already standing, one at a time, while the gold lasts and their level is below the cap.
    for (int position = 2; position <= 6; ++position) {
      const auto* slot = server->lineup().slot(position);
      if (slot == nullptr) continue;
      const std::int64_t subject = slot->hero_unique_id();
      for (;;) {
        std::set<int> standing;
        for (const auto& pet : held())
          if (pet.position() != 0) standing.insert(pet.hero_id());
        std::optional<std::int64_t> food;
        for (const auto& pet : held())
          if (pet.position() == 0 && (!fighters.count(pet.hero_id()) || standing.count(pet.hero_id()))) food = pet.id();
        if (!food) break;
        pro_hero::CHeroUplevel feed;
        feed.set_hero_unique_id(subject);
        feed.add_ids(*food);
        if (ask<pro_hero::SHeroUplevel>(game_cmd::CHeroUplevel, &feed, game_cmd::SHeroUplevel).ret() != error_message::SUCCESS)
          break;
      }
    }
    // Growth: the leader's breakthrough, then the equipment of every taken slot.
    if (const auto* slot = server->lineup().slot(1)) {
      pro_hero::CHeroBreakup breakup;
      breakup.set_hero_unique_id(slot->hero_unique_id());
      while (ask<pro_hero::SHeroBreakup>(game_cmd::CHeroBreakup, &breakup, game_cmd::SHeroBreakup).ret() == error_message::SUCCESS) {
      }
    }
    for (int position = 1; position <= 6; ++position) {
      if (server->lineup().slot(position) == nullptr) continue;
      pro_equip::CEquipmentAutoEnhance enhance;
      enhance.set_formation_slot(position);
      ask<pro_equip::SEquipmentAutoEnhance>(game_cmd::CEquipmentAutoEnhance, &enhance, game_cmd::SEquipmentAutoEnhance);
    }
    noteLevel();
  };

  const auto potionsHeld = [&] {
    std::int64_t held = 0;
    for (const int potion : potions) held += server->goods().count(devserver::PlayerGoods::kItem, potion);
    return held;
  };
  std::printf("day  level  chapter  power  gold    (fights so far; energy potions drunk so far, held)\n");
  int lastLevel = info.level(), lastChapter = chapterReached();
  std::int64_t lastPower = lineupPower();
  for (int day = 0; day < kDays; ++day) {
    for (const std::int64_t offset : kWakings) {
      serverNow = kFirstMidnight + day * 86400 + offset;
      waking(offset);
    }
    const int level = info.level(), chapter = chapterReached();
    const std::int64_t lineup = lineupPower();
    std::printf("%3d  %5d  %7d  %5lld  %lld    (%d; %d, %lld)\n", day + 1, level, chapter, static_cast<long long>(lineup),
                static_cast<long long>(info.gold()), fights, drunk, static_cast<long long>(potionsHeld()));
    if (level == lastLevel && chapter == lastChapter && lineup == lastPower)
      failures.push_back("day " + std::to_string(day + 1) + ": level, chapter and power all unchanged");
    if (lineup < lastPower) failures.push_back("day " + std::to_string(day + 1) + ": the lineup's power fell");
    lastLevel = level;
    lastChapter = chapter;
    lastPower = lineup;
  }

  // Opening levels against the declared curve.
  std::map<int, std::string> openings;
  for (const auto& [chapter, level] : campaign.enterLevel)
    if (level > 1) openings[level] += "chapter " + std::to_string(chapter) + " ";
  for (const auto& row : consts)
    if (const std::string key = row.value("key", std::string()); key.rfind("level_", 0) == 0)
      openings[static_cast<int>(devserver::number(row, "value"))] += key + " ";
  if (curve.empty()) std::printf("no declared curve (tools/campaigntables/curve.json): the opening days are not checked\n");
  for (const auto& [level, what] : openings) {
    const auto declared = curveDay(curve, level);
    if (!declared) continue;
    const auto reached = levelReachedOn.find(level);
    const double day = reached == levelReachedOn.end() ? kDays : reached->second;
    if (reached == levelReachedOn.end() && *declared > kDays - kCurveSlackDays) continue;  // due after the month
    std::printf("level %d (%s): reached on day %.1f, the curve says %.1f\n", level, what.c_str(), day, *declared);
    if (std::fabs(day - *declared) > kCurveSlackDays) {
      char line[200];
      std::snprintf(line, sizeof line, "level %d (%s) reached on day %.1f, the curve says %.1f", level, what.c_str(), day,
                    *declared);
      failures.push_back(line);
    }
  }
  // Each chapter's boss beaten within 3 days of the next chapter's opening level.
  for (auto it = campaign.enterLevel.begin(); it != campaign.enterLevel.end(); ++it) {
    const auto following = std::next(it);
    if (following == campaign.enterLevel.end()) break;
    const auto opened = levelReachedOn.find(following->second);
    if (opened == levelReachedOn.end() || opened->second + kBossSlackDays > kDays) continue;
    const auto beaten = bossBeatenOn.find(it->first);
    if (beaten == bossBeatenOn.end() || beaten->second > opened->second + kBossSlackDays)
      failures.push_back("the boss of chapter " + std::to_string(it->first) + " unbeaten 3 days after chapter " +
                         std::to_string(following->first) + " opened");
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%d fights in %.1f s; claimed %d seven-day login rewards, %d sign-ins, %d login-days rewards, %d level gifts, "
              "%d seven-day missions (%d of them counting ones), %d seven-day chests\n",
              fights, seconds, loginRewards, signIns, loginDayRewards, levelGiftsTaken, missionsClaimed, countedClaimed,
              chestsOpened);
  // A month covers the two weeks of login rewards, a sign-in a day, every login-days step and the
  // level gifts of the levels reached.
  EXPECT_EQ(loginRewards, static_cast<int>(loginDays.size())) << "seven-day login rewards claimed";
  EXPECT_EQ(signIns, kDays) << "daily sign-ins";
  EXPECT_EQ(loginDayRewards, static_cast<int>(std::count_if(loginDaySteps.begin(), loginDaySteps.end(),
                                                            [](int days) { return days <= kDays; })))
      << "login-days rewards claimed";
  EXPECT_EQ(levelGiftsTaken, static_cast<int>(std::count_if(levelGifts.begin(), levelGifts.end(), [&](const auto& gift) {
              return gift.second <= info.level();
            })))
      << "level gifts claimed";
  for (const auto& failure : failures) ADD_FAILURE() << failure;
#ifdef PET_MONTH_SECONDS_AT_MOST
  EXPECT_LE(seconds, PET_MONTH_SECONDS_AT_MOST) << "the month must play in under two minutes in the release tree";
#endif
}

}  // namespace
