#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

#include <string>

namespace login {
class SLogin;
}

namespace app {

// The game server's answer to the login: the player record and the server clock, the first
// pack that starts the heart beat, the initial data requests, the role reports, and the
// kick-off push.
class LoginCtrl : public Controller {
 public:
  explicit LoginCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}

  std::string_view name() const override { return "LoginCtrl"; }
  void init() override;
  void clean() override;

  // The last login answer said the account has no player yet; kept across restarts.
  bool isNewPlayer() const { return isNewPlayer_; }

 private:
  void onLogin(const login::SLogin* msg);
  // The road of a login reply refused by its ranges: a refused login retries the first connect,
  // a refused first pack or initial reply (while the initial data is awaited) ends in a new login;
  // any other refused reply is skipped.
  void onRefused(std::uint32_t cmd, const packages::proto::ReplyRanges::Refusal& refusal);
  void loggedIn(const login::SLogin& msg);
  void reportDigestMismatch(std::string_view what, const std::string& ours, const std::string& theirs) const;

  ControllerContext& context_;
  HandlerSet handlers_;
  bool isNewPlayer_ = false;
  // From the first pack's request until the pets' reply ends the login.
  bool awaitingInitialData_ = false;
};

}  // namespace app
