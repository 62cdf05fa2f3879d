/*
 * Answers the client's launch-time HTTP requests from tables keyed by path and records what was
 * asked. One GET handler and one POST handler match every path, so put(), answer() and remove()
 * take effect while the server runs. The tables, counters and recorded bodies are shared with the
 * HTTP threads and guarded by mutex_.
 */
#include "HttpBootstrap.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace devserver {

HttpBootstrap::HttpBootstrap() = default;

// The handlers capture `this`, and the tables are destroyed before server_, so the server has to
// end first.
HttpBootstrap::~HttpBootstrap() { stop(); }

bool HttpBootstrap::start(const std::string& host, int port, std::string* error) {
  host_ = host;
  return server_.start(
      host, port, [this](httplib::Server& server) { route(server); }, error);
}

void HttpBootstrap::stop() { server_.stop(); }

void HttpBootstrap::route(httplib::Server& server) {
  server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    // A unique_lock, because the branch for answers by code must release it early.
    std::unique_lock lock(mutex_);
    // Counted before the look-up, so requests() includes paths that end in 404. POST requests are
    // not counted here.
    ++counts_[req.path];
    links_.emplace(req.remote_addr, req.remote_port);
    // A handler set with answer() wins over a reply put() at the same path. It is copied before
    // unlocking, so replacing it meanwhile cannot destroy the one being run.
    if (auto handler = answers_.find(req.path); handler != answers_.end()) {
      Answer answer = handler->second;
      lock.unlock();
      std::map<std::string, std::string> query;
      // emplace keeps the first value of a repeated parameter: "a=1&a=2" gives a = 1.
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
  server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    posts_[req.path].push_back(req.body);
    links_.emplace(req.remote_addr, req.remote_port);
    res.status = 200;
  });
}

// Uses the bound port, so with an ephemeral port the address is right only after start();
// publishDefaults() builds its records from it and needs the same order.
std::string HttpBootstrap::url(const std::string& path) const {
  return "http://" + host_ + ":" + std::to_string(server_.port()) + path;
}

void HttpBootstrap::put(const std::string& path, std::string body, int status) {
  std::lock_guard lock(mutex_);
  replies_[path] = {status, std::move(body)};
}

void HttpBootstrap::answer(const std::string& path, Answer handler) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(handler);
}

// Takes away a stored reply only; a handler set with answer() stays.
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
  // The look-up inserts a zero for a path not yet asked for, which is why counts_ is mutable.
  return counts_[path];
}

std::vector<std::string> HttpBootstrap::posted(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = posts_.find(path);
  return it == posts_.end() ? std::vector<std::string>{} : it->second;
}

void HttpBootstrap::publishDefaults(const std::string& gameHost, int gamePort, const std::string& manifest) {
  using nlohmann::json;
  // The records form a chain: the build key leads to origin_info.json, which names the addresses
  // of the rest.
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
  // Parsing without exceptions turns bad text into a value that is not an object, so PET_VERSION
  // stands when the manifest is unreadable or has no text version. The manifest itself is served
  // unchanged either way.
  auto parsed = nlohmann::json::parse(manifest, nullptr, false);
  if (parsed.is_object() && parsed.contains("version") && parsed["version"].is_string()) version = parsed["version"];
  put("/update/version.manifest", nlohmann::json{{"version", version}, {"cpp_version", cppVersion}}.dump());
  put("/update/project.manifest", manifest);
  // Each put() locks on its own, so a client may fetch between two of them. Assets from an earlier
  // call stay served unless overwritten or removed.
  for (const auto& [name, bytes] : assets) put("/update/" + name, bytes);
}

}  // namespace devserver
