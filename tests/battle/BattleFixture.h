#pragma once

#include "app/screens/Battle/BattleScene.h"
#include "app/screens/kit/StoryNode.h"
#include "battle/BattleWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battletest {

// A battle world per test, driven with a fixed frame time of 1/60 s; its members under the
// names the tests use.
class BattleTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static const app::ConfigData& config() { return BattleWorld::config(); }
  static const nlohmann::json& golden() { return BattleWorld::golden(); }

  void SetUp() override;
  void TearDown() override;

  void loadGolden() { world.loadGolden(); }
  // One story row as the story table writes it.
  struct Story {
    int type;
    int wave;
    int round;
    int side = 0;
    int pos = 0;
    int monster = 0;
    const char* text = "0";
  };
  static constexpr int kStoryStage = 49999;
  // The next battle tells these rows, in this order, as the story of a stage's first clear.
  void tellStory(const std::vector<Story>& rows);
  // Enters the battle scene; null when the view refused to be made.
  app::BattleScene* enterBattle();
  // Frames until `done` holds; false after `maxSeconds` of battle time.
  bool runUntil(const std::function<bool()>& done, float maxSeconds = 600);
  void seconds(float s);
  static void tap(const engine::Node& node);
  app::BattleScene* scene() const;
  // The first node of that name below the running scene, depth first.
  engine::Node* find(const std::string& name) const;
  // The story overlay while it shows a line, else null.
  app::StoryNode* storyShown() const {
    auto* story = dynamic_cast<app::StoryNode*>(find("StoryNode"));
    return story && story->isVisible() ? story : nullptr;
  }
  // The story line on screen ("" when none), and a tap on it once it is completely typed.
  std::string storyLine() const { return storyShown() ? storyShown()->line() : std::string(); }
  void tapStoryWhenTyped() {
    if (app::StoryNode* story = storyShown(); story && story->show_all()) tap(*story);
  }

  BattleWorld world;
  std::unique_ptr<app::ConfigData> storyTables;
  std::unique_ptr<engine::KeyValueStore>& storage = world.storage;
  std::unique_ptr<app::DyDataManager>& data = world.data;
  app::StageRecords& records = world.records;
  std::unique_ptr<app::MyApp>& myApp = world.myApp;
};

}  // namespace battletest
