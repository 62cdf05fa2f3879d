#pragma once

#include "app/screens/Leagues/LeaguesApplication.h"
#include "app/screens/Leagues/LeaguesDonate.h"
#include "app/screens/Leagues/LeaguesInformation.h"
#include "app/screens/Leagues/LeaguesMember.h"
#include "app/screens/Leagues/LeaguesSkill.h"
#include "app/screens/Leagues/LeaguesWar.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// The league window of a member: the currency bar, help, six tabs (1 information, 2 members,
// 3 donation, 4 skills, 5 applications for the chairman, 6 league war) and their content. It
// owns the handlers of the tabs' requests and hands each accepted reply to its tab. The pages
// live as long as the window and keep what their last request needs, so a reply that comes in
// after the player switched tabs still updates the league data; a page redraws only while shown.
class LeaguesLayer : public UILayer {
 public:
  static constexpr std::string_view kName = "LeaguesLayer";
  explicit LeaguesLayer(std::optional<int> index = std::nullopt);

  void onEnter() override;
  void onExit() override;

  void PressCheckBox(int index);
  void UpDataRedPoint();
  // Leaves the window: the war is left and the window goes.
  void OnExit();

  // The war tab (its connection starts from the pass code on every call) and its end.
  void EnterIndexSix() { war_.EnterIndexSix(); }
  void SendGetRegPlayerList() { war_.SendGetRegPlayerList(); }
  void OnExitFight();
  // Replaces the shown content (its exit step runs first) by `root`, named `name`.
  void placeContent(engine::NodePtr root, const char* name);
  // The window's status line under the content (the war's failure text).
  void setWarStatus(const std::string& text);

  int tab() const { return tab_; }
  engine::Node* content() const { return content_.get(); }
  LeaguesInformation& information() { return information_; }
  LeaguesMember& member() { return member_; }
  LeaguesDonate& donate() { return donate_; }
  LeaguesSkill& skill() { return skill_; }
  LeaguesApplication& application() { return application_; }
  LeagueBaoMing& baoMing() { return war_.baoMing(); }
  LeaguesWar& war() { return war_; }

 private:
  void handleReplies();
  void showTabFive();
  void removeContent();
  void showHelp();
  // Registers the reply of a tab's request: a refusal toasts its code; an acceptance runs
  // `accepted(shown)` whatever tab is shown now.
  template <class Reply>
  void route(std::uint32_t cmd, int tab, std::function<void(bool shown)> accepted);

  int entry_ = 1;
  int tab_ = 0;
  engine::NodePtr content_;
  std::shared_ptr<PublicTopNode> top_;
  LeaguesInformation information_;
  LeaguesMember member_;
  LeaguesDonate donate_;
  LeaguesSkill skill_;
  LeaguesApplication application_;
  // Last: it goes first, while the window it writes to is still whole.
  LeaguesWar war_{*this};
};

}  // namespace app
