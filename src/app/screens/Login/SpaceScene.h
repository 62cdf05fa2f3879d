#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

// A new player's gender and name: the gender page, then the name page, whose confirm asks the
// game server to take the name; on success the player goes on, on a refusal the page stays.
class SpaceScene : public SceneView {
 public:
  static constexpr std::size_t kMaxNameLength = 8;            // typed
  static constexpr std::size_t kMaxGeneratedNameLength = 16;  // generated
  static constexpr float kKeyboardLift = 100;

  SpaceScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  int selection() const { return selection_; }
  UiMap& genderPage() { return gender_; }
  UiMap& namePage() { return name_; }
  void select(int selection);
  void confirmGender();
  void confirmName();
  void RandomOneName();

  // Runs when the name was taken, right after the name page went: the popup twin closes here.
  void setAfterNamed(std::function<void()> afterNamed) { afterNamed_ = std::move(afterNamed); }

 private:
  void CreateSetGender();
  void CreateSetName();
  void seleAnimation();
  void onChangeName(int ret);

  int selection_ = 1;  // 1 boy, 2 girl
  bool boy_ = true;
  UiMap gender_;
  UiMap name_;
  std::string sentName_;
  std::function<void()> afterNamed_;
};

// The naming pages as a popup over the running scene; it closes itself once the name is taken.
class NameSettingLayer : public UILayer {
 public:
  static std::shared_ptr<NameSettingLayer> show(MyApp& app);
  explicit NameSettingLayer(MyApp& app);

  SpaceScene& pages() { return *pages_; }

 private:
  std::shared_ptr<SpaceScene> pages_;
};

// A generated name from the name table's parts: a male name joins the parts of columns 1, 2 and
// 4, a female one of 1, 3 and 4, drawn by a generator seeded with the device time in seconds.
// Empty when the table has no rows.
std::string randomNewName(bool boy, std::int64_t deviceSeconds);
std::string randomNewName(bool boy);

}  // namespace app
