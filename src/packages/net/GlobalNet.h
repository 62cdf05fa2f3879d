#pragma once

#include "engine/scene/Scheduler.h"
#include "packages/net/NetImpl.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pro_guild_fight {
class SBattlePasscode;
}

namespace packages::net {

class NetEngine;

// What the guild-battle link needs of the rest of the client.
class GuildBattleHost {
 public:
  virtual ~GuildBattleHost() = default;
  virtual std::int64_t playerId() const = 0;
  virtual int serverId() const = 0;
  // False when the time is out of range: the login reply is refused as bad.
  virtual bool setGuildBattleTime(std::int64_t serverTime) = 0;
  // The error display of a result code.
  virtual void showError(int ret) = 0;
  // An alert with an empty title, the text `guild_war`.`textKey` and one OK button.
  virtual void alert(const std::string& textKey, std::function<void()> onOk) = 0;
  // Tells `handler` of every move of the application to the background (true) and back to the
  // foreground (false) until the returned function is called.
  virtual std::function<void()> watchBackground(std::function<void(bool background)> handler) = 0;
};

// A link to the guild-battle server for one visit of a war screen: the game server hands out a
// pass code and the address, this connection logs in there and, when asked to, beats every 5 s.
// There is no reconnect; the owner builds a new object for a new visit.
//
// A link that cannot go on (the connect failed, the login was refused, the peer dropped it, a
// beat went unanswered, the client came back from the background) ends for good: its socket is
// closed, the replies it still awaited are given up (so its overlay never stays up) and, except
// for a refused login (shown by its result code), an alert says so. Requests are sent with
// send(), which refuses while the link is not logged in instead of queueing them for a socket
// that will not come back.
//
// The pass code is kept in this object only and never logged. The address is taken only from
// the game server's `SBattlePasscode`, and only a non-empty host name of at most 253 bytes and a
// port of 1 to 65535; anything else counts as a failed connect.
class GlobalNet : public GuildBattleNet {
 public:
  static constexpr float HEART_BEAT_TIME = 5;
  static constexpr std::size_t kMaxHostLength = 253;

  enum class State { Idle, AskingPass, Connecting, LoggingIn, Open, Lost, Failed, Cleared };

  struct Wiring {
    NetEngine& game;
    GuildBattleHost& host;
    engine::Scheduler& scheduler;
    // The league war beats every 5 s; a link without it learns of a loss only from the socket.
    bool heartBeat = true;
  };

  // Everything in `wiring` must outlive this object (its destructor unregisters from them).
  // `connectCallback` runs once the login succeeded; `disconnectCallback` when the application
  // went to the background and when the player confirms a lost link's alert. The object may be
  // destroyed from inside either.
  GlobalNet(Services services, bool refuseSecondHandler, Wiring wiring, std::function<void()> connectCallback,
            std::function<void()> disconnectCallback);
  ~GlobalNet() override;

  // Asks the game server for the pass code.
  void doConnect();
  // Sends a request once logged in; otherwise sends nothing, shows `connect_closed` and returns
  // false. `msg` may be null for an empty body.
  bool send(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr, bool waiting = true);
  // Ends the link and removes everything the constructor registered. Called when the owner
  // closes; harmless twice.
  void clear();

  State state() const { return state_; }
  bool loggedIn() const { return state_ == State::Open; }
  int heart_count() const { return heartCount_; }
  bool is_background() const { return isBackground_; }
  bool heartBeatRunning() const;
  const std::string& battleServerIp() const { return ip_; }
  int battleServerPort() const { return port_; }

  // Whether the game server's answer names a place this link may connect to.
  static bool acceptableAddress(const std::string& host, std::int64_t port);

 private:
  void onPassCode(const pro_guild_fight::SBattlePasscode* msg);
  void startBeat();
  void stopBeat();
  void onBeat();
  // The link cannot go on: close it, give up its waits and, with `alertKey`, tell the player.
  void end(State state, const char* alertKey);

  Wiring wiring_;
  // The listener of the game link's refusals, given back when cleared.
  int gameRefusalId_ = 0;
  std::function<void()> connectCallback_;
  std::function<void()> disconnectCallback_;
  State state_ = State::Idle;
  int heartCount_ = 0;
  bool isBackground_ = false;
  engine::TimerHandle beatTimer_;
  std::function<void()> stopWatchingBackground_;
  std::string passCode_;
  std::string ip_;
  int port_ = 0;
};

}  // namespace packages::net
