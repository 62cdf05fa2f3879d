/*
 * Drives one TCP link through Idle, Connecting and Connected. connect() starts a host lookup;
 * later polls open the socket once the address is there, wait for the handshake, then send and
 * read. These steps only queue data and events in deliveries_, and deliver() runs the handlers as
 * the last step of poll(), when the state is already settled. Events from disconnect(), close() or
 * a failed connect() also wait in that queue for delivery.
 */
#include "engine/net/TcpSocket.h"

#include "engine/net/HostLookup.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Upper bound of what one poll reads, so that a flood cannot hold up a frame.
constexpr size_t kMaxReadPerPoll = 1 << 20;

// A read that falls due a little early is taken in this poll rather than a frame later, so that
// a caller whose own 0.1 s timer drifts against our clock still gets every turn.
constexpr double kIntervalSlack = 0.005;

std::string systemError(const char* action, int error) { return std::string(action) + ": " + std::strerror(error); }

// An interrupted call counts as "not now" and is tried again in a later poll.
bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

TcpSocket::TcpSocket() : TcpSocket(Options{}) {}
namespace {
// Every socket alive, all of them on the main thread.
std::vector<const TcpSocket*>& liveSockets() {
  static std::vector<const TcpSocket*> sockets;
  return sockets;
}
}  // namespace

TcpSocket::TcpSocket(Options options) : options_(std::move(options)) { liveSockets().push_back(this); }

TcpSocket::~TcpSocket() {
  *alive_ = false;
  closeDescriptor();
  std::erase(liveSockets(), this);
}

bool TcpSocket::anyInUse() {
  for (const TcpSocket* socket : liveSockets())
    if (socket->state() != State::Idle) return true;
  return false;
}

double TcpSocket::now() const {
  if (options_.clock) return options_.clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TcpSocket::connect(const std::string& host, int port) {
  closeDescriptor();
  unsent_.clear();
  // Bytes of the old link cannot belong to the new one; its status events still stand.
  std::erase_if(deliveries_, [](const Delivery& d) { return d.isData; });
  host_ = host;
  port_ = port;
  state_ = State::Connecting;
  attemptStart_ = now();
  lastError_.clear();
  lookup_.reset();
  if (port < 1 || port > 65535) {
    // The failure is only queued, so the handlers do not run inside connect().
    failAttempt("bad port " + std::to_string(port));
    return;
  }
  lookup_ = std::make_unique<HostLookup>(host, port);
}

bool TcpSocket::send(std::string_view bytes) {
  if (state_ != State::Connected) return false;
  unsent_.append(bytes);
  flushSendQueue();
  return true;
}

void TcpSocket::disconnect() {
  if (state_ == State::Idle) return;
  // While the host is still being looked up there is no descriptor to shut down.
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
  closeDescriptor();
  report(Event::Closed);
}

void TcpSocket::close() {
  if (state_ == State::Idle) return;
  closeDescriptor();
  report(Event::Close);
}

std::size_t TcpSocket::unreadBytes() const {
  std::size_t unread = 0;
  for (const Delivery& delivery : deliveries_)
    if (delivery.isData) unread += delivery.bytes.size();
  int waiting = 0;
  // FIONREAD counts what the system holds without reading it. With 300 bytes queued here and 200
  // waiting there, the result is 500.
  if (state_ == State::Connected && ::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0)
    unread += static_cast<std::size_t>(waiting);
  return unread;
}

void TcpSocket::poll() {
  if (state_ == State::Connecting) advanceAttempt();
  if (state_ == State::Connected) {
    flushSendQueue();
    // The state is tested again because flushSendQueue() may just have lost the link. With an
    // interval of 0.1 s, a poll 0.096 s after the last read already reads: 0.096 + 0.005 is over
    // 0.1.
    if (state_ == State::Connected && now() - lastReceive_ + kIntervalSlack >= options_.receiveIntervalSeconds) receive();
  }
  deliver();
}

void TcpSocket::advanceAttempt() {
  if (lookup_ && lookup_->poll()) {
    bool started = startConnecting();
    // Reset only after startConnecting(), which reads the address out of the lookup.
    lookup_.reset();
    if (!started) return;
  }
  if (fd_ >= 0) checkConnected();
  // Runs during the lookup as well, so a slow resolver cannot hold an attempt past its limit. The
  // state test skips an attempt that checkConnected() has just settled.
  if (state_ == State::Connecting && now() - attemptStart_ >= options_.connectTimeoutSeconds) {
    failAttempt("not connected to " + host_ + ":" + std::to_string(port_) + " in time");
  }
}

bool TcpSocket::startConnecting() {
  if (!lookup_->address()) {
    failAttempt(lookup_->error());
    return false;
  }
  const SocketAddress& address = *lookup_->address();
  fd_ = ::socket(address.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    failAttempt(systemError("cannot open a socket", errno));
    return false;
  }
  int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // On a non-blocking socket EINPROGRESS is the normal reply: the handshake goes on and
  // checkConnected() picks up its result.
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0 &&
      errno != EINPROGRESS) {
    failAttempt(systemError("cannot connect", errno));
    return false;
  }
  return true;
}

void TcpSocket::checkConnected() {
  pollfd entry{fd_, POLLOUT, 0};
  // A time-out of 0 only looks; no result yet means asking again next poll.
  if (::poll(&entry, 1, 0) <= 0) return;
  // The socket also turns writable when the handshake fails, and SO_ERROR tells the two apart.
  int error = 0;
  socklen_t length = sizeof error;
  ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
  if (error != 0) {
    failAttempt(systemError("cannot connect", error));
    return;
  }
  state_ = State::Connected;
  // The first read comes one full interval after connecting.
  lastReceive_ = now();
  report(Event::Connected);
}

void TcpSocket::flushSendQueue() {
  while (!unsent_.empty()) {
    // The system may take only part: of 10 bytes with 4 taken, the other 6 stay at the front for
    // the next turn. MSG_NOSIGNAL turns a broken link into an error instead of a SIGPIPE.
    ssize_t sent = ::send(fd_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (wouldBlock(errno)) return;
      loseLink(systemError("send failed", errno));
      return;
    }
    unsent_.erase(0, static_cast<size_t>(sent));
  }
}

void TcpSocket::receive() {
  lastReceive_ = now();
  std::string bytes;
  char buffer[65536];
  bool ended = false;
  std::string why;
  // Tested before each read, so the total can pass the bound by less than one buffer.
  while (bytes.size() < kMaxReadPerPoll) {
    ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got > 0) {
      bytes.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && wouldBlock(errno)) break;
    ended = true;
    why = got == 0 ? "closed by the peer" : systemError("receive failed", errno);
    break;
  }
  // Queued before loseLink() adds its events, so the peer's last bytes arrive ahead of Close and
  // Closed. The event value is not used for data.
  if (!bytes.empty()) deliveries_.push_back({true, Event::Connected, std::move(bytes)});
  if (ended) loseLink(why);
}

void TcpSocket::failAttempt(const std::string& why) {
  // Copied before closeDescriptor(), because `why` may refer to the error string inside lookup_,
  // which that call destroys.
  lastError_ = why;
  closeDescriptor();
  report(Event::Close);
  report(Event::ConnectFailed);
}

void TcpSocket::loseLink(const std::string& why) {
  lastError_ = why;
  closeDescriptor();
  report(Event::Close);
  report(Event::Closed);
}

// The common way back to Idle, harmless to repeat. It leaves deliveries_ alone, so events already
// queued are still delivered.
void TcpSocket::closeDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  lookup_.reset();
  unsent_.clear();
  state_ = State::Idle;
}

void TcpSocket::deliver() {
  // A handler may destroy the socket. The destructor clears this shared flag, and the local copy
  // keeps it readable so the loop can leave without touching members.
  std::shared_ptr<bool> alive = alive_;
  while (!deliveries_.empty()) {
    // Taken off the queue before the handler runs, since a handler calling connect() erases queued
    // data.
    Delivery next = std::move(deliveries_.front());
    deliveries_.pop_front();
    // Copies, so that a handler may replace itself while it runs.
    if (next.isData) {
      if (DataHandler handler = onData_) handler(next.bytes);
    } else if (EventHandler handler = onEvent_) {
      handler(next.event);
    }
    if (!*alive) return;
  }
}

}  // namespace engine
