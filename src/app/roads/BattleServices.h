#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fight {
class BattleTables;
}

namespace engine {
class KeyValueStore;
}

namespace google::protobuf {
class Message;
}

namespace app {

class CFightData;
class ConfigData;
class DyDataManager;
class DyTollgate;
class DyStory;
class TowerData;
class MyApp;
class SpaceCrackData;
class RemainsData;
class StrategyData;
class WorldBossData;
class TrialTowerData;
class DyMaze;

// What the battle screens reach: the hand-over record and the stage records of the current
// game link, the static tables and data singletons, the engine's battle tables and the
// device storage of the chosen speed. The composition root installs it with every game link;
// tests install their own. Pointers may be null before the first install.
struct BattleServices {
  CFightData* fight = nullptr;
  DyTollgate* tollgate = nullptr;
  // The stage stories, grouped once per account.
  DyStory* stories = nullptr;
  const ConfigData* config = nullptr;
  DyDataManager* data = nullptr;
  engine::KeyValueStore* storage = nullptr;
  // The strategy hub's records its battles report into and its result popups read.
  StrategyData* strategy = nullptr;
  RemainsData* remains = nullptr;
  TowerData* tower = nullptr;
  SpaceCrackData* spaceCrack = nullptr;
  // The bosses' record: the strategy gate's counts and the shared world boss's live state.
  WorldBossData* worldBoss = nullptr;
  // The trial tower's climb and boxes, and the maze's walk (the strategy hub's popups).
  TrialTowerData* trialTower = nullptr;
  DyMaze* maze = nullptr;
  // Sends a request to the game server (the strategy hub's reports); unset: nothing is sent.
  std::function<void(std::uint32_t cmd, const google::protobuf::Message& request)> send;
  // The analytics service's mission reports (a stage won; a stage failed and why); unset:
  // nothing is reported.
  std::function<void(const std::string& mission)> missionCompleted;
  std::function<void(const std::string& mission, const std::string& why)> missionFailed;
  // The engine's skill, buff and trait tables; null when they cannot be read.
  std::function<std::shared_ptr<const fight::BattleTables>()> tables;
  std::function<MyApp&()> app;

  bool ready() const { return fight && tollgate && stories && config && tables && app; }

  static BattleServices& current();
  static void install(BattleServices services);
};

// The engine's tables read once from the packaged (or downloaded) data folder through the
// file search list; null, with the reason logged, when a file is missing or malformed.
std::shared_ptr<const fight::BattleTables> loadBattleTables();

}  // namespace app
