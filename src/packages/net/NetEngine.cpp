#include "packages/net/NetEngine.h"

#include "engine/base/Log.h"
#include "login.pb.h"
#include "packages/net/LoginDigest.h"
#include "packages/proto/GameCmd.h"

namespace packages::net {

namespace {
bool isAccountRoad(int channel) { return channel == 0 || channel == 100; }
}  // namespace

NetEngine::NetEngine(Settings settings, NetEngineHost& host, engine::Scheduler& scheduler)
    : settings_(std::move(settings)), host_(host), scheduler_(scheduler) {
  init();
}

NetEngine::~NetEngine() {
  stopHeartBeat();
  cancelReplyDeadline();
  if (impl_) impl_->close();
}

void NetEngine::init() {
  impl_ = std::make_unique<NetImpl>(settings_.services, settings_.refuseSecondHandler);
  NetImpl& net = *impl_;
  net.registerCallback(game_cmd::SHeartBeat, NetBase::Handler::untyped([this](const google::protobuf::Message*) { onHeartBeatReply(); }));
  net.registerConnectedCallback([this] {
    impl_->waitingLayer().hide();
    if (!isReconnect_) {
      sendLogin();
    } else {
      isReconnecting_ = true;
      sendReconnect();
    }
  });
  net.registerFailedCallback([this] {
    impl_->waitingLayer().hide();
    if (host_.hasLogin())
      impl_->waitingLayer().show(OverlayType::TYPE_RECONNECT_RELOGIN, [this] { reConnect(); });
    else
      offerFirstConnectRetry();
  });
  net.registerCloseCallback([] { engine::logInfo("game connection: close"); });
  net.registerClosedCallback([] { engine::logInfo("game connection: closed"); });
  // A running beat notices a lost link at its next tick. Before the beat runs (during the login,
  // before the first pack) nothing would: take the lost-link road at once.
  net.registerLostCallback([this] {
    if (!heartBeatRunning()) onLinkLost();
  });
  // A refused head ended the stream: the same road as a link the server dropped.
  net.registerProtocolErrorCallback([this] { onLinkLost(); });
  net.registerRefusalCallback([this](std::uint32_t cmd, const proto::ReplyRanges::Refusal& refusal) {
    ++refusedReplies_;
    // A listener may register or unregister listeners; call those present now.
    const auto now = refusalListeners_;
    for (const auto& [id, fn] : now) fn(cmd, refusal);
  });
  net.setWaitCountListener([this](int count) { onWaitCount(count); });
  net.setReplyObserver([this](std::uint32_t cmd, const google::protobuf::Message& msg) {
    if (replyObserver_) replyObserver_(cmd, msg);
  });
  // Bytes on their way do not restart the deadline: it runs from the request until its whole
  // reply, so a server sending a byte now and then cannot hold the wait open for ever.
}

void NetEngine::onWaitCount(int count) {
  const bool rose = count > awaited_;
  awaited_ = count;
  if (count == 0 || heartBeatRunning()) {
    cancelReplyDeadline();
    return;
  }
  // A further request keeps the deadline of the oldest unanswered one; a reply shows the server
  // is alive and starts it afresh for the rest.
  if (rose && scheduler_.isScheduled(replyDeadline_)) return;
  armReplyDeadline();
}

void NetEngine::armReplyDeadline() {
  cancelReplyDeadline();
  engine::Scheduler::Options options;
  options.delay = settings_.replyDeadline;
  options.times = 1;
  // Real time, like the beat: a fast battle must not shorten the wait, a slow frame lengthen it.
  options.realTime = true;
  replyDeadline_ = scheduler_.schedule([this](float) { onReplyDeadline(); }, options);
}

void NetEngine::cancelReplyDeadline() {
  scheduler_.cancel(replyDeadline_);
  replyDeadline_ = {};
}

void NetEngine::onReplyDeadline() {
  replyDeadline_ = {};
  if (impl_->wait_count() == 0 || heartBeatRunning()) return;
  engine::logInfo("game connection: the server stayed silent past the reply deadline");
  // The server is silent with the link kept open: end the link so no late reply lands on the
  // road taken now.
  impl_->disconnect();
  onLinkLost();
}

void NetEngine::dropBadReply(const std::string& why) {
  engine::logWarning("game connection: bad reply (" + why + "); the link is dropped");
  cancelReplyDeadline();
  // No reply behind the bad one is read: it would land on the road taken now.
  impl_->dropStream();
  onLinkLost();
}

void NetEngine::dropToLogin(const std::string& why) {
  engine::logWarning("game connection: bad initial data (" + why + "); back to the login");
  stopHeartBeat();
  cancelReplyDeadline();
  impl_->dropStream();
  impl_->dropAllWaits();
  impl_->waitingLayer().show(OverlayType::TYPE_RELOGIN, {});
}

int NetEngine::registerRefusalCallback(NetBase::RefusalListener fn) {
  refusalListeners_.emplace_back(++nextRefusalId_, std::move(fn));
  return nextRefusalId_;
}

void NetEngine::unregisterRefusalCallback(int id) {
  std::erase_if(refusalListeners_, [id](const auto& entry) { return entry.first == id; });
}

void NetEngine::onLinkLost() {
  if (host_.hasLogin()) {
    onDisconnect();
  } else {
    impl_->waitingLayer().hide();
    offerFirstConnectRetry();
  }
}

void NetEngine::onHeartBeatReply() {
  if (heartCount_ > 0) --heartCount_;  // an unasked beat must not hide the next missing one
  if (!isTimeout_) return;
  setTimedOut(false);
  checkMsgPool();
  if (heartCount_ == 0) {
    impl_->waitingLayer().hide();
    startHeartBeat();
  }
}

void NetEngine::setTimedOut(bool value) {
  isTimeout_ = value;
  impl_->setTimeout(value);
}

void NetEngine::sendLogin() {
  LoginAccount account = host_.account();
  const int channel = settings_.buildChannel;
  if (channel == 100) {
    account.platform = 0;
    host_.setPlatform(0);
  }
  login::CLogin msg;
  msg.set_user_id(account.user_id);
  msg.set_platform(account.platform);
  msg.set_server_id(account.server_id);
  msg.set_table_md5(account.table_md5);
  msg.set_fight_md5(account.fight_md5);
  msg.set_machine_info(account.machine_info);
  if (isAccountRoad(channel)) {
    msg.set_magic(loginDigest(account.user_id, settings_.loginDigestKey));
  } else {
    msg.set_pass_code(account.pass_code);
    msg.set_verify_id(account.verify_id);
  }
  impl_->sendMessage(game_cmd::CLogin, &msg, true);
}

void NetEngine::sendReconnect() {
  const LoginAccount account = host_.account();
  login::CReconnect msg;
  msg.set_user_id(account.user_id);
  msg.set_platform(account.platform);
  msg.set_pass_code(account.pass_code.empty() ? "0" : account.pass_code);
  if (!sessionToken_.empty()) msg.set_session_token(sessionToken_);
  impl_->sendMessage(game_cmd::CReconnect, &msg, true);
}

void NetEngine::offerFirstConnectRetry() {
  impl_->waitingLayer().show(OverlayType::TYPE_RECONNECT_RELOGIN, [this] { retryFirstConnect(); });
}

void NetEngine::retryFirstConnect() {
  isReconnect_ = false;
  heartCount_ = 0;
  setTimedOut(false);
  impl_->waitingLayer().show(OverlayType::TYPE_CONNECT_ING, {});
  impl_->reConnect();
}

void NetEngine::sendMessage(std::uint32_t cmd, const google::protobuf::Message* msg, bool waiting) {
  impl_->sendMessage(cmd, msg, waiting);
}

bool NetEngine::registerCallback(std::uint32_t cmd, NetBase::Handler handler) {
  return impl_->registerCallback(cmd, std::move(handler));
}

void NetEngine::unregisterCallback(std::uint32_t cmd) { impl_->unregisterCallback(cmd); }

void NetEngine::connect(const std::string& ip, int port) {
  impl_->waitingLayer().show(OverlayType::TYPE_CONNECT_ING, {});
  impl_->connect(ip, port);
}

void NetEngine::poll() {
  retired_.clear();
  impl_->poll();
}

void NetEngine::startHeartBeat() {
  stopHeartBeat();
  cancelReplyDeadline();
  engine::Scheduler::Options options;
  options.interval = HEART_BEAT_TIME;
  // The beat keeps real time whatever speed a battle runs at; after a stall it beats once.
  options.realTime = true;
  options.catchUp = false;
  beatTimer_ = scheduler_.schedule([this](float) { onTimer(); }, options);
}

void NetEngine::stopHeartBeat() {
  scheduler_.cancel(beatTimer_);
  beatTimer_ = {};
}

bool NetEngine::heartBeatRunning() const { return beatTimer_ && scheduler_.isScheduled(beatTimer_); }

void NetEngine::checkMsgPool() { impl_->checkMsgPool(); }

void NetEngine::onTimer() {
  if (!impl_->isConnected()) {
    onDisconnect();
    return;
  }
  if (heartCount_ > 0) {
    // The last beat is unanswered: requests wait in the queue from now on.
    setTimedOut(true);
    onDisconnect();
    return;
  }
  if (!host_.allowHeartBeat()) {
    impl_->waitingLayer().show(OverlayType::TYPE_RELOGIN, {});
    stopHeartBeat();
    return;
  }
  impl_->sendMessage(game_cmd::CHeartBeat, nullptr, false);
  ++heartCount_;
}

void NetEngine::onDisconnect() {
  stopHeartBeat();
  if (impl_->wait_count() > 0) {
    // A request that left is unanswered and must not be sent twice: only a new login.
    impl_->waitingLayer().hide();
    impl_->waitingLayer().show(OverlayType::TYPE_RELOGIN, {});
  } else {
    impl_->waitingLayer().show(OverlayType::TYPE_RECONNECT_RELOGIN, [this] { reConnect(); });
  }
}

void NetEngine::reConnect() {
  isReconnect_ = true;
  heartCount_ = 0;
  setTimedOut(false);
  if (impl_->wait_count() == 0) {
    impl_->waitingLayer().show(OverlayType::TYPE_CONNECT_ING, {});
    impl_->disconnect();
    impl_->reConnect();
  } else {
    impl_->waitingLayer().show(OverlayType::TYPE_RELOGIN, {});
  }
}

void NetEngine::onEnterBackground() {
  if (!impl_->isConnected()) {
    isNeedReconnect_ = false;
    return;
  }
  isNeedReconnect_ = host_.hasLogin();
  droppedBeforeLogin_ = !isNeedReconnect_;
  stopHeartBeat();
  // No reply can come while the link is down; the return starts a new wait.
  cancelReplyDeadline();
  impl_->disconnect();
  disConnectTime_ = host_.deviceSeconds();
  if (isReconnecting_) {
    // That reconnect's reply can no longer come; its count would block the next reconnect.
    impl_->waitingLayer().hide();
    impl_->dropOneWait();
    isReconnecting_ = false;
  }
}

void NetEngine::onBackToForeground() {
  if (isNeedReconnect_ && !impl_->isConnected()) {
    const std::int64_t away = host_.deviceSeconds() - disConnectTime_;
    disConnectTime_ = 0;
    if (away > RECONNECT_TIME)
      host_.restart();
    else
      reConnect();
    return;
  }
  if (droppedBeforeLogin_ && !impl_->isConnected()) {
    // The link went before the login finished; nothing can be resumed, so offer the first
    // connect again instead of leaving the player on a dead link.
    droppedBeforeLogin_ = false;
    disConnectTime_ = 0;
    impl_->waitingLayer().hide();
    offerFirstConnectRetry();
  }
}

void NetEngine::reset() {
  disConnectTime_ = 0;
  sessionToken_.clear();
  isNeedReconnect_ = false;
  isReconnect_ = false;
  isReconnecting_ = false;
  droppedBeforeLogin_ = false;
  isTimeout_ = false;
  heartCount_ = 0;
  stopHeartBeat();
  cancelReplyDeadline();
  awaited_ = 0;
  impl_->close();
  retired_.push_back(std::move(impl_));
  init();
}

}  // namespace packages::net
