#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Scheduler.h"
#include "pro_formation.pb.h"
#include "pro_item.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class DojoData;
class PublicTopNode;

// The dojo (layout "DojoUIall/DojoUIView"): twelve practice slots, four to a page, where the
// player puts pets to train, unlocks slots for diamonds, raises slot levels, feeds four grades
// of exp potion to the selected slot's pet by press and hold, and composes potions into higher
// grades. Entered by name "DojoScene"; the top bar's back button returns home.
//
// Every request waits for its reply; a refusal shows its result code and gives back what the
// screen changed early (the potions counted, an unlock under way). Exp is the server's: the
// slots show the accumulated exp from the server's start times and the server's clock, settle
// it with CClearPractice after every build of the row, and show what the pet messages bring.
class DojoScene : public SceneView {
 public:
  static constexpr std::int64_t kFirstPotion = 30017;
  static constexpr int kPotions = 4;
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kFeedTick = 0.1f;
  static constexpr float kRefreshSeconds = 10;
  static constexpr int kComposeLevel = 40;
  static constexpr int kComposeCount = 5;
  static constexpr int kPerPage = 4;
  static constexpr float kRiseHeight = 50;
  // The effects over a servant that levels up and over a potion made or spent.
  static constexpr const char* kLevelUpEffect = "TX_dojo_servantUpgrade";
  static constexpr const char* kPotionSpent = "UI_jinjie2";
  static constexpr const char* kPotionMade = "UI_jinjie";

  DojoScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  UiMap& uimap() { return uimap_; }
  UiMap* cell(std::size_t position);
  std::optional<std::size_t> selectedPracticeIndex() const { return selected_; }
  int propNum(int index) const { return propInfo_[static_cast<std::size_t>(index)].num; }
  // The slot row as the server's SGetPractice gives it.
  void updateDojoItemInfo();
  void setSelectedPracticeItem(std::optional<std::size_t> position);
  void cellChangeHeroBtnTouch(std::size_t position);
  void unlockTouch(std::size_t position);
  void levelUpTouch(std::size_t position);
  // Potion presses: index 0 to 3.
  void propPressed(int index);
  void propReleased();
  void compoundTouch();
  void turnPage(int direction);
  // The training refresh of every slot with a pet; `atBuild` shows the whole accumulated gain.
  void updateHeroExp(bool atBuild);
  void checkGuide();

 private:
  struct Potion {
    std::int64_t id = 0;
    int num = 0;
  };
  void updatePropInfo();
  void onGetPractice(const pro_formation::SGetPractice* msg);
  void onClearPractice(const pro_formation::SClearPractice* msg);
  void onSetPractice(const pro_formation::SSetPractice* msg);
  void onUnlock(const pro_formation::SUnLockPractice* msg);
  void onLevelUp(const pro_formation::SLevelUpPractice* msg);
  void onCompose(const pro_item::SComposeExpProp* msg);
  void fillSlot(std::size_t position);
  void showPet(std::size_t position);
  // Shows the pet's level and bar after a gain (or, from a reply, as stored), with the rising
  // "+n" and the level-up effect when not from a reply.
  void addHeroExp(std::int64_t hero, double gain, bool fromReply, double shownGain);
  void feedTick(float dt);
  void feedOne();
  void sendFeeding();
  void showPotion(int index, bool consumed);
  void updatePropAndHeroExp();
  void checkArrows();
  std::int64_t selectedHero() const;
  DojoData* dojo() const;

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  std::vector<UiMap> cells_;
  std::map<std::size_t, int> practiceGroup_;  // position -> slot id
  std::optional<std::size_t> selected_;
  std::array<Potion, kPotions> propInfo_{};
  std::array<UiMap, kPotions> propGroup_;
  int feeding_ = -1;  // the potion being fed
  bool pressed_ = false, feedingStarted_ = false;
  float held_ = 0;
  int pressCount_ = 0;
  std::optional<std::size_t> unlocking_;
  int unlockCost_ = 0, levelUpCost_ = 0;
  std::map<int, int> shownLevel_;  // slot id -> level on show
  std::int64_t lastRefresh_ = 0;
  engine::TimerHandle refresh_{};
  std::vector<std::function<void()>> stop_;
};

}  // namespace app
