#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class FileUtils;
class HttpClient;
class KeyValueStore;
}  // namespace engine

namespace packages::net {
class NetEngine;
class NetImpl;
}

namespace app {

class ConfigData;
class DyDataManager;
class ModelsManager;
class MyApp;
class SDKCenter;
class WaitingLayer;

// What the start-up screens reach beyond the framework's global services: the platform, the
// static tables, the data singletons, the game connection and its controllers, and the
// client's own reload. The composition root installs it; it is rebuilt with every reload.
struct LoginServices {
  std::function<MyApp&()> app;  // the current application object (a reload makes a new one)
  engine::FileUtils* files = nullptr;
  engine::HttpClient* http = nullptr;
  engine::KeyValueStore* storage = nullptr;
  ConfigData* config = nullptr;
  DyDataManager* data = nullptr;
  packages::net::NetEngine* net = nullptr;
  ModelsManager* models = nullptr;
  SDKCenter* sdk = nullptr;
  // A connection of the game-server kind apart from the game link (the login server's).
  std::function<std::unique_ptr<packages::net::NetImpl>(std::shared_ptr<WaitingLayer>)> loginConnection;
  // Loads the static tables (through the search list, so downloads win); false on a bad table.
  std::function<bool()> loadTables;
  // Settings, data and singletons afresh, so that downloaded files take effect.
  std::function<void()> fullReload;
  std::function<void(const std::string&)> reportError;
  // Starts the first tutorial battle of a new player (which leads to the naming pages); false
  // when it cannot start, and the naming pages come at once.
  std::function<bool()> startTutorialBattle;
  std::function<void(const std::string&)> setAccountName;  // analytics
  // Opens the screen of the saved tutorial step, or home; false when nothing opened.
  std::function<bool()> resumeTutorial;
  // The texts of the two digest files the game server compares with its own.
  std::string dataDigest() const;
  std::string fightDigest() const;

  static LoginServices& current();
  static void install(LoginServices services);
};

}  // namespace app
