#pragma once

#include "engine/scene/Scheduler.h"
#include "packages/net/NetImpl.h"

#include <cstdint>
#include <functional>
#include <string>

namespace packages::net {

class NetEngine;

// What the guild-battle link needs of the rest of the client.
class GuildBattleHost {
 public:
  virtual ~GuildBattleHost() = default;
  virtual std::int64_t playerId() const = 0;
  virtual int serverId() const = 0;
  virtual void setGuildBattleTime(std::int64_t serverTime) = 0;
  // The error display of a result code.
  virtual void showError(int ret) = 0;
  // An alert with an empty title, the text `guild_war`.`textKey` and one OK button.
  virtual void alert(const std::string& textKey, std::function<void()> onOk) = 0;
  // Tells `handler` of every move of the application to the background (true) and back to the
  // foreground (false) until the returned function is called.
  virtual std::function<void()> watchBackground(std::function<void(bool background)> handler) = 0;
};

// The league war's link to the guild-battle server: the game server hands out a pass code and
// the address, this connection logs in there, beats every 5 s and reports a failed connect or a
// lost link by an alert. There is no reconnect; the owner builds a new object for a new visit.
class GlobalNet : public GuildBattleNet {
 public:
  static constexpr float HEART_BEAT_TIME = 5;

  struct Wiring {
    NetEngine& game;
    GuildBattleHost& host;
    engine::Scheduler& scheduler;
  };

  // Everything in `wiring` must outlive this object (its destructor unregisters from them).
  GlobalNet(Services services, bool refuseSecondHandler, Wiring wiring, std::function<void()> connectCallback,
            std::function<void()> disconnectCallback);
  ~GlobalNet() override;

  // Asks the game server for the pass code.
  void doConnect();
  // Ends the link and removes everything the constructor registered. Called when the owner
  // closes; harmless twice.
  void clear();

  int heart_count() const { return heartCount_; }
  bool is_background() const { return isBackground_; }
  bool heartBeatRunning() const;
  const std::string& battleServerIp() const { return ip_; }
  int battleServerPort() const { return port_; }

 private:
  void startBeat();
  void stopBeat();
  void onBeat();

  Wiring wiring_;
  std::function<void()> connectCallback_;
  std::function<void()> disconnectCallback_;
  int heartCount_ = 0;
  bool isBackground_ = false;
  bool cleared_ = false;
  engine::TimerHandle beatTimer_;
  std::function<void()> stopWatchingBackground_;
  std::string passCode_;
  std::string ip_;
  int port_ = 0;
};

}  // namespace packages::net
