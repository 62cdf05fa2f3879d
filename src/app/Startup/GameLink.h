#pragma once

#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/models/ModelsManager.h"

#include "packages/net/NetEngine.h"
#include "packages/net/NetEngineHost.h"

#include <functional>
#include <memory>

namespace app {

class MyApp;
class WaitingLayer;

// The data side of a login: static tables, data singletons, the game connection and the
// controllers over it. Built with every run of the client's services, because the controllers
// hold the event centre, the texts and the clock of that run.
class GameLink : public packages::net::NetEngineHost {
 public:
  struct Hooks {
    std::function<void()> restart;
    std::string downloadRoot;
    std::string protoRoot;
  };

  explicit GameLink(Hooks hooks);
  ~GameLink() override;

  bool loadTables();
  ConfigData& config() { return config_; }
  DyDataManager& data() { return *data_; }
  packages::net::NetEngine& net() { return *net_; }
  ModelsManager& models() { return models_; }
  // A connection to the login-verify server, with its own overlay.
  std::unique_ptr<packages::net::NetImpl> loginConnection(std::shared_ptr<WaitingLayer> overlay) const;

 private:
  packages::net::LoginAccount account() const override;
  void setPlatform(int platform) override;
  bool hasLogin() const override;
  bool allowHeartBeat() override;
  void restart() override;
  std::int64_t deviceSeconds() const override;

  Hooks hooks_;
  ConfigData config_;
  std::shared_ptr<const packages::proto::ProtoRegistry> registry_;
  std::unique_ptr<DyDataManager> data_;
  std::unique_ptr<packages::net::NetEngine> net_;
  std::unique_ptr<ControllerContext> context_;
  ModelsManager models_;
  std::string deviceId_;
};

}  // namespace app
