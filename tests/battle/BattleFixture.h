#pragma once

#include "app/Battle/BattleScene.h"
#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/MyApp.h"
#include "app/Tollgate/StageRecords.h"
#include "app/ViewRegistry.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/KeyValueStore.h"

#include "fight/BattleTables.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace battletest {

// A headless client over the packaged tables and texts with the battle screens' services
// installed, driven with a fixed frame time of 1/60 s.
class BattleTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static const app::ConfigData& config();
  static const nlohmann::json& golden();

  void SetUp() override;
  void TearDown() override;

  // The golden battle's sides, mode, seed and powers in the hand-over record, its waves queued
  // as the monster waves of a stage battle.
  void loadGolden();
  // Enters the battle scene; null when the view refused to be made.
  app::BattleScene* enterBattle();
  // Frames until `done` holds; false after `maxSeconds` of battle time.
  bool runUntil(const std::function<bool()>& done, float maxSeconds = 600);
  void seconds(float s);
  static void tap(const engine::Node& node);
  app::BattleScene* scene() const;
  // The first node of that name below the running scene, depth first.
  engine::Node* find(const std::string& name) const;

  std::filesystem::path dir;
  std::unique_ptr<engine::KeyValueStore> storage;
  engine::HttpClient http;
  engine::NullAudioEngine audio;
  std::unique_ptr<app::DyDataManager> data;
  app::StageRecords records;
  app::ViewRegistry views;
  std::unique_ptr<app::MyApp> myApp;
  std::shared_ptr<const fight::BattleTables> tables;
  std::vector<std::string> entered;
};

}  // namespace battletest
