// The home screen's walking pets (who walks, who waits, taps, death and replacement) and its
// sky by the server clock.
#include "app/records/Home/HomePetCast.h"
#include "app/screens/Home/HomeBGLayer.h"
#include "app/screens/Home/HomePetLayer.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "support/PackagedFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using app::HomePetCast;
using app::HomePetLayer;

// Model id = static id; type 3 and above are not pets that walk.
HomePetCast::Row rowOf(int petId) { return {petId >= 500 ? petId - 400 : petId, petId >= 900 ? 3 : 0}; }

// Builds the player's own cast from lineup slots and owned pets. In the owned pairs the first
// number is the slot, with 0 for an idle pet. The pet in slot 1 does not walk; the others in the
// lineup come first, and idle pets fill the stage up to 13 while the rest wait in the pool. Two
// pets of one model do not appear together.
TEST(HomePetCastChoice, LineupAfterSlotOneFirstThenIdlePetsUpToThirteen) {
  // Which idle pets are drawn depends on the generator, so the expectations below use only sizes,
  // uniqueness and the lineup's order.
  std::mt19937 random(7);
  struct Case {
    const char* what;
    std::vector<HomePetCast::Slot> slots;
    std::vector<HomePetCast::Owned> owned;
    std::size_t stage, pool;
  };
  std::vector<HomePetCast::Owned> twentyIdle;
  for (int i = 0; i < 20; ++i) twentyIdle.push_back({0, 200 + i});
  // In the second case three lineup pets leave room for ten of the twenty idle ones, so 13 stand
  // and 10 wait. In the third, 561 has model 561 - 400 = 161, the model of pet 161, so only one of
  // them stands. Pet 900 in the first case has type 3 and does not walk.
  const Case cases[] = {
      {"only the first slot and no walking idle pet", {{1, 60}}, {{1, 60}, {0, 900}}, 0, 0},
      {"three lineup pets and twenty idle ones", {{1, 60}, {2, 61}, {3, 62}, {4, 63}}, twentyIdle, 13, 10},
      {"two lineup pets of one model", {{1, 60}, {2, 561}, {3, 161}}, {}, 1, 0},
      {"an idle pet of a lineup pet's model", {{1, 60}, {2, 61}}, {{0, 61}, {2, 61}}, 1, 0},
  };
  for (const Case& c : cases) {
    const HomePetCast cast = HomePetCast::own(c.slots, c.owned, rowOf, random);
    EXPECT_EQ(cast.stage.size(), c.stage) << c.what;
    EXPECT_EQ(cast.pool.size(), c.pool) << c.what;
    // A set drops duplicates, so equal sizes prove that no id occurs twice, whether within the
    // stage, within the pool or across both.
    std::set<int> all(cast.stage.begin(), cast.stage.end());
    all.insert(cast.pool.begin(), cast.pool.end());
    EXPECT_EQ(all.size(), cast.stage.size() + cast.pool.size()) << c.what << ": every id once";
  }
  const HomePetCast lineupFirst = HomePetCast::own(cases[1].slots, cases[1].owned, rowOf, random);
  // Only the first three places are compared, since the idle pets behind them are drawn at random.
  EXPECT_EQ(std::vector<int>(lineupFirst.stage.begin(), lineupFirst.stage.begin() + 3), (std::vector<int>{61, 62, 63}));
}

TEST(HomePetCastChoice, AFriendsLineupHasNoCapAndLeavesOutThePlayerFigures) {
  std::vector<int> fourteen;
  for (int i = 0; i < 14; ++i) fourteen.push_back(60 + i);
  // Fourteen is one more than the own home's limit of 13.
  EXPECT_EQ(HomePetCast::ofFriend(fourteen).stage.size(), 14u);
  // Ids 1 and 8 are left out while 9 stays, so the rule is not a simple lower bound.
  EXPECT_EQ(HomePetCast::ofFriend({1, 8, 9, 60}).stage, (std::vector<int>{9, 60}));
  EXPECT_TRUE(HomePetCast::ofFriend(fourteen).pool.empty());
}

// The index counts from 0 here, unlike the layer's pet(), which counts from 1.
TEST(HomePetCastChoice, AReplacementSwapsWithThePoolOrBringsTheSamePetBack) {
  std::mt19937 random(3);
  HomePetCast lonely = HomePetCast::ofFriend({60, 61});
  // With nobody waiting, the pet at that place is its own replacement.
  EXPECT_EQ(lonely.replace(1, random), 61);
  HomePetCast cast;
  cast.stage = {60, 61};
  cast.pool = {70, 71, 72};
  // One of 70, 71 and 72 comes on and 60 takes its place in the pool, so the pool keeps its size
  // of three.
  const int comes = cast.replace(0, random);
  EXPECT_EQ(cast.stage[0], comes);
  EXPECT_NE(comes, 60);
  EXPECT_NE(std::find(cast.pool.begin(), cast.pool.end(), 60), cast.pool.end()) << "the leaving pet waits in the pool";
  EXPECT_EQ(cast.pool.size(), 3u);
}

// Puts the pet layer into a running scene with a device clock the test sets by hand. Frames and
// clock are separate: tick() moves the animations, while the pause between taps depends on now.
class PetsOnStage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The director and the dispatcher are shared by the process, so scenes and listeners from an
    // earlier test are cleared first.
    engine::Director::instance().reset();
    engine::eventDispatcher().reset();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    tick(1);
  }
  void TearDown() override { engine::Director::instance().reset(); }
  void tick(int frames) {
    // A frame lasts 1/60 second, so tick(36) is 0.6 s.
    for (int i = 0; i < frames; ++i) engine::Director::instance().tick(1.f / 60);
  }
  std::shared_ptr<HomePetLayer> stage(HomePetCast cast) {
    HomePetLayer::Options options;
    // Each pet gets a skeleton node from the same path, whatever its id, so the test does not
    // depend on the pets' own models.
    options.modelOf = [](int) { return engine::SkeletonNode::create("missing/pet.json"); };
    // Reads now at each call, so a test moves the clock simply by assigning it.
    options.deviceSeconds = [this] { return now; };
    options.seed = 11;
    auto layer = std::make_shared<HomePetLayer>(std::move(cast), options);
    scene->addChild(layer);
    tick(1);
    return layer;
  }
  void tapOn(app::PetNode& pet) {
    // The point lies 20 above the pet's origin in its own space. It is worked out once, so both
    // phases of the touch hit the same spot even if the first one changes the pet.
    const engine::Vec2 feet = pet.convertToWorldSpace({0, 20});
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, feet);
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, feet);
  }
  std::shared_ptr<engine::Scene> scene;
  std::int64_t now = 100;
};

TEST_F(PetsOnStage, TapsAreTakenOnceEveryFourSecondsAndTheFourthKillsThePet) {
  auto layer = stage(HomePetCast::ofFriend({60}));
  // The node stays in place when its pet is replaced and only its model and counters change, so
  // this reference serves for the whole test.
  app::PetNode& pet = *layer->pet(1);
  struct Tap {
    std::int64_t second;
    int clicksAfter;
  };
  // Accepted at s, the next tap counts from s + 4 of the device clock.
  for (const Tap& t : {Tap{101, 1}, Tap{103, 1}, Tap{104, 1}, Tap{105, 2}, Tap{109, 3}}) {
    now = t.second;
    pet.stopAllActions();  // hold it still under the finger
    tapOn(pet);
    EXPECT_EQ(pet.clicks(), t.clicksAfter) << "tap at second " << now;
    EXPECT_EQ(layer->handled(), 0u) << "the tap is over";
    EXPECT_FALSE(pet.isDying());
  }
  // The third tap was accepted at 109, so 113 is the first second at which the fourth counts.
  now = 113;
  pet.stopAllActions();
  tapOn(pet);
  EXPECT_TRUE(pet.isDying()) << "the fourth accepted tap";
  // Second 120 is past 113 + 4, so the pause cannot be what refuses this tap; only the dying state
  // can.
  now = 120;
  tapOn(pet);
  EXPECT_EQ(pet.clicks(), 4) << "a dying pet takes no tap";
  // Bounded at 600 frames, ten seconds, so that an animation that does not end fails the next line
  // and does not hang the test.
  for (int frame = 0; pet.model() && frame < 600; ++frame) tick(1);  // the death animation plays out
  ASSERT_EQ(pet.model(), nullptr) << "the dead model fades away";
  tick(36);  // 0.6 s: the fade and the effect's lead are not over
  EXPECT_TRUE(pet.isDying());
  // Together 48 frames, 0.8 s, which is past the 0.7 s at which the replacement is due; the 36
  // before stop short of it.
  tick(12);
  EXPECT_FALSE(pet.isDying()) << "the replacement stands 0.7 s after the death";
  EXPECT_EQ(pet.clicks(), 0);
  EXPECT_EQ(pet.petId(), 60) << "with an empty pool the same pet comes back";
  EXPECT_NE(pet.model(), nullptr);
}

TEST_F(PetsOnStage, APetAtAnEdgeWalksBackIntoTheField) {
  auto layer = stage(HomePetCast::ofFriend({60, 61}));
  // One starting point near each end of the field; a positive scaleX means the pet faces right.
  for (auto [x, facesRight] : {std::pair{150.f, true}, std::pair{1600.f, false}}) {
    // The walk has a random part, so the direction is tried eight times from each edge.
    for (int run = 0; run < 8; ++run) {
      app::PetNode& pet = *layer->pet(1);
      // Ends the walk of the previous run, which would otherwise go on moving the pet.
      pet.stopAllActions();
      pet.setPosition({x, pet.position().y});
      layer->PetMove(1);
      EXPECT_EQ(pet.scaleX() > 0, facesRight) << "from x " << x;
    }
  }
}

// The home screen leaves the seed to the layer: drawn from the presentation sequence, a run
// seeded alike (as every screen test is) places the same pets on the same rows and spots.
TEST_F(PetsOnStage, LayersBuiltAfterTheSameSeedPlaceThePetsAlike) {
  const auto places = [this](std::uint64_t seed) {
    engine::seedRandom(seed);
    HomePetLayer::Options options;
    options.modelOf = [](int) { return engine::SkeletonNode::create("missing/pet.json"); };
    options.deviceSeconds = [this] { return now; };
    // The layer is not added to the scene and no frame passes, so the spots compared are those
    // given at construction.
    const HomePetLayer layer(HomePetCast::ofFriend({60, 61, 62, 63, 64}), options);
    std::vector<std::pair<float, float>> spots;
    // Pets are numbered from 1, so the loop includes petCount itself.
    for (std::size_t i = 1; i <= layer.petCount(); ++i) spots.emplace_back(layer.pet(i)->position().x, layer.pet(i)->position().y);
    return spots;
  };
  // Each call seeds the sequence anew, so the two sides do not depend on which is evaluated first.
  EXPECT_EQ(places(5), places(5));
  EXPECT_NE(places(5), places(6));
}

// The cases sit on the borders: hour 5 is night and 6 is day, 17 is day and 18 is night. Months
// 12, 1 and 2 have snow, while their neighbours 11 and 3 do not.
TEST(HomeSky, DayAndNightFollowTheServerHourAndSnowTheWinterMonths) {
  struct Case {
    int month, hour;
    app::HomeBGLayer::Type type;
  };
  for (const Case& c : {Case{1, 5, app::HomeBGLayer::kSnowyNight}, Case{1, 6, app::HomeBGLayer::kSnowyDay},
                        Case{3, 18, app::HomeBGLayer::kNight}, Case{3, 17, app::HomeBGLayer::kSunnyDay},
                        Case{12, 23, app::HomeBGLayer::kSnowyNight}, Case{2, 12, app::HomeBGLayer::kSnowyDay},
                        Case{11, 0, app::HomeBGLayer::kNight}})
    EXPECT_EQ(app::HomeBGLayer::typeAt(app::HomeBGLayer::snowSeason(c.month), c.hour), c.type)
        << "month " << c.month << " hour " << c.hour;
}

TEST(HomeSky, TheNightHasItsWindowLightsAndHidesTheSnowOutsideWinter) {
  auto& files = engine::FileUtils::shared();
  // The search paths are shared by the process; they are kept here and put back at the end for the
  // tests that follow.
  const auto saved = files.searchPaths();
  files.setSearchPaths(testsupport::packagedResFolders());
  // Clears what was built under the former search paths, so the backgrounds below are read from
  // the packaged folders.
  app::UiBuilder::shared().clearCache();
  app::HomeBGLayer march(3, 5);
  march.updateBG(20);
  ASSERT_EQ(march.type(), app::HomeBGLayer::kNight);
  int lights = 0;
  for (int i = 1; i <= app::HomeBGLayer::kWindowLights; ++i) {
    char name[32];
    // The number is padded to three digits, so the first light is Sprite_light_001.
    std::snprintf(name, sizeof name, "Sprite_light_%03d", i);
    // The comparison adds 1 for a light that exists and 0 for one that does not.
    lights += march.background().find(name) != nullptr;
  }
  EXPECT_EQ(lights, app::HomeBGLayer::kWindowLights);
  // The snow node is part of the background outside winter as well and is only hidden, so find
  // returns it here too.
  EXPECT_FALSE(march.background().find("Sprite_snow")->isVisible());
  // The moon and the sun are round pictures, not filled squares in the sky's corner.
  const auto drawnFromPicture = [&](const char* name) {
    const auto* picture = dynamic_cast<const engine::ImageView*>(march.background().find(name));
    // Being an image view is not enough: its picture must also be found in the packaged folders.
    return picture != nullptr && files.exists(picture->image());
  };
  EXPECT_TRUE(drawnFromPicture("Image_moon"));
  // The same layer goes from night to day, so the sun is looked for in the background that
  // replaces the night's.
  march.updateBG(7);
  EXPECT_EQ(march.type(), app::HomeBGLayer::kSunnyDay);
  EXPECT_TRUE(drawnFromPicture("Image_sun"));
  app::HomeBGLayer january(1, 5);
  january.updateBG(3);
  EXPECT_TRUE(january.background().find("Sprite_snow")->isVisible());
  files.setSearchPaths(saved);
}

}  // namespace
