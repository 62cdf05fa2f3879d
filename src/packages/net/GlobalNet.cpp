/*
 * Runs one guild-battle link as a state machine, from Idle through AskingPass, Connecting and
 * LoggingIn to Open. The constructor registers handlers on both the game link and this one, and
 * most of them act only in the state they expect, so late answers do nothing. Failures meet in
 * end(), which keeps the first reason and shuts the socket. clear() also takes back the
 * registrations, which capture this object.
 */
#include "packages/net/GlobalNet.h"

#include "battle_login.pb.h"
#include "engine/base/Log.h"
#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <utility>

namespace packages::net {

GlobalNet::GlobalNet(Services services, bool refuseSecondHandler, Wiring wiring,
                     std::function<void()> connectCallback, std::function<void()> disconnectCallback)
    : GuildBattleNet(std::move(services), refuseSecondHandler),
      wiring_(wiring),
      connectCallback_(std::move(connectCallback)),
      disconnectCallback_(std::move(disconnectCallback)) {
  wiring_.game.registerCallback(
      game_cmd::SBattlePasscode,
      typed<pro_guild_fight::SBattlePasscode>([this](const pro_guild_fight::SBattlePasscode* msg) { onPassCode(msg); }));
  // A pass reply refused by its ranges names no usable battle server.
  gameRefusalId_ = wiring_.game.registerRefusalCallback([this](std::uint32_t cmd, const proto::ReplyRanges::Refusal&) {
    if (cmd == game_cmd::SBattlePasscode && state_ == State::AskingPass) end(State::Failed, "connect_fail");
  });
  // A login reply refused by its ranges leaves a link that cannot be used.
  registerRefusalCallback([this](std::uint32_t cmd, const proto::ReplyRanges::Refusal&) {
    if (cmd == battle_cmd::SLoginBattle && state_ == State::LoggingIn) end(State::Lost, "connect_closed");
  });
  registerConnectedCallback([this] {
    // A connected event in another state, such as after end(), must not start a login.
    if (state_ != State::Connecting) return;
    waitingLayer().hide();
    // Set before sending, because the login reply is accepted in LoggingIn only.
    state_ = State::LoggingIn;
    battle_login::CLoginBattle login;
    login.set_player_id(wiring_.host.playerId());
    login.set_pass_code(passCode_);
    login.set_server_id(wiring_.host.serverId());
    sendMessage(battle_cmd::CLoginBattle, &login, true);
  });
  registerFailedCallback([this] { end(State::Failed, "connect_fail"); });
  registerCloseCallback([this] {
    if (!isBackground_) engine::logInfo("guild-battle connection: close");
  });
  registerClosedCallback([] { engine::logInfo("guild-battle connection: closed"); });
  // The peer dropped the link, or a head could not be read: nothing more will come on it.
  registerLostCallback([this] {
    // A loss in the background changes no state here; the return to the foreground ends the link
    // and shows the alert then.
    if (!isBackground_) end(State::Lost, "connect_closed");
  });
  registerProtocolErrorCallback([this] { end(State::Lost, "connect_closed"); });
  registerCallback(battle_cmd::SLoginBattle,
                   typed<battle_login::SLoginBattle>([this](const battle_login::SLoginBattle* msg) {
                     if (state_ != State::LoggingIn) return;
                     // A reply with an empty body arrives as null: it counts as SUCCESS with a
                     // server time of 0, which setGuildBattleTime still has to accept.
                     const int ret = msg ? msg->ret() : error_message::SUCCESS;
                     if (ret != error_message::SUCCESS) {
                       wiring_.host.showError(ret);
                       // No alert key, since showError has already told the player.
                       end(State::Failed, nullptr);
                       return;
                     }
                     if (!wiring_.host.setGuildBattleTime(msg ? msg->server_time() : 0)) {
                       engine::logWarning("guild-battle connection: bad login reply (server_time " +
                                          std::to_string(msg ? msg->server_time() : 0) + " out of range); the link is dropped");
                       end(State::Lost, "connect_closed");
                       return;
                     }
                     // Open comes before the callback, so the owner can call send() from inside
                     // it.
                     state_ = State::Open;
                     if (wiring_.heartBeat) startBeat();
                     // The local copy keeps the running function alive if the owner destroys this
                     // object from inside it.
                     auto callback = connectCallback_;
                     if (callback) callback();
                   }));
  registerCallback(battle_cmd::SHeartBeat, Handler::untyped([this](const google::protobuf::Message*) {
    // Stops at 0, so a surplus reply can't push the count negative and hide a later missing one.
    if (heartCount_ > 0) --heartCount_;
  }));
  stopWatchingBackground_ = wiring_.host.watchBackground([this](bool background) {
    if (state_ == State::Cleared) return;
    isBackground_ = background;
    if (background) {
      // The beat stops before the owner is told, and nothing after the callback touches this
      // object.
      stopBeat();
      auto callback = disconnectCallback_;
      if (callback) callback();
      return;
    }
    // Nothing beat while the client was away, so nobody knows whether the link still stands:
    // it is treated as lost and the war screen is entered again for a new one.
    end(State::Lost, "connect_closed");
  });
}

// Does nothing more if the owner has already called clear().
GlobalNet::~GlobalNet() { clear(); }

bool GlobalNet::acceptableAddress(const std::string& host, std::int64_t port) {
  // The port is still 64-bit here, so 65537 is refused rather than narrowed to something else.
  if (host.empty() || host.size() > kMaxHostLength || port < 1 || port > 65535) return false;
  // Unsigned, so a byte such as 0xC3 compares as 195; as a signed char it would be -61 and count
  // as a control character.
  for (unsigned char c : host)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

void GlobalNet::onPassCode(const pro_guild_fight::SBattlePasscode* msg) {
  // A second or late answer is ignored, so it can't redirect a link already on its way.
  if (state_ != State::AskingPass) return;
  if (!msg || msg->pass_code().empty() || !acceptableAddress(msg->battle_server_ip(), msg->battle_server_port())) {
    engine::logWarning("guild-battle connection: the game server named no usable battle server");
    end(State::Failed, "connect_fail");
    return;
  }
  // Kept until the login is sent from the connected callback; end() and clear() wipe it.
  passCode_ = msg->pass_code();
  ip_ = msg->battle_server_ip();
  port_ = msg->battle_server_port();
  state_ = State::Connecting;
  waitingLayer().show(OverlayType::TYPE_CONNECT_ING, {});
  connect(ip_, port_);
}

void GlobalNet::doConnect() {
  // Works once per object, because no path leads back to Idle.
  if (state_ != State::Idle) return;
  state_ = State::AskingPass;
  wiring_.game.sendMessage(game_cmd::CBattlePasscode, nullptr, true);
}

bool GlobalNet::send(std::uint32_t cmd, const google::protobuf::Message* msg, bool waiting) {
  if (state_ == State::Cleared) return false;
  // Both checks are needed: the state says the login succeeded, the socket that it still stands.
  // Without them NetBase::sendMessage would put the request in its queue.
  if (state_ != State::Open || !isConnected()) {
    wiring_.host.alert("connect_closed", disconnectCallback_);
    return false;
  }
  sendMessage(cmd, msg, waiting);
  return true;
}

void GlobalNet::startBeat() {
  // Drops an earlier timer first, so two never beat side by side.
  stopBeat();
  engine::Scheduler::Options options;
  options.interval = HEART_BEAT_TIME;
  options.realTime = true;
  options.catchUp = false;
  beatTimer_ = wiring_.scheduler.schedule([this](float) { onBeat(); }, options);
}

void GlobalNet::stopBeat() {
  wiring_.scheduler.cancel(beatTimer_);
  beatTimer_ = {};
}

bool GlobalNet::heartBeatRunning() const { return beatTimer_ && wiring_.scheduler.isScheduled(beatTimer_); }

// Each beat expects the one before to have been answered. The first sends and raises heartCount_
// to 1, and the reply lowers it to 0. If the next beat still finds 1, the link is lost, so silence
// is noticed one interval after the unanswered beat.
void GlobalNet::onBeat() {
  if (!isConnected() || heartCount_ > 0) {
    end(State::Lost, "connect_closed");
    return;
  }
  // Not a waiting request, so beats never bring up the overlay.
  sendMessage(battle_cmd::CHeartBeat, nullptr, false);
  ++heartCount_;
}

void GlobalNet::end(State state, const char* alertKey) {
  // The first reason wins; a later failure neither changes the state nor alerts again.
  if (state_ == State::Lost || state_ == State::Failed || state_ == State::Cleared) return;
  // Set before the socket is touched: an event raised by disconnect or close may call end() again,
  // which then returns at the top.
  state_ = state;
  stopBeat();
  passCode_.clear();
  dropAllWaits();
  if (isConnected()) disconnect();
  // Also moves streamGeneration_ on, so frames left from the same read are not handled.
  close();
  // By value: the owner may drop this object before the player taps OK.
  if (alertKey) wiring_.host.alert(alertKey, disconnectCallback_);
}

void GlobalNet::clear() {
  if (state_ == State::Cleared) return;
  // Set first, so that callbacks set off by the steps below find the link cleared and leave it
  // alone.
  state_ = State::Cleared;
  stopBeat();
  passCode_.clear();
  wiring_.game.unregisterCallback(game_cmd::SBattlePasscode);
  wiring_.game.unregisterRefusalCallback(gameRefusalId_);
  unregisterCallback(battle_cmd::SLoginBattle);
  unregisterCallback(battle_cmd::SHeartBeat);
  // The member is emptied before the call, so the watcher is given back only once.
  if (stopWatchingBackground_) std::exchange(stopWatchingBackground_, nullptr)();
  dropAllWaits();
  if (isConnected()) disconnect();
  close();
}

}  // namespace packages::net
