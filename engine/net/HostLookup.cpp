/*
 * Resolves a host and port to one socket address in up to two passes through lookUp(). The
 * constructor first asks only for a numeric parse, and when the text is no numeric address it
 * starts a detached thread for the real lookup. That thread and the object share one Pending under
 * its mutex. poll() moves the answer out of it once and from then on replies from done_.
 */
#include "engine/net/HostLookup.h"

#include <netdb.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Answer {
  std::optional<SocketAddress> address;
  std::string error;
};

// With a list of IPv4, IPv6, IPv4 the loop notes the first entry, then replaces it with the second
// and stops.
std::optional<SocketAddress> preferredAddress(const addrinfo* list) {
  const addrinfo* chosen = nullptr;
  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    if (entry->ai_family == AF_INET6) {
      chosen = entry;
      break;
    }
    if (entry->ai_family == AF_INET && !chosen) chosen = entry;
  }
  // The length check keeps the copy below inside sockaddr_storage.
  if (!chosen || chosen->ai_addrlen > sizeof(sockaddr_storage)) return std::nullopt;
  SocketAddress address;
  std::memcpy(&address.storage, chosen->ai_addr, chosen->ai_addrlen);
  address.length = chosen->ai_addrlen;
  return address;
}

Answer lookUp(const std::string& host, const std::string& port, int flags, int* status) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* list = nullptr;
  *status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  Answer answer;
  if (*status != 0) {
    answer.error = "cannot look up " + host + ": " + ::gai_strerror(*status);
    return answer;
  }
  answer.address = preferredAddress(list);
  ::freeaddrinfo(list);
  if (!answer.address) answer.error = "no IPv4 or IPv6 address for " + host;
  return answer;
}

}  // namespace

struct HostLookup::Pending {
  std::mutex mutex;
  bool done = false;
  Answer answer;
};

HostLookup::HostLookup(const std::string& host, int port) {
  const std::string service = std::to_string(port);
  int status = 0;
  Answer numeric = lookUp(host, service, AI_NUMERICHOST | AI_NUMERICSERV, &status);
  if (status != EAI_NONAME) {
    address_ = std::move(numeric.address);
    error_ = std::move(numeric.error);
    done_ = true;
    return;
  }
  pending_ = std::make_shared<Pending>();
  // The thread captures copies and the shared Pending, not this, so the object may be destroyed
  // during the lookup.
  std::thread([pending = pending_, host, service] {
    int ignored = 0;
    Answer answer = lookUp(host, service, AI_ADDRCONFIG | AI_NUMERICSERV, &ignored);
    // Locked only after the lookup, so poll() does not wait for the resolver.
    std::lock_guard lock(pending->mutex);
    pending->answer = std::move(answer);
    pending->done = true;
  }).detach();
}

HostLookup::~HostLookup() = default;

bool HostLookup::poll() {
  // This test has to come first: pending_ is null when the constructor already had the answer.
  if (done_) return true;
  std::lock_guard lock(pending_->mutex);
  if (!pending_->done) return false;
  address_ = std::move(pending_->answer.address);
  error_ = std::move(pending_->answer.error);
  done_ = true;
  return true;
}

}  // namespace engine
