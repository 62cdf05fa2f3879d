#pragma once

#include <sys/socket.h>

#include <memory>
#include <optional>
#include <string>

namespace engine {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family() const { return storage.ss_family; }
};

// Looks a host up for a TCP connection without blocking the caller: a numeric address is
// answered at once, a name is looked up on a helper thread whose answer is picked up by
// poll(). When the answer holds any IPv6 address the first of those is chosen, else the first
// IPv4 address.
class HostLookup {
 public:
  HostLookup(const std::string& host, int port);
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  // True once the answer is there (then address() or error() tells it).
  bool poll();
  const std::optional<SocketAddress>& address() const { return address_; }
  const std::string& error() const { return error_; }

 private:
  struct Pending;
  std::shared_ptr<Pending> pending_;  // shared with the helper thread, which may outlive us
  std::optional<SocketAddress> address_;
  std::string error_;
  bool done_ = false;
};

}  // namespace engine
