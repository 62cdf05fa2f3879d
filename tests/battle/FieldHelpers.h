/*
 * Lets tests drive a battlefield layer directly, without a battle scene or its step loop.
 * FieldTest puts an empty scene on the director, field() adds a layer to it, and the small
 * builders make the records and packs a test feeds in. The layer reports back to RecordingHost,
 * whose counters tests read.
 */
#pragma once

#include "battle/BattleFixture.h"

#include "app/screens/Battle/BattleHeroesLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "fight/BattleEnums.h"
#include "fight/FightPack.h"
#include "fight/HeroRecord.h"

#include <memory>
#include <utility>
#include <vector>

namespace battletest {

// A step loop that holds no further packs: a battlefield on its own, as the pack tests drive it.
class RecordingHost : public app::BattlePlaybackHost {
 public:
  // Returns without playing anything, so an action under test is never followed by another pack.
  void playUntilSkill(float) override {}
  std::pair<int, int> playNextData(float, int) override { return {0, 0}; }
  void skillFinished() override { ++finished; }
  double playbackSpeed() const override { return 1; }
  void shakeEffect(float) override { ++shakes; }
  int finished = 0;
  int shakes = 0;
};

// Every fighter shares hero row 60, so they differ only in id and HP.
inline fight::HeroRecord fighter(int id, double hp) {
  fight::HeroRecord record;
  record.id = id;
  record.hero_id = 60;
  record.attr[fight::HEROATTRTYPE::HP] = hp;
  return record;
}

inline fight::FightPack pack(int cmd, int id, int camp, fight::PackData data = fight::NoData{}) {
  return {cmd, id, camp, data};
}

// By default a plain skill hit: hit(50) takes 50 HP, neither critical nor blocked.
inline fight::SubHpData hit(double amount, int skillOrBuff = fight::SKILL_OR_BUFF::SKILL, bool crit = false,
                            bool blocked = false) {
  fight::SubHpData sub;
  sub.sub_hp = amount;
  sub.skill_or_buff = skillOrBuff;
  sub.is_crit = crit;
  sub.is_gedang = blocked;
  return sub;
}

// A battlefield on a bare scene, driven by a step loop that holds nothing back.
class FieldTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    stage = engine::Scene::create();
    engine::Director::instance().replaceScene(stage);
    // One frame passes so that the replaced scene is running before a test adds its layer.
    seconds(kFrame);
  }
  std::shared_ptr<app::BattleHeroesLayer> field(const std::vector<fight::HeroRecord>& ours,
                                                const std::vector<fight::HeroRecord>& peers) {
    auto layer = std::make_shared<app::BattleHeroesLayer>(host, app::BattleHeroesLayer::Tables{&config(), 0.5f}, ours,
                                                          peers, 0, 0);
    // The stage shares ownership, so the layer lives on if the test drops its pointer.
    stage->addChild(layer);
    return layer;
  }

  // Declared before the stage and so destroyed after it, as layers are built on this host.
  RecordingHost host;
  engine::ScenePtr stage;
};

}  // namespace battletest
