#pragma once

#include "app/records/Badge/BadgeRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class PublicTopNode;

// The badge screen: the details page of one badge (its five effect lines, reward, progress and
// the level-up button) and the overview of eight badges a page. The level-up spends the next
// level's material on the server; the bonuses are only shown here.
class BadgeScene : public SceneView {
 public:
  enum class Page { Details = 1, Overview = 2 };

  BadgeScene(MyApp& app, std::string name);
  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void update();
  void togglePage();
  void OnLeft();
  void OnRight();
  void selectBadge(int badge);  // from the overview
  // The level-up button: the toast, the jump to the campaign, or the request.
  void isCanUpLv();
  void onLevelUpReply(int ret);
  // The end of the level-up effect.
  void onEffectDone();

  Page page() const { return page_; }
  int selectedBadge() const { return selected_; }
  int overviewPage() const { return overviewPage_; }
  badge::UpState upState() const { return state_; }
  UiMap& ui() { return ui_; }

 private:
  int badgeLv() const;
  void udpateXQ();
  void udpateZL();
  void OnPlayInAnimation();
  void checkGuide();
  void playTips();
  void sendLevelUp();

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  Page page_ = Page::Details;
  int selected_ = 1;
  int overviewPage_ = 1;
  badge::UpState state_ = badge::UpState::Full;
  bool effectRunning_ = false;
  // Touches held off while the nodes slide in and while the activation effect plays; leaving
  // the scene meanwhile lets them go.
  std::shared_ptr<TouchLock::Guard> slideLock_, effectLock_;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
