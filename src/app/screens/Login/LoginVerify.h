#pragma once

#include "app/records/DataCenter/RoleData.h"

#include "packages/net/NetImpl.h"
#include "verify.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HttpClient;
}

namespace app {

class SDKCenter;
class WaitingLayer;

// What `CVerify` carries for a channel: the SDK's user and token, the platform, and the two
// channel markers (absent when not set).
struct VerifyRequest {
  std::string user_id;
  std::string pf_key;
  int platform = 0;
  std::optional<std::string> ext1;
  std::optional<std::string> ext2;
};
VerifyRequest verifyRequestFor(int channel, bool android, const SDKCenter& sdk);

// The SDK road's proof of the channel login: asks the login-server lookup where the verify
// server is, connects to it on a connection of its own, sends `CVerify` and hands on the
// `SVerify` answer. Every failure ends in a box; the caller's start button begins again.
class LoginVerify {
 public:
  struct Verified {
    LoginInfo loginInfo;
    std::string user_id;
    std::string pass_code;
    std::string ext;
  };
  struct Hooks {
    std::function<void(const std::string& title, const std::string& text)> alert;
    std::function<void(const Verified&)> verified;
  };
  using ConnectionFactory = std::function<std::unique_ptr<packages::net::NetImpl>(std::shared_ptr<WaitingLayer>)>;

  LoginVerify(engine::HttpClient& http, ConnectionFactory connections, Hooks hooks);
  ~LoginVerify();

  void start(const std::string& lookupUrl, VerifyRequest request);
  void poll();

 private:
  void onLookup(long status, const std::string& body);
  void connectLoginServer();
  void onVerify(const pro_verify::SVerify* msg);
  void closeLink();

  engine::HttpClient& http_;
  ConnectionFactory connections_;
  Hooks hooks_;
  VerifyRequest request_;
  LoginInfo loginInfo_;
  std::shared_ptr<WaitingLayer> overlay_;
  std::unique_ptr<packages::net::NetImpl> link_;
  std::vector<std::unique_ptr<packages::net::NetImpl>> closed_;  // dropped once off the stack
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
