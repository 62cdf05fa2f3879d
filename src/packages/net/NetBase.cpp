/*
 * Carries protobuf messages over one socket. Outgoing requests are framed at once or held in
 * msgPool_ until checkMsgPool sends them; incoming bytes pass through the FrameReader to
 * handleFrame, which decodes, checks and dispatches them. awaited_ and waitCount_ track requests
 * whose replies are due and drive the overlay. streamGeneration_ marks each change of stream, so
 * work begun on an old one stops.
 */
#include "packages/net/NetBase.h"

#include "engine/base/Log.h"
#include "packages/net/MessageLog.h"
#include "packages/net/NetFrame.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

namespace packages::net {

namespace {
// Never destroyed: a link held by an object that outlives the statics still leaves the list.
std::vector<const NetBase*>& links() {
  static auto* all = new std::vector<const NetBase*>;
  return *all;
}
}  // namespace

const std::vector<const NetBase*>& NetBase::liveLinks() { return links(); }

// Without an overlay service a NoOverlay stands in, so overlay_ needs no null checks later. The
// reader asks isCmdErr as each head is read, not during construction.
NetBase::NetBase(Services services)
    : services_(std::move(services)),
      overlay_(services_.overlay ? services_.overlay : std::make_shared<NoOverlay>()),
      reader_([this](std::uint32_t cmd) { return !isCmdErr(cmd); }) {
  links().push_back(this);
}

NetBase::~NetBase() { std::erase(links(), this); }

std::vector<std::string> NetBase::awaitedRequests() const {
  std::vector<std::string> names;
  for (std::uint32_t cmd : awaited_) names.push_back(describeCommand(cmd));
  return names;
}

void NetBase::connect(const std::string& host, int port) {
  host_ = host;
  port_ = port;
  reader_.clear();
  ++streamGeneration_;
  // Each connect builds a new socket, while reConnect reuses the present one with the stored host
  // and port. Both handlers are set before connecting, so no early event is missed.
  socket_ = services_.socketFactory();
  socket_->setEventHandler([this](Socket::Event e) { onSocketEvent(e); });
  socket_->setDataHandler([this](std::string_view bytes) { onData(bytes); });
  socket_->connect(host, port);
}

void NetBase::reConnect() {
  if (!socket_) return;
  // Replies due on the old stream will not come on the new one. Requests still in msgPool_ are
  // kept.
  setWaitCount(0);
  awaited_.clear();
  reader_.clear();
  ++streamGeneration_;
  socket_->connect(host_, port_);
}

void NetBase::disconnect() {
  if (!socket_) return;
  // Set before the call, so a Closed event raised during it is not taken for a lost link.
  disconnectAsked_ = true;
  socket_->disconnect();
}

void NetBase::dropStream() {
  reader_.clear();
  ++streamGeneration_;
  disconnect();
}

void NetBase::close() {
  if (!socket_) return;
  reader_.clear();
  ++streamGeneration_;
  socket_->close();
}

bool NetBase::isConnected() const { return socket_ && socket_->isConnected(); }

void NetBase::poll() {
  if (socket_) socket_->poll();
}

bool NetBase::registerCallback(std::uint32_t cmd, Handler handler) {
  handlers_[cmd] = std::move(handler);
  return true;
}

void NetBase::unregisterCallback(std::uint32_t cmd) { handlers_.erase(cmd); }

// With these defaults no command is refused or named, and every received one is a push, so
// onReceiveMsg settles no wait.
bool NetBase::isCmdErr(std::uint32_t) const { return false; }
std::string_view NetBase::getCMDName(std::uint32_t) const { return {}; }
bool NetBase::isPushMsg(std::uint32_t) const { return true; }
bool NetBase::knowsRequest(std::uint32_t) const { return true; }

std::string NetBase::describeCommand(std::uint32_t cmd) const {
  std::string_view name = getCMDName(cmd);
  return name.empty() ? "command " + std::to_string(cmd) : std::string(name);
}

void NetBase::sendMessage(std::uint32_t cmd, const google::protobuf::Message* msg, bool waiting) {
  if (!knowsRequest(cmd)) {
    engine::logError("发送的消息cmd为空 (" + std::to_string(cmd) + ")");
    return;
  }
  // A command's name is also its protobuf type name, the one handleFrame decodes by. A message
  // whose type differs would be read wrongly by the peer, so it is not sent.
  if (msg && msg->GetDescriptor()->full_name() != getCMDName(cmd)) {
    engine::logError("refused to send " + msg->GetDescriptor()->full_name() + " as " + describeCommand(cmd));
    return;
  }
  // A timed-out link queues requests even while its socket is connected.
  if (isConnected() && !isTimeout_) {
    writeFrame(cmd, msg, waiting);
    return;
  }
  // The queue outlives this call, so it needs its own copy; a null message stays null and is later
  // sent as an empty body.
  std::unique_ptr<google::protobuf::Message> copy;
  if (msg) {
    copy.reset(msg->New());
    copy->CopyFrom(*msg);
  }
  msgPool_.push_back({cmd, std::move(copy), waiting});
}

void NetBase::writeFrame(std::uint32_t cmd, const google::protobuf::Message* msg, bool waiting) {
  std::string body;
  if (msg) msg->SerializeToString(&body);
  // Checked first because describeForLog copies and redacts the whole message.
  if (engine::logLevel() <= engine::LogLevel::Debug)
    engine::logDebug("send " + (msg ? describeForLog(*msg) : describeCommand(cmd)));
  socket_->send(encodeFrame(cmd, body));
  if (!waiting) return;
  // Shown for the first wait only: three waiting requests take the count from 0 to 3 and show the
  // overlay once.
  if (waitCount_ == 0) overlay_->show(OverlayType::TYPE_CONNECT_ING, {});
  awaited_.push_back(cmd);
  setWaitCount(waitCount_ + 1);
}

void NetBase::setWaitCount(int count) {
  // The listener hears changes only, not repeated settings of the same count.
  if (count == waitCount_) return;
  waitCount_ = count;
  if (countListener_) countListener_(count);
}

void NetBase::checkMsgPool() {
  if (!isConnected() || isTimeout_) return;
  std::deque<QueuedRequest> pending;
  // sendMessage may push back into msgPool_; looping over the swapped-out queue keeps that from
  // running forever.
  pending.swap(msgPool_);
  while (!pending.empty()) {
    QueuedRequest request = std::move(pending.front());
    pending.pop_front();
    // Through the send path: a link lost on the way puts the rest back in the queue, in order.
    sendMessage(request.cmd, request.msg.get(), request.waiting);
  }
}

void NetBase::onReceiveMsg(std::uint32_t cmd) {
  if (isPushMsg(cmd) || waitCount_ == 0) return;
  // With two waits the first reply leaves the overlay up and the second hides it, before the count
  // listener hears of 0.
  if (waitCount_ == 1) overlay_->hide();
  dropOneWait();
}

void NetBase::dropOneWait() {
  if (waitCount_ == 0) return;
  // Waits are settled oldest first, by order of arrival and not by command.
  if (!awaited_.empty()) awaited_.pop_front();
  setWaitCount(waitCount_ - 1);
}

void NetBase::dropAllWaits() {
  awaited_.clear();
  setWaitCount(0);
  // Hidden whatever the count was, which also covers an overlay shown outside the counting.
  overlay_->hide();
}

void NetBase::onSocketEvent(Socket::Event event) {
  switch (event) {
    case Socket::Event::Connected:
      disconnectAsked_ = false;  // a disconnect of an idle socket brings no Closed
      notify(connected_);
      break;
    case Socket::Event::Close: notify(close_); break;
    case Socket::Event::Closed: {
      // Read before the flag is reset. The reset comes before the listeners run, so one that
      // starts a new connection begins with a clear flag. Closed listeners hear first, lost ones
      // only if nobody here asked for the disconnect.
      const bool lost = !disconnectAsked_;
      disconnectAsked_ = false;
      notify(closed_);
      if (lost) notify(lost_);
      break;
    }
    case Socket::Event::ConnectFailed:
      disconnectAsked_ = false;
      notify(failed_);
      break;
  }
}

void NetBase::notify(const std::vector<Listener>& listeners) {
  // A listener may register further listeners; call those present now.
  const std::vector<Listener> now = listeners;
  for (const Listener& fn : now) fn();
}

void NetBase::onData(std::string_view bytes) {
  if (receiveListener_ && !bytes.empty()) receiveListener_();
  reader_.append(bytes);
  // A handler may close or reconnect while its frame is handled. If this is 7 and close() makes
  // the member 8, the loop ends and no further frame is read for the old stream.
  const std::uint64_t generation = streamGeneration_;
  FrameReader::Frame frame;
  while (generation == streamGeneration_) {
    FrameReader::Result result = reader_.next(frame);
    if (result == FrameReader::Result::NeedMore) return;
    if (result == FrameReader::Result::BadHead) {
      refuseHead();
      return;
    }
    handleFrame(frame);
  }
}

void NetBase::refuseHead() {
  const FrameReader::Head& head = reader_.badHead();
  // Two numbers of 11 characters at most make 54 bytes with the terminator, so the text always
  // fits.
  char text[96];
  std::snprintf(text, sizeof text, "msg cmd or len err==>cmd:%d,\tlen:%d", head.cmd, head.length);
  if (services_.remoteLog)
    services_.remoteLog(1, text);
  else
    engine::logError(text);
  // Whatever follows the refused head cannot be framed: end this stream and let the owner take
  // the lost-link road.
  ++streamGeneration_;
  // Marks the disconnect as asked for, so the Closed that follows reports no lost link; the
  // protocol-error listeners take over instead.
  disconnect();
  notify(protocolError_);
}

namespace {
// Shared by all links and never lowered, while refusedReplies_ counts for one link.
int refusedOfAllLinks = 0;
}  // namespace

int NetBase::refusedRepliesOfAllLinks() { return refusedOfAllLinks; }

void NetBase::refuseReply(std::uint32_t cmd, const proto::ReplyRanges::Refusal& refusal) {
  ++refusedReplies_;
  ++refusedOfAllLinks;
  const std::string text = refusal.describe();
  engine::logWarning(text);
  if (services_.remoteLog) services_.remoteLog(1, text);
  // A listener may register further listeners; call those present now.
  const auto now = refusal_;
  for (const auto& [id, fn] : now) fn(cmd, refusal);
}

int NetBase::registerRefusalCallback(RefusalListener fn) {
  // Ids only grow, so an old id can't remove a later listener.
  refusal_.emplace_back(++nextRefusalId_, std::move(fn));
  return nextRefusalId_;
}

void NetBase::unregisterRefusalCallback(int id) {
  std::erase_if(refusal_, [id](const auto& entry) { return entry.first == id; });
}

void NetBase::handleFrame(const FrameReader::Frame& frame) {
  std::unique_ptr<google::protobuf::Message> msg;
  bool decoded = true;
  // An empty body is no error: the handler runs with a null message.
  if (!frame.body.empty()) {
    std::string error;
    msg = services_.registry ? services_.registry->decode(getCMDName(frame.cmd), frame.body, &error) : nullptr;
    if (!msg) {
      decoded = false;
      engine::logError("dropped a frame of " + describeCommand(frame.cmd) + ": " +
                       (services_.registry ? error : "no message types loaded"));
    } else if (engine::logLevel() <= engine::LogLevel::Debug) {
      engine::logDebug("recv " + describeForLog(*msg));
    }
  }
  // A number outside its declared range is refused here, once for every handler.
  std::optional<proto::ReplyRanges::Refusal> refusal;
  if (msg) refusal = proto::ReplyRanges::check(*msg);
  // The frame is consumed and counted whether it decoded, was refused or not, so a bad body
  // never stalls the pairing of later replies.
  onReceiveMsg(frame.cmd);
  // Neither the observer nor the handler sees a refused reply, but its wait is already settled.
  if (refusal) return refuseReply(frame.cmd, *refusal);
  if (!decoded) return;
  if (replyObserver_ && msg) replyObserver_(frame.cmd, *msg);
  auto it = handlers_.find(frame.cmd);
  if (it == handlers_.end()) {
    engine::logInfo("no handler for " + describeCommand(frame.cmd));
    return;
  }
  // A copy: the handler may replace or remove itself.
  Handler handler = it->second;
  // An exception ends here, so one failing handler doesn't stop the remaining frames of the same
  // read.
  try {
    handler(msg.get());
  } catch (const std::exception& e) {
    engine::logError("handler of " + describeCommand(frame.cmd) + " failed: " + e.what());
  } catch (...) {
    engine::logError("handler of " + describeCommand(frame.cmd) + " failed");
  }
}

}  // namespace packages::net
