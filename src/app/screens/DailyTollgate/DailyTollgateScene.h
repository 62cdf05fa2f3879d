#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// The six daily stage types as panels of a horizontal list: open today by the weekday rule and
// by the player's level, with a red dot while tries are left; a tap on an open panel opens the
// type's popup. Entered after a daily battle, it reopens the popup of that stage's type.
class DailyTollgateScene : public SceneView {
 public:
  static constexpr int kTypes = 6;

  DailyTollgateScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // Opens the type's popup, or toasts why the type is closed.
  void tapType(int type);
  bool isCovered(int type) const;
  UiMap& uimap() { return uimap_; }

 private:
  int weekday_ = 7;
  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
};

}  // namespace app
