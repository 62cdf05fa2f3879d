#pragma once

#include "app/base/BuildSettings.h"
#include "app/records/Launch/LaunchPrompts.h"

#include "engine/net/HttpClient.h"
#include "engine/scene/Scheduler.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class Language;
class QelFileUtils;

struct LaunchSetup {
  engine::HttpClient& http;
  const QelFileUtils& files;
  const Language& texts;
  Info info;
  bool showHealthNotice = true;  // QEL_SHOW_HEALTHGAME
};

// The start of every run: the health notice for 2 s, then, 0.1 s later, the four bootstrap
// downloads one after the other (server info when the build has a key, origin info, server
// list, feature switches). Each answer counts only with status 200 and a well-formed record
// that holds what the next step needs; only then is it stored in the download root, byte for
// byte. Any other outcome stops at that step and asks whether to retry it or quit.
class LaunchSequence {
 public:
  enum class Step { Idle, HealthNotice, Starting, ServerInfo, OriginInfo, ServerList, FeatureSwitches, Done };

  static constexpr float kHealthNoticeSeconds = 2.0f;
  static constexpr float kChainDelaySeconds = 0.1f;

  LaunchSequence(LaunchPrompts& prompts, LaunchSetup setup);
  ~LaunchSequence();  // cancels the timer and the request; no prompt follows
  LaunchSequence(const LaunchSequence&) = delete;
  LaunchSequence& operator=(const LaunchSequence&) = delete;

  // Sets the time scale back to 1 (a battle may have left it faster), then runs the notice or
  // starts the chain.
  void start();
  Step step() const { return step_; }

 private:
  struct Texts {
    std::string infoTitle, infoText, listTitle, listText, storeTitle, diskFullText, readOnlyText;
  };

  void loadInfo();
  void request(Step step);
  void onReply(Step step, const engine::HttpResponse& response);
  std::optional<std::string> addressOf(Step step, std::string* error) const;
  bool accepts(Step step, const std::string& body, std::string* error) const;
  void fail(Step step, const std::string& why);
  // A record that came whole but cannot be stored: no retry of the network mends it.
  void failToStore(Step step, int errorNumber);
  void askRetry(Step step, const std::string& title, const std::string& text);
  void after(float seconds, std::function<void()> then);

  LaunchPrompts& prompts_;
  LaunchSetup setup_;
  Texts texts_;
  Step step_ = Step::Idle;
  engine::ScopedTimer timer_;
  std::optional<engine::HttpClient::RequestId> request_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
