// The stage battle controllers: start events become requests, the server's answer prepares the
// battle input and enters the battle scene, and the stage and tower records follow the server.
#include "ControllerFixture.h"
#include "app/controllers/TollgateCtrl.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Tollgate/StageRecords.h"
#include "packages/proto/ErrorMessage.h"
#include "player.pb.h"
#include "pro_arena.pb.h"
#include "pro_fightback.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"
#include "support/TestFolders.h"

#include <optional>
#include <tuple>

using namespace nettest;

namespace {

// The tables are parsed on the first call and then shared by the whole test run; the object is
// never deleted, so references to it stay valid to the end. A load error is recorded with
// ADD_FAILURE because fatal gtest assertions need a void function, and it counts against whichever
// test called first.
const app::ConfigData& stageTables() {
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    app::LoadResult result = c->init(app::layeredSource({app::folderSource(testsupport::sourceDir() + "/tests/net/data/stage"),
                                                         app::folderSource(testsupport::sourceDir() + "/tests/app/data"),
                                                         app::folderSource(testsupport::sourceDir() + "/res/data")}));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

constexpr int kMainStage = 40001;      // waves 50001 and 50003, not the chapter's last
constexpr int kLastMainStage = 40002;  // the chapter's last stage
constexpr int kEliteStage = 40003;
constexpr int kGuildStage = 40004;
// Its row is in the tables, but the monster group it names is not, so the failure appears only
// once the waves are looked up.
constexpr int kStageWithUnknownGroup = 40005;
// Used as an item id together with reward type 1.
constexpr int kGold = 1;

// Runs both controllers over real table data and a recorded line. A test sets the record fields a
// start reads, dispatches the event, checks the request, then feeds a reply through receive() and
// looks at records, scenes and errors.
class StageBattles : public ControllerTest {
 protected:
  // The order matters: the context takes a reference to the new data manager, and the controllers
  // are built from the new context, so data, context and controllers are replaced in that
  // sequence. The init() calls come last because the controllers react to events and replies only
  // while registered.
  StageBattles() {
    app::DataServices services;
    data = std::make_unique<app::DyDataManager>(stageTables(), services);
    // Copying the fixture's hooks keeps those not overridden here; only the two below are
    // replaced.
    auto hooks = context->hooks;
    // The save is logged in the same list as the scene names, so one comparison can prove that the
    // teams are saved before the battle scene is entered.
    hooks.saveFightTeams = [this] { scenes.push_back("saved"); };
    hooks.enterScene = [this](std::string_view scene) { scenes.emplace_back(scene); };
    context = std::make_unique<app::ControllerContext>(app::ControllerContext{*net, *data, center, serverTime, texts, hooks});
    // Ties the records to the data manager, which is why data->reset() clears them in the last
    // test.
    records.attachTo(*data);
    tollgateCtrl = std::make_unique<app::TollgateCtrl>(*context, records, spaceCrack);
    towerCtrl = std::make_unique<app::TowerCtrl>(*context, records);
    tollgateCtrl->init();
    towerCtrl->init();
  }

  // The event carries no stage, so the id must be in the record before the dispatch.
  void startStage(int stage) {
    records.tollgate.current_tollgate_id = stage;
    center.DispichEvent(app::QelEvent::BattleStart);
  }
  // A successful start reply. The star list is what tells the outcome: won(1, {}) is a lost battle
  // in spite of its SUCCESS code.
  static pro_tollgate::SStartTollgate won(std::int64_t seed, std::initializer_list<int> stars) {
    pro_tollgate::SStartTollgate reply;
    reply.set_ret(error_message::SUCCESS);
    reply.set_seed(seed);
    for (int s : stars) reply.add_star_result(s);
    return reply;
  }
  // A template because the stage reply and the counter-attack reply are different message classes
  // with the same rewards field.
  template <class Reply>
  static void addReward(Reply& reply, int type, int item, std::int64_t number) {
    auto* r = reply.add_rewards();
    r->set_reward_type(type);
    r->set_item_id(item);
    r->set_number(number);
  }
  // Looks only at the newest request and decodes it as Request. With nothing sent it fails the
  // test and returns a default message, since ASSERT cannot be used in a function with a return
  // value and back() on an empty list would be undefined.
  template <class Request>
  Request lastRequest(std::uint32_t cmd) const {
    Request request;
    auto sent = line->requests();
    EXPECT_FALSE(sent.empty());
    if (sent.empty()) return request;
    EXPECT_EQ(sent.back().first, cmd);
    request.ParseFromString(sent.back().second);
    return request;
  }

  // Members are destroyed in reverse order, so keep the records above the controllers that were
  // built with them.
  app::StageRecords records;
  app::SpaceCrackData spaceCrack;
  std::unique_ptr<app::TollgateCtrl> tollgateCtrl;
  std::unique_ptr<app::TowerCtrl> towerCtrl;
  std::vector<std::string> scenes;
};

TEST_F(StageBattles, MainStageStartsFromTheServersSeedWithItsWavesInOrder) {
  startStage(kMainStage);
  EXPECT_EQ(lastRequest<pro_tollgate::CStartTollgate>(game_cmd::CStartTollgate).tollgate_id(), kMainStage);
  // Decided when the start event is handled, before any reply: the stage has no stars on record
  // yet.
  EXPECT_TRUE(records.tollgate.is_first_Tollgate);

  receive(game_cmd::SStartTollgate, won(123456789, {1, 3}));
  const app::CFightData& fight = records.fight;
  EXPECT_EQ(fight.seed, 123456789);
  EXPECT_EQ(fight.backgroundid, 801);
  EXPECT_EQ(fight.currentMonsterGroup(), 50001);
  // The current group is held apart from the queue: of the two waves 50001 and 50003, only the
  // second is still waiting.
  EXPECT_EQ(fight.queuedMonsterGroups(),
            std::vector<std::int64_t>{50003});
  EXPECT_EQ(fight.pk_type, 1);
  EXPECT_EQ(records.tollgate.current_star, (std::vector<app::StarEntry>{{1, false}, {3, false}}));
  EXPECT_EQ(scenes, (std::vector<std::string>{"saved", "BattleScene"}));
  EXPECT_TRUE(errors.empty());
}

// A career start's restriction reaches the side the stage battle is built with (pets of another
// career carry skill 3); a start of any other kind builds the plain side, so a daily battle after
// a career battle is the one the server fights.
TEST_F(StageBattles, OnlyTheCareerStartRestrictsThePlayersSide) {
  data->dyHero().addProtoHero(app::ProtoHero{101, 60, 0, 5, 0, 1, {}, {}, {}, {}});  // career 1
  data->dyHero().addProtoHero(app::ProtoHero{102, 61, 0, 5, 0, 2, {}, {}, {}, {}});  // career 2
  // Pet 101 stands at position 1 on battle place 5 and pet 102 at position 2 on place 1, so
  // ordering by place would swap them and the expectations below would fail.
  for (auto [position, battlePlace, pet] : {std::tuple{1, 5, 101}, std::tuple{2, 1, 102}}) {
    app::ProtoFormation slot;
    slot.position = position;
    slot.battle_position = battlePlace;
    slot.hero_unique_id = pet;
    data->teamFormationData().setTeamFormationData(slot);
  }
  // Keeps the optional itself, so a fighter with no skill list (nullopt) differs from one with an
  // empty list.
  const auto carried = [this] {
    std::vector<std::optional<std::vector<fight::SkillRef>>> skills;
    for (const auto& fighter : records.fight.our_heroes) skills.push_back(fighter.extra_skills);
    return skills;
  };
  const std::vector<fight::SkillRef> restriction{{3, 1}};

  // Set before the start event, because the side is built with the career the fight record names.
  // Pet 101 shares career 1 and stays plain; pet 102 has career 2 and gets skill 3 at level 1.
  records.fight.restricted_career = 1;
  startStage(kMainStage);
  receive(game_cmd::SStartTollgate, won(7, {1, 2, 3}));
  EXPECT_EQ(carried(), (std::vector<std::optional<std::vector<fight::SkillRef>>>{std::nullopt, restriction}));

  records.tollgate.current_tollgate_id = 102;
  // The career was set to 1 above and is not cleared by the test, so the plain side expected below
  // has to come from the daily start itself.
  center.DispichEvent(app::QelEvent::DailyTollgateBattleStart);
  pro_tollgate::SStartDailyTollgate daily;
  daily.set_seed(8);
  daily.set_win(1);
  receive(game_cmd::SStartDailyTollgate, daily);
  ASSERT_EQ(records.fight.our_heroes.size(), 2u);
  EXPECT_EQ(carried(), (std::vector<std::optional<std::vector<fight::SkillRef>>>{std::nullopt, std::nullopt}));
}

// The three cases share one record, so the kept counts 1, 3, 3 also show that a reply replaces the
// earlier rewards; adding to them would give 1, 4, 7.
TEST_F(StageBattles, StageKindDecidesRewardsAndBackground) {
  struct Case {
    const char* what;
    int stage;
    std::size_t rewardsKept;
    std::int64_t background;
  };
  const Case cases[] = {
      {"main stage drops item 10096 and chips", kMainStage, 1, 801},
      {"elite stage keeps everything", kEliteStage, 3, 803},
      {"guild stage keeps everything on the guild background", kGuildStage, 3, 10008},
  };
  for (const Case& c : cases) {
    startStage(c.stage);
    auto reply = won(1, {});
    addReward(reply, 1, 10096, 1);
    addReward(reply, static_cast<int>(app::Define::Reward_Type::RW_CHIP), 3001, 2);
    // Gold goes in last so that it is the back() entry whether or not the two before it were
    // dropped.
    addReward(reply, 1, kGold, 500);
    receive(game_cmd::SStartTollgate, reply);
    // Fatal on purpose: back() on an empty list in the next check would be undefined.
    ASSERT_EQ(records.tollgate.rewards.size(), c.rewardsKept) << c.what;
    EXPECT_EQ(records.tollgate.rewards.back(), (app::RewardEntry{1, kGold, 500})) << c.what;
    EXPECT_EQ(records.fight.backgroundid, c.background) << c.what;
    EXPECT_TRUE(records.tollgate.current_star.empty()) << c.what << ": an empty star list is a loss";
  }
}

TEST_F(StageBattles, FirstWinCountsOnlyOnTheChaptersLastStage) {
  records.tollgate.is_first_win = false;
  startStage(kMainStage);
  // The same reply, flag set, is sent for both stages, so only the stage can explain the different
  // result.
  auto reply = won(1, {1});
  reply.set_is_first_win(true);
  receive(game_cmd::SStartTollgate, reply);
  EXPECT_FALSE(records.tollgate.is_first_win);

  startStage(kLastMainStage);
  receive(game_cmd::SStartTollgate, reply);
  EXPECT_TRUE(records.tollgate.is_first_win);
  // Without the field the flag waits for the chapter tip to clear it.
  receive(game_cmd::SStartTollgate, won(1, {1}));
  EXPECT_TRUE(records.tollgate.is_first_win);
}

// The result screens read the dialog's exp and the reply's gold: a loss shows what the server
// gave, nothing. A won battle of a chapter's last stage in the tutorial saves the step past it
// (73 after step 72, 115 after 114), so a login before the chapter popup resumes there.
TEST_F(StageBattles, TheStartReplySettlesTheShownPayAndTheChapterClearSave) {
  // All cases run on the chapter's last stage, so what varies is the outcome and the tutorial
  // step. Step 75 with a win shows that being on that stage is not enough to trigger a save.
  struct Case {
    const char* what;
    double step;
    bool won;
    std::int64_t exp;
    std::optional<std::int32_t> saved;
  };
  const Case cases[] = {
      {"a loss shows no exp", 0, false, 0, std::nullopt},
      {"a win keeps the dialog's exp", 0, true, 50, std::nullopt},
      {"the boss won at step 72 saves 73", 72, true, 50, 73},
      {"the boss lost at step 72 saves nothing", 72, false, 0, std::nullopt},
      {"chapter 2's last stage won at step 114 saves 115", 114, true, 50, 115},
      {"a win at another step saves nothing", 75, true, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    data->roleData().player_info().guide = c.step;
    // Starting values that the reply must visibly change or leave: experience stays 50 on a win
    // and drops to 0 on a loss, while 550 gold is replaced by the reply's 120 or 0.
    records.tollgate.nExp = 50;
    records.tollgate.nGlod = 550;
    startStage(kLastMainStage);
    auto reply = c.won ? won(1, {1, 2}) : won(1, {});
    reply.set_gold(c.won ? 120 : 0);
    // Taken after the start request was sent, so the search below covers only what the reply
    // caused.
    const std::size_t before = line->requests().size();
    receive(game_cmd::SStartTollgate, reply);
    EXPECT_EQ(records.tollgate.nExp, c.exp) << c.what;
    EXPECT_EQ(records.tollgate.nGlod, c.won ? 120 : 0) << c.what;
    std::optional<std::int32_t> saved;
    const auto sent = line->requests();
    for (std::size_t i = before; i < sent.size(); ++i) {
      if (sent[i].first != game_cmd::CGuideCount) continue;
      pro_player::CGuideCount save;
      save.ParseFromString(sent[i].second);
      saved = save.guide();
    }
    EXPECT_EQ(saved, c.saved) << c.what;
    // Only the server is told of the new step: after the win at step 72 the request says 73 while
    // the local value is still 72.
    EXPECT_EQ(data->roleData().player_info().guide, c.step) << c.what << ": the popup moves the local step";
  }
}

TEST_F(StageBattles, RefusedOrUnplayableStartShowsTheErrorAndKeepsThePreparedSide) {
  // Marks left by an earlier preparation: seed 77 and one queued group. A failed start that had
  // begun to overwrite the record would lose the seed or change the queue length.
  records.fight.seed = 77;
  records.fight.addMonsterGroup(42);
  struct Case {
    const char* what;
    int stage;
    int ret;
    int shown;
  };
  // The last two cases are accepted by the server and fail on the client's own tables, so the
  // whole stage, its groups included, has to be checked before the fight record is touched.
  const Case cases[] = {
      {"server refuses", kMainStage, error_message::ENERGY_NOTENOUGH, error_message::ENERGY_NOTENOUGH},
      {"stage unknown to the tables", 49999, error_message::SUCCESS, error_message::CONFIG_ERROR},
      {"monster group unknown to the tables", kStageWithUnknownGroup, error_message::SUCCESS, error_message::CONFIG_ERROR},
  };
  for (const Case& c : cases) {
    // Errors are cleared per case so each start must report exactly one; the scene list is not
    // cleared, since it has to stay empty throughout.
    errors.clear();
    startStage(c.stage);
    pro_tollgate::SStartTollgate reply;
    reply.set_ret(c.ret);
    receive(game_cmd::SStartTollgate, reply);
    EXPECT_EQ(errors, std::vector<int>{c.shown}) << c.what;
    EXPECT_TRUE(scenes.empty()) << c.what;
    EXPECT_EQ(records.fight.queuedMonsterGroups().size(), 1u) << c.what;
  }
  EXPECT_EQ(records.fight.seed, 77);
}

TEST_F(StageBattles, DailyStarsAndFirstClear) {
  struct Case {
    int win;
    int firstFinish;
    std::size_t stars;
    int firstId;
  };
  // A first finish outranks the win flag: {0, 1} still gives three stars and stores the stage id
  // 102. Without it a win gives two stars and a loss none.
  const Case cases[] = {{1, 0, 2, 0}, {0, 0, 0, 0}, {0, 1, 3, 102}, {1, 1, 3, 102}};
  for (const Case& c : cases) {
    scenes.clear();
    records.tollgate.current_tollgate_id = 102;
    center.DispichEvent(app::QelEvent::DailyTollgateBattleStart);
    EXPECT_EQ(lastRequest<pro_tollgate::CStartDailyTollgate>(game_cmd::CStartDailyTollgate).daily_tollgate_id(), 102);
    // No ret is set here, and the start still goes through.
    pro_tollgate::SStartDailyTollgate reply;
    reply.set_seed(99);
    reply.set_win(c.win);
    reply.set_first_finish_add_times(c.firstFinish);
    receive(game_cmd::SStartDailyTollgate, reply);
    EXPECT_EQ(records.tollgate.current_star.size(), c.stars) << c.win << c.firstFinish;
    EXPECT_EQ(records.tollgate.first_finish_DayTollgateid, c.firstId);
  }
  const app::CFightData& fight = records.fight;
  EXPECT_EQ(fight.seed, 99);
  EXPECT_EQ(fight.backgroundid, 901);
  EXPECT_EQ(fight.fight_type, 3);
  EXPECT_EQ(fight.pk_type, 5);
  EXPECT_EQ(fight.currentMonsterGroup(), 50002);
  EXPECT_EQ(scenes.back(), "BattleScene");
}

TEST_F(StageBattles, CounterAttackTakesTheCitysRow) {
  // The city id plays the part the stage id has in the other starts: it goes into the request, and
  // background 902 and group 50003 are taken from that city's row.
  records.tollgate.current_city_id = 7;
  center.DispichEvent(app::QelEvent::FightBackBattleStart);
  EXPECT_EQ(lastRequest<pro_fightback::CFightBackOccupy>(game_cmd::CFightBackOccupy).city_id(), 7);
  pro_fightback::SFightBackOccupy reply;
  reply.set_seed(5);
  reply.set_win(1);
  addReward(reply, 1, kGold, 10);
  receive(game_cmd::SFightBackOccupy, reply);
  EXPECT_EQ(records.fight.backgroundid, 902);
  EXPECT_EQ(records.fight.fight_type, 2);
  EXPECT_EQ(records.fight.pk_type, 9);
  EXPECT_EQ(records.fight.currentMonsterGroup(), 50003);
  EXPECT_EQ(records.tollgate.current_star.size(), 2u);
  EXPECT_EQ(records.tollgate.rewards.size(), 1u);

  // The same winning reply, now with an error code: the code alone must stop the scene, whatever
  // else the message holds.
  reply.set_ret(error_message::CONFIG_ERROR);
  scenes.clear();
  receive(game_cmd::SFightBackOccupy, reply);
  EXPECT_EQ(errors, std::vector<int>{error_message::CONFIG_ERROR});
  EXPECT_TRUE(scenes.empty());
}

TEST_F(StageBattles, StageAndChapterRecordsMergeByIdAndReplaysAddFirstKills) {
  // A record the server's message does not mention; it has to survive the merge.
  records.tollgate.tollgate_data[40009] = {40009, 1, {{1, true}}, 0, 0, "", 0};
  pro_tollgate::STollgateData stages;
  auto* s = stages.add_tollgate_datas();
  s->set_tollgate_id(kMainStage);
  s->set_play_times(4);
  s->add_star_result()->set_star(2);
  s->set_extra_reward(1);
  s->mutable_replay()->set_replay_player_name("ace");
  s->mutable_replay()->set_battle_record_id(88);
  auto* d = stages.add_daily_tollgate();
  d->set_type(1);
  d->set_remain_times(2);
  d->set_last_finished_tollgate(102);
  stages.set_elite_tollgate_times(3);
  receive(game_cmd::STollgateData, stages);
  // An empty answer after the full one must erase nothing, which the checks below confirm: the
  // elite count, for instance, is still 3.
  receiveEmpty(game_cmd::STollgateData);

  const auto& record = records.tollgate.tollgate_data.at(kMainStage);
  EXPECT_EQ(record.times, 4);
  EXPECT_EQ(record.star, (std::vector<app::StarEntry>{{2, false}}));
  EXPECT_EQ(record.extra_reward, 1);
  EXPECT_EQ(record.replay_player_name, "ace");
  EXPECT_EQ(record.battle_record_id, 88);
  EXPECT_EQ(records.tollgate.tollgate_data.count(40009), 1u);
  EXPECT_EQ(records.tollgate.DailyTollgateData.at(1).last_finished_tollgate, 102);
  EXPECT_EQ(records.tollgate.elite_tollgate_times, 3);
  // Counts star entries, not their values: the single entry {2, false} makes one star, not two.
  EXPECT_EQ(records.tollgate.getTollgateStarNum(kMainStage), 1);

  // A stage with stars is not a first attempt; a replay of an unknown stage makes a starless record.
  startStage(kMainStage);
  EXPECT_FALSE(records.tollgate.is_first_Tollgate);
  auto reply = won(1, {1});
  auto* replay = reply.add_replays();
  // The replay belongs to a stage other than the one just fought, and that stage has no record
  // yet.
  replay->set_tollgate_id(40090);
  replay->set_replay_player_name("first");
  replay->set_battle_record_id(5);
  receive(game_cmd::SStartTollgate, reply);
  EXPECT_EQ(records.tollgate.tollgate_data.at(40090).replay_player_name, "first");
  EXPECT_EQ(records.tollgate.getTollgateStarNum(40090), 0);

  pro_tollgate::SChapterData chapters;
  auto* claimed = chapters.add_chapter_datas();
  claimed->set_chapter_id(1);
  claimed->add_rewarded_idx(1);
  claimed->add_rewarded_idx(3);
  // A chapter without claimed rewards still gets a record, with an empty list.
  chapters.add_chapter_datas()->set_chapter_id(2);
  receive(game_cmd::SChapterData, chapters);
  EXPECT_EQ(records.tollgate.chapter_data.at(1).rewarded_idx, (std::vector<int>{1, 3}));
  ASSERT_EQ(records.tollgate.chapter_data.count(2), 1u);
  EXPECT_TRUE(records.tollgate.chapter_data.at(2).rewarded_idx.empty());
}

TEST_F(StageBattles, TowerInfoReplacesTheRecordAndDerivesEveryTableChapter) {
  pro_tower::SGetTowerInfo info;
  info.mutable_tower()->set_current_chapter(2);
  // Only chapter 2 is in the reply. Chapter 1 has to be filled in from the tables and the current
  // chapter, and comes out with chapter_award_rewarded 2.
  auto* chapter = info.mutable_tower()->add_chapter_data();
  chapter->set_tower_chapter_id(2);
  chapter->set_chapter_max_star(9);
  chapter->set_chapter_award_rewarded(-1);
  chapter->set_chapter_star_award_rewarded(1);
  receive(game_cmd::SGetTowerInfo, info);
  const auto& chapters = records.tower.chapters();
  ASSERT_EQ(chapters.size(), 2u);
  EXPECT_EQ(chapters[0].chapter_award_rewarded, 2);
  EXPECT_EQ(chapters[1].chapter_max_star, 9);
  EXPECT_EQ(chapters[1].chapter_award_rewarded, -1);
  EXPECT_EQ(chapters[1].chapter_star_award_rewarded, 1);

  // The chapter tower starts again from the reply; the trial tower's battle hand-over, kept in
  // the same record, is not the reply's: the trial tower's result popup asks for this reply
  // before its screen plays the step after the won battle.
  records.tower.monster_group = 50001;
  records.tower.is_from_battle = true;
  receiveEmpty(game_cmd::SGetTowerInfo);
  EXPECT_EQ(records.tower.tower().current_chapter(), 0);
  EXPECT_EQ(records.tower.chapters()[1].chapter_max_star, 0);
  EXPECT_EQ(records.tower.monster_group, 50001);
  EXPECT_TRUE(records.tower.is_from_battle);
}

// The event only sends the request; no scene opens. Queuing the group and setting is_from_battle
// are left to gotoTowerBattle().
TEST_F(StageBattles, TowerStartSendsItsGroupAndItsEntryQueuesIt) {
  records.tower.monster_group = 50003;
  center.DispichEvent(app::QelEvent::TowerBattleStart);
  EXPECT_EQ(lastRequest<pro_arena::CFightEnterNext>(game_cmd::CFightEnterNext).monster_group(), 50003);
  EXPECT_TRUE(scenes.empty());
  EXPECT_TRUE(tollgateCtrl->gotoTowerBattle());
  EXPECT_TRUE(records.tower.is_from_battle);
  EXPECT_EQ(records.fight.currentMonsterGroup(), 50003);
}

TEST_F(StageBattles, SpaceCrackStartAsksForTheChosenTeamOfTheCurrentStage) {
  std::vector<app::SpaceCrackTeam> teams;
  for (int i = 0; i < app::SpaceCrackData::kTeams; ++i) {
    teams.emplace_back();
    // The player id reveals the list index: 1010 is index 10.
    teams.back().player_id = 1000 + i;
  }
  ASSERT_TRUE(spaceCrack.setSapceCrackTollgateInfo(teams, {}));
  struct Case {
    const char* what;
    int stage;
    int team;
    std::int64_t enemy;  // 0: nothing is sent
  };
  // The list holds the first teams of the stages, then the second teams, then the third, ten to a
  // block, so the index is (team - 1) * 10 + (stage - 1). Stage 1, team 2 gives 10 and stage 4,
  // team 3 gives 23. The last three cases fall outside the valid stages or teams and must be
  // dropped before anything is looked up.
  const Case cases[] = {
      {"second team of stage 1 (team 11 of the list)", 1, 2, 1010},
      {"third team of stage 4", 4, 3, 1023},
      {"every stage starred", app::SpaceCrackData::kStages + 1, 1, 0},
      {"no team chosen", 1, 0, 0},
      {"a team past the three", 1, 4, 0},
  };
  for (const Case& c : cases) {
    // Without this, requests from an earlier case would break the check that nothing was sent.
    line->written.clear();
    spaceCrack.cur_pos = c.stage;
    spaceCrack.selected_index = c.team;
    center.DispichEvent(app::QelEvent::SpaceCrackBattleStart);
    if (c.enemy == 0) {
      EXPECT_TRUE(line->requests().empty()) << c.what;
      continue;
    }
    EXPECT_EQ(lastRequest<pro_arena::CStartTimeFight>(game_cmd::CStartTimeFight).player_id(), c.enemy) << c.what;
  }
}

TEST_F(StageBattles, CleanStopsListeningAndResetClearsTheRecords) {
  records.tollgate.current_tollgate_id = kMainStage;
  records.fight.seed = 3;
  // After clean() neither events nor replies may have an effect, yet the records keep their
  // contents: the seed is still 3 until data->reset() restores the default.
  tollgateCtrl->clean();
  towerCtrl->clean();
  for (auto event : {app::QelEvent::BattleStart, app::QelEvent::DailyTollgateBattleStart,
                     app::QelEvent::FightBackBattleStart, app::QelEvent::TowerBattleStart, app::QelEvent::BattleAgain,
                     app::QelEvent::SpaceCrackBattleStart})
    center.DispichEvent(event);
  receive(game_cmd::SStartTollgate, won(9, {1}));
  EXPECT_TRUE(line->requests().empty());
  EXPECT_EQ(records.fight.seed, 3);

  data->reset();
  EXPECT_EQ(records.tollgate.current_tollgate_id, 0);
  EXPECT_EQ(records.fight.seed, app::CFightData::kDefaultSeed);
}

}  // namespace
