#include "app/base/ArmatureFiles.h"
#include "app/base/IconPath.h"
#include "app/screens/kit/ModelLoader.h"

#include "engine/anim/AnimationCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ModelLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    // The search paths belong to a process-wide object, so they are saved before being replaced
    // and put back in TearDown.
    saved = engine::FileUtils::shared().searchPaths();
    engine::FileUtils::shared().setSearchPaths({testsupport::sourceDir() + "/tests/framework/fixtures/"});
    // Missing files are expected here, so log output is swallowed; the tests read the reports list
    // instead.
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
  }
  void TearDown() override {
    app::ArmatureFiles::shared().clearArmatureCache();
    engine::FileUtils::shared().setSearchPaths(saved);
    engine::setLogSink({});
    engine::Director::instance().reset();
  }
  // Each call makes a fresh loader, but the report hook captures the fixture, so messages from
  // several loaders collect in reports in call order.
  app::ModelLoader loader() {
    return app::ModelLoader(icons, {[](const std::string& path) { return engine::FileUtils::shared().exists(path); },
                                    [this](const std::string& text) { reports.push_back(text); }});
  }

  std::vector<std::string> saved;
  std::vector<std::string> reports;
  app::IconPath icons;
};

TEST_F(ModelLoaderTest, MissingModelFallsBackToTheDefaultAndIsReported) {
  auto model = loader().loadHeroModle(6123);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->armatureName(), "HERO_6000");
  EXPECT_FALSE(model->isStandIn());
  EXPECT_EQ(reports, (std::vector<std::string>{"模型：6123没有"}));
  // Loading records the file so that clearArmatureCache can later unload it; the check after the
  // clear shows that the engine's own cache lost the armature too.
  EXPECT_EQ(app::ArmatureFiles::shared().remembered().count("battle/battle/HERO_6000/HERO_6000.ExportJson"), 1u);
  app::ArmatureFiles::shared().clearArmatureCache();
  EXPECT_EQ(engine::AnimationCache::shared().armature("HERO_6000"), nullptr);
}

TEST_F(ModelLoaderTest, EffectsGiveNothingAndActionsFallBackToTheFirstMovement) {
  auto l = loader();
  EXPECT_EQ(l.loadHeroSkills("fire"), nullptr);
  EXPECT_EQ(reports.back(), "特效：fire.ExportJson没有");
  auto model = l.loadHeroModle(6000);
  // Drops the earlier message about the missing effect, so the next check sees only what
  // checkAction reports.
  reports.clear();
  l.checkAction(*model, "attack", "6000");
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(model->animation().currentMovement(), "attack");
  // An unknown action is reported and the model plays "stand" instead, so it does not stay on the
  // previous "attack".
  l.checkAction(*model, "dance", "6000");
  EXPECT_EQ(reports, (std::vector<std::string>{"动画:6000没有动作:dance"}));
  EXPECT_EQ(model->animation().currentMovement(), "stand");
}

TEST_F(ModelLoaderTest, PetSkeletonsUseTheirOwnFilesElseAStandInThatAnswersSkeletonCalls) {
  auto own = loader().loadPetModleSp(6020);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->armatureName(), "pet6020");
  EXPECT_TRUE(own->setAnimation(0, "idle", true));
  EXPECT_TRUE(reports.empty());

  // Neither 6016 nor the default pet is there: the stand-in still plays what callers ask.
  for (auto missing : {loader().loadPetModleSp(6016), loader().loadHeroModleSp(60777)}) {
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->setAnimation(0, "stand", true));
    EXPECT_EQ(missing->currentAnimation(), "stand");
  }
  // Elements of a braced list are evaluated left to right, so the report for 6016 comes before the
  // one for 60777. Each message names the id that was asked for, not the default that was tried
  // after it.
  EXPECT_EQ(reports, (std::vector<std::string>{"模型：6016没有", "模型：60777没有"}));
}

}  // namespace
