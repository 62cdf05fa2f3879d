// The pacing of one cast on the battlefield, in frames of 1/30 s from its start: when the hit
// comes, when its packs land, when the caster walks back and arrives, when the next action
// may start, for the worked timings of the skill playback.
#include "battle/FieldHelpers.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/screens/Battle/BattleHeroNode.h"

#include "engine/platform/FileUtils.h"
#include "support/TestFolders.h"

#include <cmath>
#include <deque>
#include <optional>

namespace battletest {
namespace {

using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
using nlohmann::json;

constexpr int kSkill = 9101;

// One st_skill_state row for the skill under test, from a packaged row with these timings.
struct Timings {
  int standtime = 0, movepos = 0, movetime = 0, readytime = 0, movement = 0, flytime = 0, othersTime = 0;
  int interval = 0, backtime = 0, backMoveTime = 0;
};

std::string packaged(const std::string& file) {
  return engine::FileUtils::shared().readFile(testsupport::sourceDir() + "/res/data/" + file).value_or("[]");
}

// The packaged tables with the skill under test added.
std::unique_ptr<app::ConfigData> tablesWith(const Timings& t, int releases) {
  json skills = json::parse(packaged("st_hero_skill.json"));
  json skill = skills[0];
  skill["config_id"] = kSkill;
  skill["state_id"] = kSkill;
  skill["skill_type"] = 1;
  skill["release_num"] = releases;
  skills.push_back(skill);
  json states = json::parse(packaged("st_skill_state.json"));
  json state = states[0];
  state["config_id"] = kSkill;
  for (const char* sound : {"SkillPreEffect1", "HitEffect", "SkillShootEffect"}) state[sound] = "0";
  state["others"] = 0;
  state["Special"] = 0;
  state["floorPos"] = 0;
  state["ceilingPos"] = 0;
  state["standtime"] = t.standtime;
  state["movepos"] = t.movepos;
  state["movetime"] = t.movetime;
  state["readytime"] = t.readytime;
  state["movement"] = t.movement;
  state["flytime"] = t.flytime;
  state["othersTime"] = t.othersTime;
  state["interval"] = t.interval;
  state["backtime"] = t.backtime;
  state["backMoveTime"] = t.backMoveTime;
  states.push_back(state);
  auto tables = std::make_unique<app::ConfigData>();
  const app::LoadResult loaded = tables->init([skills = skills.dump(), states = states.dump()](const std::string& path) {
    if (path == "st_hero_skill.json") return std::optional<std::string>(skills);
    if (path == "st_skill_state.json") return std::optional<std::string>(states);
    return engine::FileUtils::shared().readFile(testsupport::sourceDir() + "/res/data/" + path);
  });
  EXPECT_TRUE(loaded.ok) << loaded.error;
  return tables;
}

fight::FightPack release(int number) {
  fight::ReleaseSkillData data;
  data.is_first_skill = 1;
  data.skill_id = kSkill;
  data.release_num = number;
  data.target_count = 1;
  data.targets[0] = {2, PEER};
  return {fight::FIGHTCMD::RELEASESKILL, 1, OUR, data};
}

// The step loop as the battle scene runs it, with a clock: the hits (each `playUntilSkill`),
// the later releases it hands back to the field after `interval`, the end of the action.
class TimedHost : public app::BattlePlaybackHost {
 public:
  void playUntilSkill(float delay) override { hits.push_back({now(), now() + delay * 30}); }
  std::pair<int, int> playNextData(float delay, int) override {
    if (pending.empty()) return {0, 0};
    fight::FightPack next = pending.front();
    pending.pop_front();
    field->scheduleOnce([this, next](float) { field->doAction(next, false); }, delay);
    return {1, 0};
  }
  void skillFinished() override { finished = finished.value_or(now()); }
  double playbackSpeed() const override { return 1; }
  void shakeEffect(float) override {}

  double now() const { return ticks / 2.0; }  // frames of 1/30 s, the clock ticking at 1/60 s

  struct Hit {
    double at, packsLand;
  };
  int ticks = 0;
  std::vector<Hit> hits;
  std::deque<fight::FightPack> pending;
  std::optional<double> finished;
  app::BattleHeroesLayer* field = nullptr;
};

class SkillTimings : public FieldTest {};

TEST_F(SkillTimings, WorkedCastsHitLandReturnAndEndOnTheirFrames) {
  struct Case {
    const char* what;
    Timings timings;
    int releases;
    std::vector<double> hits, packsLand;
    std::optional<double> returnStarts, home;  // none: the caster stays
    double next;                               // BattleNextAction
  } cases[] = {
      {"melee, moving to the front of its target",
       {6, 1, 9, 12, 0, 0, 3, 10, 15, 9}, 1, {27}, {30}, 42, 51, 52},
      {"a straight bullet from where it stands",
       {0, 0, 0, 0, 1, 20, 0, 10, 5, 0}, 1, {0}, {20}, std::nullopt, std::nullopt, 21},
      {"three releases of one melee skill, ten frames apart",
       {6, 1, 9, 12, 0, 0, 3, 10, 15, 9}, 3, {27, 37, 47}, {30, 40, 50}, 62, 71, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storyTables = tablesWith(c.timings, c.releases);
    TimedHost timed;
    const std::vector ours{fighter(1, 1000)};
    const std::vector peers{fighter(1, 1000), fighter(2, 1000)};
    auto layer = std::make_shared<app::BattleHeroesLayer>(timed, app::BattleHeroesLayer::Tables{storyTables.get(), 0.5f}, ours,
                                                          peers, 0, 0);
    stage->addChild(layer);
    timed.field = layer.get();
    for (int n = 2; n <= c.releases; ++n) timed.pending.push_back(release(n));
    app::BattleHeroNode& caster = *layer->getHero(1, OUR);
    const engine::Vec2 home = caster.position();
    layer->playSkill(release(1));
    std::optional<double> returnStarts, arrivedHome;
    engine::Vec2 last = home;
    bool away = false;
    for (; timed.ticks < 6 * 60; ++timed.ticks) {
      const engine::Vec2 at = caster.position();
      const bool moving = at.x != last.x || at.y != last.y;
      if (moving && away && !returnStarts && !timed.hits.empty() && timed.hits.size() == c.hits.size())
        returnStarts = timed.now() - 0.5;  // it left its point during the last tick
      if (at.x != home.x) away = true;
      if (away && at.x == home.x && !arrivedHome) arrivedHome = timed.now();
      last = at;
      engine::Director::instance().tick(1.0f / 60);
    }
    ASSERT_EQ(timed.hits.size(), c.hits.size());
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      EXPECT_NEAR(timed.hits[i].at, c.hits[i], 0.6) << "hit " << i + 1;
      EXPECT_NEAR(timed.hits[i].packsLand, c.packsLand[i], 0.6) << "packs of hit " << i + 1;
    }
    ASSERT_EQ(returnStarts.has_value(), c.returnStarts.has_value());
    if (c.returnStarts) {
      EXPECT_NEAR(*returnStarts, *c.returnStarts, 0.6);
      ASSERT_TRUE(arrivedHome);
      EXPECT_NEAR(*arrivedHome, *c.home, 0.6);
    }
    ASSERT_TRUE(timed.finished);
    EXPECT_NEAR(*timed.finished, c.next, 0.6) << "the next action may start";
    layer->removeFromParent();
  }
}

}  // namespace
}  // namespace battletest
