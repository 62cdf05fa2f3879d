#pragma once

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/roads/MyApp.h"
#include "app/roads/ViewRegistry.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/KeyValueStore.h"

#include "fight/BattleTables.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace battletest {

// A headless client over the packaged tables and texts with the battle screens' services
// installed (tests and benchmarks share it): the home and naming screens are stand-ins.
class BattleWorld {
 public:
  static const app::ConfigData& config();
  static const nlohmann::json& golden();

  // False when the engine's battle tables cannot be read.
  bool start();
  void stop();
  // The golden battle's sides, mode, seed and powers in the hand-over record, its waves queued
  // as the monster waves of a stage battle the server says was won with three stars.
  void loadGolden();

  std::filesystem::path dir;
  std::unique_ptr<engine::KeyValueStore> storage;
  engine::HttpClient http;
  engine::NullAudioEngine audio;
  std::unique_ptr<app::DyDataManager> data;
  app::StageRecords records;
  app::StrategyData strategy;
  app::RemainsData remains;
  app::SpaceCrackData spaceCrack;
  // What the battle screens sent to the server, in order: command and serialized request.
  std::vector<std::pair<std::uint32_t, std::string>> sent;
  app::ViewRegistry views;
  std::unique_ptr<app::MyApp> myApp;
  std::shared_ptr<const fight::BattleTables> tables;
};

}  // namespace battletest
