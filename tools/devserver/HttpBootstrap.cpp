#include "HttpBootstrap.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace devserver {
namespace {

constexpr std::size_t kRequestsPerLink = 1'000'000;
// A link holds its worker while it is open, idle too: the workers outnumber the links a few
// clients open at once (engine::HttpClient::kLinksPerHost each), and a link left idle longer
// than a moment is closed.
constexpr std::size_t kWorkers = 32;
constexpr time_t kIdleLinkSeconds = 1;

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

HttpBootstrap::HttpBootstrap() = default;

HttpBootstrap::~HttpBootstrap() { stop(); }

bool HttpBootstrap::start(const std::string& host, int port, std::string* error) {
  stop();
  server_ = std::make_unique<httplib::Server>();
  // A client's link serves every request it sends, as a web server's does; stop() closes the
  // links left idle rather than wait out their keep-alive time.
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
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    ++counts_[req.path];
    links_.emplace(req.remote_addr, req.remote_port);
    if (auto handler = answers_.find(req.path); handler != answers_.end()) {
      Answer answer = handler->second;
      lock.unlock();
      std::map<std::string, std::string> query;
      for (const auto& [key, value] : req.params) query.emplace(key, value);
      res.status = 200;
      res.set_content(answer(query), "application/json");
      return;
    }
    auto it = replies_.find(req.path);
    if (it == replies_.end()) {
      res.status = 404;
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, "application/octet-stream");
  });
  server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    posts_[req.path].push_back(req.body);
    links_.emplace(req.remote_addr, req.remote_port);
    res.status = 200;
  });
  host_ = host;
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
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void HttpBootstrap::stop() {
  if (!server_) return;
  server_->stop();
  // The listener ends once every link's worker has: a worker waiting on an idle link would wait
  // out the keep-alive time, so such links are closed, again until none is left.
  while (listening_) {
    closeLinksOf(port_);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::string HttpBootstrap::url(const std::string& path) const {
  return "http://" + host_ + ":" + std::to_string(port_) + path;
}

void HttpBootstrap::put(const std::string& path, std::string body, int status) {
  std::lock_guard lock(mutex_);
  replies_[path] = {status, std::move(body)};
}

void HttpBootstrap::answer(const std::string& path, Answer handler) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(handler);
}

void HttpBootstrap::remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  replies_.erase(path);
}

int HttpBootstrap::connections() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(links_.size());
}

int HttpBootstrap::requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return counts_[path];
}

std::vector<std::string> HttpBootstrap::posted(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = posts_.find(path);
  return it == posts_.end() ? std::vector<std::string>{} : it->second;
}

void HttpBootstrap::publishDefaults(const std::string& gameHost, int gamePort, const std::string& manifest) {
  using nlohmann::json;
  put("/server_info.json", json{{kBuildKey, url("/origin_info.json")}}.dump());
  put("/origin_info.json", json{{"server_list", url("/server_list.json")},
                                {"open_config", url("/OpenConfig.json")},
                                {"manifest_base", url("/update/")},
                                {"login_server", url("/login_server")},
                                {"log_server", url("/log")},
                                {"new_version", url("/client")},
                                {"pay_server", url("/pay")},
                                {"activity_server", url("/activity/")}}
                               .dump());
  json server = {{"name", "本地伺服器"}, {"ip", gameHost}, {"port", gamePort}, {"state", 1}, {"tj", 1}};
  json notice = json::array({json{{"content", "歡迎來到本地伺服器。"}, {"align", "middle"}, {"font_size", 26},
                                  {"color", 16765286}},
                             json{{"content", "維護消息會在這裡公告。"}, {"align", "left"}, {"font_size", 22}}});
  put("/server_list.json", json{{"server", {{"1", server}}}, {"notice", notice}}.dump());
  put("/OpenConfig.json", json{{"need_guide", false}, {"is_ios", false}, {"rank", true}, {"churchBook", true}, {"gvg", true}}.dump());
  publishUpdate(manifest, {});
}

void HttpBootstrap::publishLoginServer(const std::string& host, int port, int id) {
  put("/login_server", nlohmann::json{{"ip", host}, {"port", port}, {"id", id}}.dump());
}

void HttpBootstrap::publishUpdate(const std::string& manifest, const std::map<std::string, std::string>& assets,
                                  int cppVersion) {
  std::string version = PET_VERSION;
  auto parsed = nlohmann::json::parse(manifest, nullptr, false);
  if (parsed.is_object() && parsed.contains("version") && parsed["version"].is_string()) version = parsed["version"];
  put("/update/version.manifest", nlohmann::json{{"version", version}, {"cpp_version", cppVersion}}.dump());
  put("/update/project.manifest", manifest);
  for (const auto& [name, bytes] : assets) put("/update/" + name, bytes);
}

}  // namespace devserver
