// The scrolling battle background and the super-skill splash.
#include "battle/BattleFixture.h"

#include "app/screens/Battle/BattleArt.h"
#include "app/screens/Battle/BattleBackgroudLayer.h"
#include "app/screens/Battle/SuperSkillEffect.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/LayoutCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace battletest {
namespace {

using app::BattleBackgroudLayer;

class BattleBackdrop : public BattleTest {
 protected:
  static constexpr int kBg = 9001;
  void SetUp() override {
    BattleTest::SetUp();
    root = world.dir / "backdrop";
    engine::FileUtils::shared().insertSearchPathAtHead(root.string() + "/");
    stage = engine::Scene::create();
    engine::Director::instance().replaceScene(stage);
    seconds(kFrame);
  }
  void TearDown() override {
    engine::ImageCatalog::shared().clear();
    BattleTest::TearDown();
  }
  // Column `column` of `layer` made of pieces of the given heights, each `width` wide.
  void column(int layer, int column, float width, std::initializer_list<float> heights) {
    int piece = 0;
    for (float height : heights) {
      const std::string name = BattleBackgroudLayer::pieceFile(kBg, layer, column, piece++);
      std::filesystem::create_directories((root / name).parent_path());
      std::ofstream(root / name) << "png";
      engine::ImageCatalog::shared().registerSize(name, {width, height});
    }
  }
  std::vector<std::string> columnsOf(const BattleBackgroudLayer& bg, int layer) const {
    std::vector<std::string> names;
    for (const auto& c : bg.layer(layer)->children()) names.push_back(c->name());
    return names;
  }

  std::filesystem::path root;
  engine::ScenePtr stage;
};

TEST_F(BattleBackdrop, LayersRepeatTheirColumnsScrollByTheirFactorsAndShedWhatLeft) {
  const float screen = engine::Director::instance().visibleSize().width;
  for (int c = 0; c < 3; ++c) column(1, c, 400, {200, 120});  // two pieces stacked
  column(2, 0, 600, {300});
  column(4, 0, 1100, {640});
  auto bg = std::make_shared<BattleBackgroudLayer>(kBg);
  stage->addChild(bg);
  EXPECT_FALSE(bg->layer(3)) << "a layer without its first image is left out";
  ASSERT_TRUE(bg->layer(1) && bg->layer(2) && bg->layer(4));
  EXPECT_EQ(columnsOf(*bg, 1), (std::vector<std::string>{"column_0", "column_1", "column_2"}));
  EXPECT_GE(bg->coveredWidth(1), screen);
  const engine::Node& first = *bg->layer(1)->children().front();
  EXPECT_EQ(first.contentSize().height, 320) << "a column is its pieces stacked";
  EXPECT_EQ(first.position().y, 320) << "the front layers stand on the ground line";
  EXPECT_EQ(bg->layer(4)->children().front()->position().y, engine::Director::instance().visibleSize().height)
      << "the back layers hang from the top";

  bool done = false;
  bg->moveBy(512, 3, [&] { done = true; });
  seconds(1.5f);
  EXPECT_FALSE(done);
  seconds(1.6f);
  ASSERT_TRUE(done);
  EXPECT_NEAR(bg->layer(1)->position().x, -768, 0.5);
  EXPECT_NEAR(bg->layer(2)->position().x, -512, 0.5);
  EXPECT_NEAR(bg->layer(4)->position().x, -256, 0.5);
  // Layer 1 needed 1024 + 768 px: columns 0 1 2 0 1 built; 0 fell off the left edge.
  EXPECT_EQ(columnsOf(*bg, 1), (std::vector<std::string>{"column_1", "column_2", "column_0", "column_1"}));
}

// After a scroll the columns that left the screen go, and so do their pictures; the pictures of
// the columns still shown stay cached.
TEST_F(BattleBackdrop, ScrolledOffColumnsLeaveTheTextureCache) {
  for (int c = 0; c < 5; ++c) column(1, c, 400, {320, 320});
  auto bg = std::make_shared<BattleBackgroudLayer>(kBg);
  stage->addChild(bg);
  auto& textures = engine::TextureCache::shared();
  const std::string first = BattleBackgroudLayer::pieceFile(kBg, 1, 0, 1);
  const std::string second = BattleBackgroudLayer::pieceFile(kBg, 1, 1, 0);
  ASSERT_TRUE(textures.contains(first) && textures.contains(second));
  bg->moveBy(512, 3);
  seconds(3.1f);
  // 1024 + 768 px covered by columns 0 to 4; the left edge stands at 768, past column 0 only.
  EXPECT_EQ(columnsOf(*bg, 1), (std::vector<std::string>{"column_1", "column_2", "column_3", "column_4"}));
  EXPECT_FALSE(textures.contains(first) || textures.contains(BattleBackgroudLayer::pieceFile(kBg, 1, 0, 0)));
  EXPECT_TRUE(textures.contains(second) && textures.contains(BattleBackgroudLayer::pieceFile(kBg, 1, 4, 1)));
}

TEST_F(BattleBackdrop, WithoutAnIdTheDefaultBackgroundIsUsed) {
  BattleBackgroudLayer bg;
  EXPECT_EQ(bg.bgId(), BattleBackgroudLayer::kDefaultId);
}

// A battle ground that is not installed is drawn as a stand-in and told once, however often a
// battle asks for it; an installed one is drawn as its picture without a word.
TEST_F(BattleBackdrop, AMissingGroundIsToldOnceAndAStandInDrawnInItsPlace) {
  std::vector<std::string> told;
  engine::resetLogOnce();
  engine::setLogSink([&told](engine::LogLevel, std::string_view message) { told.emplace_back(message); });
  const std::string missing = "battle/BattleBg/7777.jpg";
  for (int battle = 0; battle < 2; ++battle) {
    auto ground = app::pictureOr(missing, {1024, 640}, {56, 92, 70});
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(ground.get()), nullptr);
    EXPECT_EQ(ground->contentSize().width, 1024);
  }
  auto installed = app::pictureOr("battle/BattleBg/10008.jpg", {1024, 640}, {56, 92, 70});
  EXPECT_NE(dynamic_cast<engine::Sprite*>(installed.get()), nullptr);
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told.front().find(missing), std::string::npos) << told.front();
}

// A button whose picture is not installed gets a plain face: the layout check tells it as the
// missing picture it stands for, as it tells every other stand-in box.
TEST_F(BattleBackdrop, APlainFaceLaidForAButtonWithoutArtIsToldAsAMissingPicture) {
  auto button = engine::Button::create("battle/no_such_button_face.png");
  button->setName("Button_confirm");
  button->setContentSize({160, 60});
  button->setPosition({400, 300});
  button->setTitleText("OK");
  stage->addChild(button);
  app::plainButtonWithoutArt(*button);
  const std::vector<std::string> found = layoutcheck::faults("s", *button, {.onScreen = true});
  const bool told = std::any_of(found.begin(), found.end(), [](const std::string& fault) {
    return fault.find("picture battle/no_such_button_face.png is no file: a plain box stands in for it") != std::string::npos;
  });
  EXPECT_TRUE(told) << layoutcheck::report(found);
}

TEST_F(BattleBackdrop, TheSplashEndsWithItsDarkAnimationOrAtOnceWithoutAModel) {
  int calls = 0;
  auto splash = app::SuperSkillEffect::create(60, 1, [&] { ++calls; });
  stage->addChild(splash);
  ASSERT_TRUE(splash->childByName("model"));
  EXPECT_EQ(splash->childByName("model")->scale(), app::SuperSkillEffect::kModelScale);
  ASSERT_TRUE(runUntil([&] { return calls > 0; }, 3));
  EXPECT_EQ(splash->parent(), nullptr);
  seconds(1.5f);
  EXPECT_EQ(calls, 1);

  auto bare = app::SuperSkillEffect::create(0, 1, [&] { ++calls; });
  stage->addChild(bare);
  seconds(2 * kFrame);
  EXPECT_EQ(calls, 1);
  seconds(3 * kFrame);
  EXPECT_EQ(calls, 2) << "1/15 s without a model";
  EXPECT_EQ(bare->parent(), nullptr);
}

}  // namespace
}  // namespace battletest
