#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

// An HTTP server (the library's) run on its own thread the way a web server treats its clients'
// links: a link serves every request it sends, a reply goes out without waiting for the client's
// acknowledgement of its head, a link idle for a second is closed, and stop() closes the links
// left idle instead of waiting out their keep-alive time. Every HTTP server of the local setup
// and of the tests runs on one, so that a client's kept links behave alike everywhere.
class KeptLinkServer {
 public:
  // A link holds its worker while it is open, idle too: the workers outnumber the links a few
  // clients open at once (engine::HttpClient::kLinksPerHost each).
  static constexpr std::size_t kWorkers = 32;
  static constexpr int kIdleLinkSeconds = 1;

  using Routes = std::function<void(httplib::Server&)>;

  KeptLinkServer();
  ~KeptLinkServer();
  KeptLinkServer(const KeptLinkServer&) = delete;
  KeptLinkServer& operator=(const KeptLinkServer&) = delete;

  // A fresh server with its handlers set by `routes`, bound to host:port (0: an ephemeral port;
  // a port already taken is refused) and serving; false with `error` set otherwise. A server
  // running is stopped first.
  bool start(const std::string& host, int port, const Routes& routes, std::string* error);
  void stop();
  int port() const { return port_; }
  bool running() const { return server_ != nullptr; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listening_{false};
  int port_ = 0;
};

}  // namespace devserver
