#pragma once

#include "packages/net/FrameReader.h"
#include "packages/net/Socket.h"
#include "packages/net/WaitingOverlay.h"
#include "packages/proto/ProtoRegistry.h"
#include "packages/proto/ReplyRanges.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace packages::net {

// One framed protobuf connection to one server. It frames requests, reassembles and decodes
// received frames, calls the one handler of each command, pairs requests with replies by count
// (showing its overlay while replies are awaited) and keeps the requests made while the link is
// down in an offline queue until the owner resends them.
//
// The protocol comes from the derived class: the message name of a command, which received
// commands are unknown, and which are pushes (messages that answer no request).
class NetBase {
 public:
  // The handler of one command: called with the decoded message, or with nullptr when the frame
  // had no body. It names the message it reads (typed<T> in TypedHandler.h fills the name from
  // the generated class), so that a registration can refuse a handler written for another
  // command's message; a handler made with untyped() reads no message and names none.
  class Handler {
   public:
    using Function = std::function<void(const google::protobuf::Message* msg)>;

    Handler() = default;
    Handler(Function function, std::string messageName)
        : function_(std::move(function)), messageName_(std::move(messageName)) {}
    // For a command that carries no message (the heart-beat reply).
    static Handler untyped(Function function) { return Handler(std::move(function), {}); }

    void operator()(const google::protobuf::Message* msg) const {
      if (function_) function_(msg);
    }
    explicit operator bool() const { return static_cast<bool>(function_); }
    // The full name of the message the handler reads; empty when untyped.
    const std::string& messageName() const { return messageName_; }

   private:
    Function function_;
    std::string messageName_;
  };
  using Listener = std::function<void()>;
  // The remote log (type 1 = error); the engine log when not set.
  using RemoteLog = std::function<void(int type, const std::string& text)>;

  struct Services {
    SocketFactory socketFactory;
    std::shared_ptr<const proto::ProtoRegistry> registry;
    std::shared_ptr<WaitingOverlay> overlay;
    RemoteLog remoteLog;
  };

  explicit NetBase(Services services);
  virtual ~NetBase();
  NetBase(const NetBase&) = delete;
  NetBase& operator=(const NetBase&) = delete;

  // Makes a new socket for this server and starts connecting. The receive buffer starts empty.
  void connect(const std::string& host, int port);
  // Connects the same socket again to the same server; the count goes to 0 and bytes of the
  // old stream are dropped. Nothing happens before the first connect.
  void reConnect();
  void disconnect();
  // Ends the link at once: frames still buffered are not handled, and its close is no lost link.
  void dropStream();
  // Closes the socket for good; frames still buffered are not handled any more.
  void close();
  bool isConnected() const;
  // Lets the socket do its work; the main loop calls it every frame.
  void poll();

  void registerConnectedCallback(Listener fn) { connected_.push_back(std::move(fn)); }
  void registerFailedCallback(Listener fn) { failed_.push_back(std::move(fn)); }
  void registerCloseCallback(Listener fn) { close_.push_back(std::move(fn)); }
  void registerClosedCallback(Listener fn) { closed_.push_back(std::move(fn)); }
  // A refused head: the link has been dropped because the stream cannot be read any further.
  void registerProtocolErrorCallback(Listener fn) { protocolError_.push_back(std::move(fn)); }
  // A decoded reply with a number outside its declared range (proto/ReplyRanges.inc): it has been
  // logged, counted like a reply and handed to no handler; the owner picks its road by command.
  using RefusalListener = std::function<void(std::uint32_t cmd, const proto::ReplyRanges::Refusal& refusal)>;
  // Returns the listener's id, which unregisterRefusalCallback takes when its owner goes.
  int registerRefusalCallback(RefusalListener fn);
  void unregisterRefusalCallback(int id);
  // The replies refused so far by their ranges, over the life of the link.
  int refusedReplies() const { return refusedReplies_; }
  // The replies refused by every link of the process so far (a test holds its run to none).
  static int refusedRepliesOfAllLinks();
  // The link went without being asked to: the peer closed it or it broke (after the closed
  // listeners).
  void registerLostCallback(Listener fn) { lost_.push_back(std::move(fn)); }
  // Called with the new count whenever the count of awaited replies changes.
  using CountListener = std::function<void(int count)>;
  void setWaitCountListener(CountListener fn) { countListener_ = std::move(fn); }
  // Called whenever bytes arrive, before they are framed: the peer is not silent.
  void setReceiveListener(Listener fn) { receiveListener_ = std::move(fn); }
  // Sees every decoded reply that passed its ranges, just before the command's one handler (whether
  // it has one or not), without replacing it: whoever watches the link (a test reading result
  // codes) needs no handler of its own.
  using ReplyObserver = std::function<void(std::uint32_t cmd, const google::protobuf::Message& msg)>;
  void setReplyObserver(ReplyObserver fn) { replyObserver_ = std::move(fn); }

  // Makes `handler` the one handler of `cmd`. Returns false when refused (derived checks).
  virtual bool registerCallback(std::uint32_t cmd, Handler handler);
  void unregisterCallback(std::uint32_t cmd);
  bool hasCallback(std::uint32_t cmd) const { return handlers_.count(cmd) != 0; }

  virtual bool isCmdErr(std::uint32_t cmd) const;
  virtual std::string_view getCMDName(std::uint32_t cmd) const;
  virtual bool isPushMsg(std::uint32_t cmd) const;

  // Sends one request, or queues it while the link is down or timed out. `msg` may be null for
  // an empty body; with `waiting` the request counts as awaiting a reply.
  void sendMessage(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr, bool waiting = true);
  // Resends the offline queue, oldest first, when connected and not timed out.
  void checkMsgPool();
  // The count step of one received command.
  void onReceiveMsg(std::uint32_t cmd);

  int wait_count() const { return waitCount_; }
  // The names of the requests whose replies are awaited, oldest first (replies pair by count).
  std::vector<std::string> awaitedRequests() const;
  // Bytes the server sent that have not been framed and handled yet.
  std::size_t unreadBytes() const { return socket_ ? socket_->unreadBytes() : 0; }
  // Every link of the process that exists now, in the order they were made: a caller that waits
  // until no link awaits anything (a test between two taps) asks them all.
  static const std::vector<const NetBase*>& liveLinks();
  // Gives up the count of one request whose reply can no longer come.
  void dropOneWait();
  // Gives up every awaited reply and hides the overlay: none of them can come any more.
  void dropAllWaits();
  std::size_t queuedRequests() const { return msgPool_.size(); }
  bool is_timeout() const { return isTimeout_; }
  void setTimeout(bool timedOut) { isTimeout_ = timedOut; }
  WaitingOverlay& waitingLayer() { return *overlay_; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }

 protected:
  // The name of a command for log lines: its message name, else its number.
  std::string describeCommand(std::uint32_t cmd) const;
  virtual bool knowsRequest(std::uint32_t cmd) const;

 private:
  struct QueuedRequest {
    std::uint32_t cmd;
    std::unique_ptr<google::protobuf::Message> msg;
    bool waiting;
  };

  void onSocketEvent(Socket::Event event);
  void onData(std::string_view bytes);
  void handleFrame(const FrameReader::Frame& frame);
  void refuseHead();
  void refuseReply(std::uint32_t cmd, const proto::ReplyRanges::Refusal& refusal);
  void writeFrame(std::uint32_t cmd, const google::protobuf::Message* msg, bool waiting);
  static void notify(const std::vector<Listener>& listeners);
  void setWaitCount(int count);

  Services services_;
  std::shared_ptr<WaitingOverlay> overlay_;
  std::unique_ptr<Socket> socket_;
  std::string host_;
  int port_ = 0;
  FrameReader reader_;
  std::unordered_map<std::uint32_t, Handler> handlers_;
  std::vector<Listener> connected_, failed_, close_, closed_, protocolError_, lost_;
  std::vector<std::pair<int, RefusalListener>> refusal_;
  int nextRefusalId_ = 0;
  int refusedReplies_ = 0;
  // A disconnect was asked; the Closed it brings is not a lost link.
  bool disconnectAsked_ = false;
  int waitCount_ = 0;
  std::deque<std::uint32_t> awaited_;
  CountListener countListener_;
  Listener receiveListener_;
  ReplyObserver replyObserver_;
  std::deque<QueuedRequest> msgPool_;
  bool isTimeout_ = false;
  // Bumped whenever the stream is renewed or ended; a receive loop that sees it change stops.
  std::uint64_t streamGeneration_ = 0;
};

}  // namespace packages::net
