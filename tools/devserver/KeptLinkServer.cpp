#include "KeptLinkServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace devserver {
namespace {

constexpr std::size_t kRequestsPerLink = 1'000'000;

// The inodes of this machine's connected TCP sockets whose own end is at `port` (the server's
// ends of its links; a client's end has a port of its own), from /proc/net/tcp and tcp6.
std::set<std::string> linkInodes(int port) {
  std::set<std::string> inodes;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      const std::size_t colon = local.rfind(':');
      if (colon == std::string::npos || state == "0A") continue;  // 0A: listening
      if (std::stoi(local.substr(colon + 1), nullptr, 16) == port) inodes.insert(inode);
    }
  }
  return inodes;
}

// Shuts this process's server ends of the links at `port`: a worker waiting for the link's next
// request sees it end at once.
void closeLinksOf(int port) {
  const std::set<std::string> inodes = linkInodes(port);
  if (inodes.empty()) return;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code unreadable;
    const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
    if (unreadable || !target.starts_with("socket:[")) continue;
    if (inodes.contains(target.substr(8, target.size() - 9)))
      ::shutdown(std::stoi(entry.path().filename().string()), SHUT_RDWR);
  }
}

}  // namespace

KeptLinkServer::KeptLinkServer() = default;

KeptLinkServer::~KeptLinkServer() { stop(); }

bool KeptLinkServer::start(const std::string& host, int port, const Routes& routes, std::string* error) {
  stop();
  server_ = std::make_unique<httplib::Server>();
  server_->set_keep_alive_max_count(kRequestsPerLink);
  server_->set_keep_alive_timeout(kIdleLinkSeconds);
  server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // A reply is written in parts (the head, then the body): on a link kept open the second part
  // would wait for the client's delayed acknowledgement of the first, some 40 ms a request.
  server_->set_tcp_nodelay(true);
  // The library's own options let a second server listen on a port already taken (SO_REUSEPORT)
  // and split the requests with the first; a taken port is refused instead.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  if (routes) routes(*server_);
  const bool bound = port == 0 ? (port_ = server_->bind_to_any_port(host)) > 0 : server_->bind_to_port(host, port);
  if (!bound) {
    if (error) *error = "cannot bind HTTP server to " + host + ":" + std::to_string(port);
    server_.reset();
    return false;
  }
  if (port != 0) port_ = port;
  listening_ = true;
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listening_ = false;
  });
  // A stop() before the accept loop runs would be lost, so wait until it does.
  while (listening_ && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void KeptLinkServer::stop() {
  if (!server_) return;
  server_->stop();
  // The listener ends once every link's worker has: a worker waiting on an idle link would wait
  // out the keep-alive time, so such links are closed, again until none is left. The links a
  // client closed end by themselves at once; the look-up (which reads the system's table of all
  // its TCP sockets, some 20 ms on a machine running many tests) is made only for a listener
  // still running a moment after the stop or the last look-up.
  constexpr auto kMoment = std::chrono::milliseconds(10);
  auto lastLook = std::chrono::steady_clock::now();
  while (listening_) {
    if (std::chrono::steady_clock::now() - lastLook >= kMoment) {
      closeLinksOf(port_);
      lastLook = std::chrono::steady_clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

}  // namespace devserver
