#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HostLookup;

// A non-blocking TCP client socket for the main loop. Nothing blocks and nothing is retried by
// itself; all work and every event happen inside poll(), which the main loop calls each frame.
//
// Events, in the order they are reported:
// - the attempt succeeded: Connected;
// - the attempt failed (lookup failure, refusal, or not connected within the connect time-out,
//   which counts from connect()): Close, then ConnectFailed;
// - the peer closed or the link broke: Close, then Closed;
// - disconnect(): Closed;  close(): Close.
// While connected, the bytes that arrived are read every receive interval and handed over as one
// data event; a frame of the caller's protocol may span several events, and one event may hold
// several frames.
//
// Handlers may call any member, including connect() to try again, and may destroy the socket.
class TcpSocket {
 public:
  enum class Event { Connected, Close, Closed, ConnectFailed };
  enum class State { Idle, Connecting, Connected };

  struct Options {
    double connectTimeoutSeconds = 3.0;
    double receiveIntervalSeconds = 0.1;
    // Monotonic seconds; the steady clock when empty. Tests drive the time-outs with their own.
    std::function<double()> clock;
  };

  using EventHandler = std::function<void(Event)>;
  using DataHandler = std::function<void(std::string_view bytes)>;

  TcpSocket();
  explicit TcpSocket(Options options);
  ~TcpSocket();  // drops the link silently
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  void setEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }
  void setDataHandler(DataHandler handler) { onData_ = std::move(handler); }

  // Starts an attempt to `host` (a name or a numeric IPv4/IPv6 address) and `port`. A link or
  // attempt that was there is dropped silently, with its unsent and undelivered bytes, so the
  // same socket can connect again.
  void connect(const std::string& host, int port);

  // Sends all of `bytes`; what the system does not take at once is kept, in order, and sent by
  // later polls. False (nothing sent) when not connected.
  bool send(std::string_view bytes);

  void disconnect();
  void close();
  void poll();

  // Bytes the peer sent that have not reached the data handler yet: those the system holds for
  // the next receive, and those read but not handed over.
  std::size_t unreadBytes() const;

  State state() const { return state_; }
  bool isConnected() const { return state_ == State::Connected; }
  // Why the last attempt failed or the last link broke.
  const std::string& lastError() const { return lastError_; }
  // Whether any socket of the process is connecting or connected (the main loop then wakes for
  // its receive interval).
  static bool anyInUse();

 private:
  struct Delivery {
    bool isData;
    Event event;
    std::string bytes;
  };

  double now() const;
  void advanceAttempt();
  bool startConnecting();
  void checkConnected();
  void flushSendQueue();
  void receive();
  void failAttempt(const std::string& why);
  void loseLink(const std::string& why);
  void closeDescriptor();
  void report(Event event) { deliveries_.push_back({false, event, {}}); }
  void deliver();

  Options options_;
  EventHandler onEvent_;
  DataHandler onData_;
  State state_ = State::Idle;
  int fd_ = -1;
  std::unique_ptr<HostLookup> lookup_;
  std::string host_;
  int port_ = 0;
  double attemptStart_ = 0;
  double lastReceive_ = 0;
  std::string unsent_;
  std::deque<Delivery> deliveries_;
  std::string lastError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
