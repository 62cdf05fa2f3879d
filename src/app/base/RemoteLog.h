#pragma once

#include "app/base/CallerPlace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
}

namespace app {

// What a report names of the player and the build, read when the report is made.
struct RemoteLogContext {
  std::function<bool()> enabled = [] { return false; };              // REMOTE_LOG switch
  std::function<std::string()> logServer = [] { return std::string(); };  // `log_server` of the origin info
  std::function<std::string()> serverId = [] { return std::string("0"); };
  std::function<long long()> playerId = [] { return 0LL; };
  std::function<int()> platform = [] { return 0; };
};

// Error reports to the log server: one form POST of seven percent-encoded fields. Only the
// message the caller passes and the place in the code travel; never variable values.
class RemoteLog {
 public:
  enum Type { Error = 1, BattleLog = 2, MissingResource = 3 };

  RemoteLog(engine::HttpClient& http, RemoteLogContext context) : http_(http), context_(std::move(context)) {}

  // The start-up sequence knows the log server once it has read the origin info; the player's
  // ids once the player logged in.
  void setLogServerSource(std::function<std::string()> source) { context_.logServer = std::move(source); }
  void setPlayerSource(std::function<std::string()> serverId, std::function<long long()> playerId) {
    context_.serverId = std::move(serverId);
    context_.playerId = std::move(playerId);
  }

  // The reporting place defaults to the caller of send_log.
  void send_log(std::string_view message, int type = Error,
                CallerPlace where = CallerPlace::current());

  // The form fields of a report, in their order; public for tests.
  std::vector<std::pair<std::string, std::string>> reportFields(std::string_view message, int type,
                                                                const CallerPlace& where) const;

  // Names of the calling functions from `startLevel` on (1 is this function), one per line.
  static std::string printCallStack(int startLevel = 3, int maxLevel = 10);

  static std::string printHex(std::string_view bytes);
  static std::string HexToString(std::string_view hex);

  // The battle log as sent with type 2: deflated at level 9, then as hexadecimal text.
  static std::string compressBattleLog(std::string_view log);

 private:
  engine::HttpClient& http_;
  RemoteLogContext context_;
};

}  // namespace app
