#pragma once

#include <functional>
#include <string>

namespace packages::net {
class NetEngine;
}

namespace app {

class ConfigData;
class DyDataManager;
class DyMaster;
class SpaceCrackData;
struct StageRecords;

// What the developer scenes use of the running client, installed by the client runtime of a
// developer build (and by tests). Each scene checks what it needs and does nothing without it.
struct DeveloperServices {
  packages::net::NetEngine* net = nullptr;
  const ConfigData* config = nullptr;
  DyDataManager* data = nullptr;
  StageRecords* stage = nullptr;
  SpaceCrackData* spaceCrack = nullptr;
  // The masters of the earlier hero design, which the scratch scene's test data fills.
  DyMaster* masters = nullptr;
  // The battle test bench's file, in the working folder.
  std::string benchFile = "res/data/herodatamap";
  std::function<void(const std::string&)> enterScene;
  std::function<void(const std::string&)> toast;
  // The result screens of the battle presentation, once it provides them.
  std::function<void()> showBattleFail;
  std::function<void(int star)> showBattleWin;
  std::function<void(int score, int rewardType, int itemId, int number, int star)> showSpaceCrackResult;

  static DeveloperServices& current();
  static void install(DeveloperServices services);
};

// Registers the developer scenes by name: "CheatScene", "TestBattleScene", "TestScene" and
// "SpaceCrackTestScene". Only a developer build calls it, so in any other build the names do
// not resolve and entering them logs once and does nothing.
void registerDeveloperViews();

}  // namespace app
