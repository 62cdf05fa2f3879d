#pragma once

#include "engine/scene/Scheduler.h"
#include "packages/net/NetEngineHost.h"
#include "packages/net/NetImpl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace packages::net {

// The client's one link to the game server, and the only way controllers and screens talk to
// it. It logs in when the link opens, keeps it alive with a heart beat, notices a dead or
// timed-out link, offers a reconnect or a new login through the connection overlay, drops the
// link in the background and restores it on return, and is reset when the client restarts.
class NetEngine {
 public:
  static constexpr float HEART_BEAT_TIME = 30;
  static constexpr std::int64_t RECONNECT_TIME = 300;

  struct Settings {
    NetBase::Services services;
    // The build's channel number: 0 and 100 log in by account name and digest, the others by
    // the login-verify server's pass code.
    int buildChannel = 0;
    // Appended to the user id before the digest; a build setting, never logged.
    std::string loginDigestKey;
    // The duplicate-handler check of debug builds.
    bool refuseSecondHandler = true;
    // Seconds of real time from a request to its whole reply while no heart beat runs (the login
    // up to the first pack, and a reconnect): past it the link counts as lost, however many bytes
    // came; a whole reply starts it again for the rest. The beat notices a silent server later on;
    // before it runs nothing else would.
    float replyDeadline = 20;
  };

  // The host and the scheduler must outlive the connection.
  NetEngine(Settings settings, NetEngineHost& host, engine::Scheduler& scheduler);
  ~NetEngine();
  NetEngine(const NetEngine&) = delete;
  NetEngine& operator=(const NetEngine&) = delete;

  void sendMessage(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr, bool waiting = true);
  bool registerCallback(std::uint32_t cmd, NetBase::Handler handler);
  void unregisterCallback(std::uint32_t cmd);
  void connect(const std::string& ip, int port);
  // Lets the socket deliver its events; run by a frame hook of the main loop.
  void poll();

  void startHeartBeat();
  void checkMsgPool();
  void onEnterBackground();
  void onBackToForeground();
  // A fresh connection whose handler table holds only the heart-beat handler; everything
  // registered, queued or counted before is gone. Safe from inside a handler.
  void reset();
  // A reply the client cannot take (a login whose clock or level is out of range): the link is
  // dropped and the road of a server gone silent is taken at once.
  void dropBadReply(const std::string& why);

  // A reply of the login's initial data the client cannot take: the beat stops, every wait and
  // the rest of the stream are dropped, and the overlay offers only a new login.
  void dropToLogin(const std::string& why);

  // Replies refused by their declared ranges (NetBase::registerRefusalCallback), on this
  // connection and every one reset() makes after it; the id serves to unregister.
  int registerRefusalCallback(NetBase::RefusalListener fn);
  void unregisterRefusalCallback(int id);
  // The replies refused so far, across resets.
  int refusedReplies() const { return refusedReplies_; }
  // Every accepted reply, before its handler (NetBase::setReplyObserver), on this connection and
  // every one reset() makes after it; an empty function stops it.
  void setReplyObserver(NetBase::ReplyObserver fn) { replyObserver_ = std::move(fn); }

  void reConnect();
  void onDisconnect();
  void onTimer();

  // The session token of the login reply; a reconnect presents it to resume that session.
  // Kept by the connection only, never logged; reset() forgets it.
  void setSessionToken(std::string token) { sessionToken_ = std::move(token); }

  // Cleared by the player controller when the reconnect reply succeeds.
  void setReconnecting(bool value) { isReconnecting_ = value; }

  NetImpl& impl() { return *impl_; }
  int heart_count() const { return heartCount_; }
  bool is_timeout() const { return isTimeout_; }
  bool is_reconnect() const { return isReconnect_; }
  bool is_reconnecting() const { return isReconnecting_; }
  bool is_need_reconnect() const { return isNeedReconnect_; }
  std::int64_t dis_connect_time() const { return disConnectTime_; }
  bool heartBeatRunning() const;

 private:
  void init();
  void stopHeartBeat();
  void setTimedOut(bool value);
  void sendLogin();
  void sendReconnect();
  void retryFirstConnect();
  void offerFirstConnectRetry();
  // The link is gone (dropped by the peer, broken, or ended at a refused head).
  void onLinkLost();
  void onHeartBeatReply();
  void onWaitCount(int count);
  void armReplyDeadline();
  void cancelReplyDeadline();
  void onReplyDeadline();

  Settings settings_;
  NetEngineHost& host_;
  engine::Scheduler& scheduler_;
  std::unique_ptr<NetImpl> impl_;
  // Connections replaced by reset() while one of their handlers was running; dropped at the
  // next poll, when nothing of theirs is on the stack any more.
  std::vector<std::unique_ptr<NetImpl>> retired_;
  engine::TimerHandle beatTimer_;
  // Runs while replies are awaited and no beat runs; restarted by every reply that leaves some
  // still awaited and by any bytes that arrive.
  engine::TimerHandle replyDeadline_;
  int awaited_ = 0;
  int heartCount_ = 0;
  bool isTimeout_ = false;
  bool isReconnect_ = false;
  bool isReconnecting_ = false;
  bool isNeedReconnect_ = false;
  // Dropped in the background before the login succeeded: the return offers the first connect.
  bool droppedBeforeLogin_ = false;
  std::int64_t disConnectTime_ = 0;
  std::string sessionToken_;
  std::vector<std::pair<int, NetBase::RefusalListener>> refusalListeners_;
  int nextRefusalId_ = 0;
  int refusedReplies_ = 0;
  NetBase::ReplyObserver replyObserver_;
};

}  // namespace packages::net
