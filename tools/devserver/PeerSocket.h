#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// A listening TCP socket on a loopback address; port 0 takes an ephemeral port.
class Listener {
 public:
  Listener() = default;
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool open(const std::string& host, int port, std::string* error);
  int port() const { return port_; }
  int fd() const { return fd_; }
  // A newly accepted connection's descriptor (non-blocking), if one is waiting.
  std::optional<int> accept();
  // Stops listening; connecting gets refused from then on.
  void close();

 private:
  int fd_ = -1;
  int port_ = 0;
};

// One accepted connection: bytes read and bytes waiting to be written, without blocking.
class Peer {
 public:
  explicit Peer(int fd) : fd_(fd) {}
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  // Reads what is there; false when the peer closed or the link broke.
  bool readAvailable(std::string& into);
  void queue(std::string_view bytes) { out_.append(bytes); }
  // Writes at most `limit` bytes of the queue (everything when 0).
  void flush(std::size_t limit = 0);
  bool hasOutput() const { return !out_.empty(); }
  std::size_t pendingOutput() const { return out_.size(); }
  void shutdown();
  // Closes with a reset, as the system does for a process that died with the link open.
  void reset();

 private:
  int fd_;
  std::string out_;
};

}  // namespace devserver
