#pragma once

#include "KeptLinkServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace devserver {

// The HTTP side of the local setup: the bootstrap records the client fetches at launch (server
// info, origin info, server list, feature switches) and the hot-update files (version file,
// manifest, assets under "update/"). Every file is served from a table that the owner fills;
// `publishDefaults` fills it with records pointing at this server and at one game server.
// Runs on its own thread, keeping its clients' links (KeptLinkServer); answers are copied out of
// the table under a lock.
class HttpBootstrap {
 public:
  static constexpr const char* kBuildKey = "1.0.0_android_1";

  HttpBootstrap();
  ~HttpBootstrap();
  HttpBootstrap(const HttpBootstrap&) = delete;
  HttpBootstrap& operator=(const HttpBootstrap&) = delete;

  // Binds host:port (0: an ephemeral port) and starts serving; false with `error` set otherwise.
  bool start(const std::string& host, int port, std::string* error);
  void stop();
  int port() const { return server_.port(); }
  std::string url(const std::string& path) const;

  void put(const std::string& path, std::string body, int status = 200);
  void remove(const std::string& path);
  // A path answered by code: the handler takes the query's parameters (decoded) and gives the
  // body. It runs on the HTTP thread, outside the table's lock, and may wait there.
  using Answer = std::function<std::string(const std::map<std::string, std::string>& query)>;
  void answer(const std::string& path, Answer handler);
  int requests(const std::string& path) const;
  // The connections requests came on since the start (a client that keeps its links alive makes
  // no more than it has requests in flight).
  int connections() const;
  // Bodies of the POST requests made to a path, in arrival order (the log server's reports).
  std::vector<std::string> posted(const std::string& path) const;

  // server_info.json, origin_info.json, server_list.json (one server, free and recommended, at
  // gameHost:gamePort), OpenConfig.json (`need_guide` off: the tutorial runs) and an update with nothing new
  // (version.manifest and project.manifest of `manifest`, which is the packaged one).
  void publishDefaults(const std::string& gameHost, int gamePort, const std::string& manifest);
  // The login-server lookup: where the login-verify server listens, and its id.
  void publishLoginServer(const std::string& host, int port, int id = 1);
  // The update files: `manifest` is served as update/project.manifest, its version in
  // update/version.manifest, and each asset under update/<name>.
  void publishUpdate(const std::string& manifest, const std::map<std::string, std::string>& assets,
                     int cppVersion = 4);

 private:
  struct Reply {
    int status = 200;
    std::string body;
  };

  void route(httplib::Server& server);

  KeptLinkServer server_;
  std::string host_ = "127.0.0.1";
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, Answer> answers_;
  mutable std::map<std::string, int> counts_;
  std::set<std::pair<std::string, int>> links_;  // (address, port) of each client's end
  std::map<std::string, std::vector<std::string>> posts_;
};

}  // namespace devserver
