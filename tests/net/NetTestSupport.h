#pragma once

// Shared pieces of the connection tests: the loaded protocol, an overlay that records what it
// was asked to show, and a capture of the log.
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "engine/base/Log.h"
#include "packages/net/NetEngineHost.h"
#include "packages/net/WaitingOverlay.h"
#include "packages/proto/ProtoRegistry.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nettest {

inline std::shared_ptr<const packages::proto::ProtoRegistry> protocol() {
  static std::shared_ptr<packages::proto::ProtoRegistry> registry = [] {
    auto r = std::make_shared<packages::proto::ProtoRegistry>();
    for (const auto& e : r->load({"", {testsupport::protoDescRoot()}})) ADD_FAILURE() << e;
    return r;
  }();
  return registry;
}

// The bytes decoded as `fullName` once into its generated class and once into a message built
// from the loaded descriptors (as a downloaded descriptor set is read), in that order; empty
// after a failure. The registries live as long as the test program.
inline std::vector<std::unique_ptr<google::protobuf::Message>> decodedBothWays(std::string_view fullName,
                                                                              const std::string& bytes) {
  using packages::proto::ProtoRegistry;
  static const auto registries = [] {
    std::vector<std::shared_ptr<ProtoRegistry>> both;
    for (auto mode : {ProtoRegistry::DecodeMode::PreferGenerated, ProtoRegistry::DecodeMode::DynamicOnly}) {
      auto registry = std::make_shared<ProtoRegistry>();
      for (const auto& e : registry->load({"", {testsupport::protoDescRoot()}})) ADD_FAILURE() << e;
      registry->setDecodeMode(mode);
      both.push_back(registry);
    }
    return both;
  }();
  std::vector<std::unique_ptr<google::protobuf::Message>> decoded;
  for (const auto& registry : registries) {
    std::string error;
    auto message = registry->decode(fullName, bytes, &error);
    if (!message) {
      ADD_FAILURE() << error;
      return {};
    }
    decoded.push_back(std::move(message));
  }
  return decoded;
}

class RecordingOverlay : public packages::net::WaitingOverlay {
 public:
  void show(packages::net::OverlayType type, std::function<void()> reconnect) override {
    visible = true;
    current = type;
    reconnectAction = std::move(reconnect);
    shown.push_back(type);
  }
  void hide() override {
    visible = false;
    ++hides;
  }
  void pressReconnect() {
    ASSERT_TRUE(reconnectAction) << "no reconnect button on the overlay";
    auto action = reconnectAction;
    action();
  }

  bool visible = false;
  packages::net::OverlayType current = packages::net::OverlayType::TYPE_CONNECT_ING;
  std::function<void()> reconnectAction;
  std::vector<packages::net::OverlayType> shown;
  int hides = 0;
};

// The game link's host as a client without screens keeps it: one account, the login state the
// login controller sets, the restarts counted.
class AccountHost : public packages::net::NetEngineHost {
 public:
  explicit AccountHost(std::string user = "dev-player") : acct{std::move(user), 0, 1, "t", "f", "m", "", 0} {}
  packages::net::LoginAccount account() const override { return acct; }
  void setPlatform(int platform) override { acct.platform = platform; }
  bool hasLogin() const override { return loggedIn; }
  bool allowHeartBeat() override { return true; }
  void restart() override { ++restarts; }
  std::int64_t deviceSeconds() const override { return 0; }

  packages::net::LoginAccount acct;
  bool loggedIn = false;
  int restarts = 0;
};

// Captures everything logged while it lives, at every level.
class LogCapture {
 public:
  LogCapture() : level_(engine::logLevel()) {
    engine::setLogLevel(engine::LogLevel::Debug);
    engine::setLogSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() {
    engine::setLogSink({});
    engine::setLogLevel(level_);
  }
  bool contains(std::string_view needle) const {
    for (const auto& line : lines)
      if (line.find(needle) != std::string::npos) return true;
    return false;
  }
  std::string all() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }
  std::vector<std::string> lines;

 private:
  engine::LogLevel level_;
};

// A host that says the player is logged in and lets every heart beat go.
class LoggedInHost : public packages::net::NetEngineHost {
 public:
  packages::net::LoginAccount account() const override { return {}; }
  void setPlatform(int) override {}
  bool hasLogin() const override { return true; }
  bool allowHeartBeat() override { return true; }
  void restart() override {}
  std::int64_t deviceSeconds() const override { return 0; }
};

// The background notices of the event centre, as the client's guild-battle host passes them on.
inline std::function<void()> watchBackgroundOf(app::QelEventCenter& events, const void* owner,
                                               std::function<void(bool)> handler) {
  events.RegisterEvent(app::QelEvent::EnterBackground, owner, [handler] { handler(true); });
  events.RegisterEvent(app::QelEvent::BackToForeground, owner, [handler] { handler(false); });
  return [&events, owner] {
    events.RemoveEvent(app::QelEvent::EnterBackground, owner);
    events.RemoveEvent(app::QelEvent::BackToForeground, owner);
  };
}

}  // namespace nettest
