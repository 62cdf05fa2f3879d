/*
 * Wraps IPv4 TCP sockets so that reading, writing and accepting return at once instead of waiting.
 * A Listener hands out accepted descriptors, and a Peer owns one, collecting outgoing bytes in
 * out_ until flush sends them. In both classes a negative descriptor means closed.
 */
#include "PeerSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace devserver {

namespace {
// Reads the present flags first so that the others are kept.
void makeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }
}  // namespace

Listener::~Listener() {
  if (fd_ >= 0) ::close(fd_);
}

bool Listener::open(const std::string& host, int port, std::string* error) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
    if (error) *error = "not an IPv4 address: " + host;
    return false;
  }
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The longest backlog the system allows: a burst of connects waits until the server accepts
  // it, instead of being left to the client's retry a second later.
  int yes = 1;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // errno still belongs to the step that failed, as the chain stops there.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, SOMAXCONN) != 0) {
    if (error) *error = std::string("cannot listen: ") + std::strerror(errno);
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  // With port 0 the system picks the port, so the real one is read back from the socket.
  port_ = ntohs(addr.sin_port);
  makeNonBlocking(fd_);
  return true;
}

void Listener::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::optional<int> Listener::accept() {
  if (fd_ < 0) return std::nullopt;
  int fd = ::accept(fd_, nullptr, nullptr);
  // Covers a failed accept as well as no connection waiting.
  if (fd < 0) return std::nullopt;
  makeNonBlocking(fd);
  // Sends small messages at once instead of holding them back to be merged.
  int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

Peer::~Peer() {
  if (fd_ >= 0) ::close(fd_);
}

bool Peer::readAvailable(std::string& into) {
  if (fd_ < 0) return false;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    // Bytes read before the peer closed stay in `into` even when the result is false.
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return false;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }
}

void Peer::flush(std::size_t limit) {
  if (fd_ < 0 || out_.empty()) return;
  std::size_t want = limit == 0 ? out_.size() : std::min(limit, out_.size());
  // MSG_NOSIGNAL turns a write to a closed link into an error instead of a signal that would end
  // the process. A partial or failed send keeps the rest queued: 10 bytes with a limit of 4 leave
  // at least 6.
  ssize_t n = ::send(fd_, out_.data(), want, MSG_NOSIGNAL);
  if (n > 0) out_.erase(0, static_cast<std::size_t>(n));
}

void Peer::shutdown() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  // Output not yet flushed is discarded.
  out_.clear();
}

void Peer::reset() {
  if (fd_ < 0) return;
  // Lingering for zero seconds makes the close send a reset, so it must be set before shutdown.
  linger abort{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  shutdown();
}

}  // namespace devserver
