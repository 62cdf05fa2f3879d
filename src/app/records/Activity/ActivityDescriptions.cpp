/*
 * Supplies an activity's description as a JSON object, from the cached file when that is new
 * enough and otherwise from the server, whose answer is written to the cache. File, network and
 * server address are reached through the functions in io_, which forEngine fills with the engine's
 * own. On the paths through checkAndLoadJson failures reach done as an empty object, so the
 * receiver need not handle errors separately.
 */
#include "app/records/Activity/ActivityDescriptions.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AtomicFile.h"

#include <fstream>
#include <sstream>

namespace app {

namespace {

// A JSON object, or nothing for anything else (a broken file, a list, a bare number).
std::optional<nlohmann::json> parseObject(const std::string& text) {
  // The false turns off exceptions: broken text comes back as a discarded value, which the next
  // line checks.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace

std::string ActivityDescriptions::getJsonFileName(int activeId) {
  return "ClientActivity" + std::to_string(activeId) + ".json";
}

// True means the description has to be fetched. A missing, broken or headerless copy counts as
// stale.
bool ActivityDescriptions::checkDownLoad(const std::optional<std::string>& cached, std::int64_t lastChangeTime) {
  if (!cached) return true;
  const auto document = parseObject(*cached);
  if (!document) return true;
  const auto header = document->find("header");
  if (header == document->end() || !header->is_object()) return true;
  // A copy whose version cannot be compared is stale.
  const auto version = header->find("lastChangeTime");
  if (version == header->end() || !version->is_number()) return true;
  // Only a strictly newer announcement makes the copy stale: with a cached 100, an announced 100
  // keeps it and 101 fetches again.
  return lastChangeTime > version->get<double>();
}

// With a usable copy, or without a server or get function, done runs before this method returns;
// otherwise it runs from the download's callback.
void ActivityDescriptions::checkAndLoadJson(const ActivityInfo& info, std::function<void(nlohmann::json)> done) {
  const std::string path = getJsonFullName(info.active_id);
  const auto cached = io_.read ? io_.read(path) : std::nullopt;
  if (!checkDownLoad(cached, info.last_change_time)) {
    // checkDownLoad returns false only for a copy that is present and parses, so cached has a
    // value here.
    done(parseObject(*cached).value_or(nlohmann::json::object()));
    return;
  }
  const std::string server = io_.server ? io_.server() : std::string();
  if (server.empty() || !io_.get) {
    done(nlohmann::json::object());
    return;
  }
  // The server text and file name are joined as they are, so the server text must bring its own
  // closing slash. The callback holds its own path, write and done and uses nothing of this
  // object, which may be gone by then.
  io_.get(server + getJsonFileName(info.active_id),
          [path, write = io_.write, done = std::move(done)](long status, std::string body) {
            engine::logInfo("Http Status Code:" + std::to_string(status));
            // Status 0, which forEngine reports for a request that did not complete, is refused
            // here as well. The older cached copy is not used as a substitute.
            if (status < 200 || status > 206) return done(nlohmann::json::object());
            engine::logDebug("activity description " + path + ": " + body);
            // A failed write is only logged, and the description is still delivered. The body is
            // stored before it is parsed; one that is no object is found stale by checkDownLoad at
            // the next load and fetched again.
            if (!write || !write(path, body)) engine::logError("activity description not cached: " + path);
            done(parseObject(body).value_or(nlohmann::json::object()));
          });
}

ActivityDescriptions ActivityDescriptions::forEngine(std::string folder, std::function<std::string()> server) {
  Io io;
  io.read = [](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty one gives empty text, which fails
    // to parse and so is stale too.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  io.write = [](const std::string& path, const std::string& bytes) {
    std::string error;
    const bool written = engine::writeFileAtomically(path, bytes, &error);
    if (!written) engine::logError(error);
    return written;
  };
  io.get = [](const std::string& url, std::function<void(long, std::string)> done) {
    engine::HttpOptions options;
    // Sets the limit for the size of a description's body.
    options.maxBodyBytes = kMaxBodyBytes;
    engine::HttpClient::shared().get(
        url,
        [done = std::move(done)](const engine::HttpResponse& response) {
          const bool answered = response.outcome == engine::HttpResponse::Outcome::Completed;
          // A request that did not complete may have no usable status, so it is passed on as 0
          // with an empty body.
          done(answered ? response.status : 0, answered ? response.body : std::string());
        },
        options);
  };
  io.server = std::move(server);
  return ActivityDescriptions(std::move(folder), std::move(io));
}

}  // namespace app
