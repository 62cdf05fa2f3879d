#include "app/application/Startup/StartupAutoplay.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/LoginServices.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"

namespace app {
namespace {

constexpr float kStepSeconds = 0.5f;  // longer than any popup's opening effect
constexpr int kQuietStepsBeforeDone = 2;
constexpr int kStepsAwaitingTutorial = 20;
// Taps on the tutorial's hands and dialogues after the name: for a new player the map's first
// dialogue and the hand on the first stage, which walks to it and opens its dialog with the hand
// on the challenge; the run ends there, on that dialog, short of the battle it would start.
constexpr int kTutorialTaps = 2;

}  // namespace

engine::Node* findVisibleNode(engine::Node& root, const std::string& name) {
  if (!root.isVisible()) return nullptr;
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (auto* found = findVisibleNode(*child, name)) return found;
  return nullptr;
}

void tapNode(engine::Node& node) {
  const auto size = node.contentSize();
  const engine::Vec2 point = node.convertToWorldSpace({size.width / 2, size.height / 2});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, point);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, point);
}

StartupAutoplay::StartupAutoplay(std::string account, std::function<void()> finished)
    : account_(std::move(account)), finished_(std::move(finished)) {
  hook_ = std::make_unique<engine::ScopedFrameHook>(engine::Director::instance().frameHooks(), [this](float dt) {
    sinceStep_ += dt;
    if (sinceStep_ < kStepSeconds || done_) return;
    sinceStep_ = 0;
    step();
  });
}

StartupAutoplay::~StartupAutoplay() = default;

bool StartupAutoplay::tap(const std::string& name) {
  auto* scene = engine::Director::instance().runningScene();
  engine::Node* node = scene ? findVisibleNode(*scene, name) : nullptr;
  if (node == nullptr) return false;
  tapNode(*node);
  return true;
}

bool StartupAutoplay::tapTutorial() {
  engine::Node* guide = NewGuildeLayer::current();
  if (guide == nullptr || Alert::curr_aler_uimap() != nullptr) return false;
  // A tap before the text is typed out would be ignored: it waits, and only taps that count
  // are counted.
  if (!NewGuildeLayer::show_all()) return true;
  if (findVisibleNode(*guide, "TX_yindao") != nullptr) {
    // The hand: the middle of its touch box.
    const engine::Rect box = NewGuildeLayer::touchBox();
    const engine::Vec2 point{box.midX(), box.midY()};
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, point);
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, point);
  } else {
    tapNode(*guide);  // a dialogue: a tap anywhere
  }
  ++tutorialTaps_;
  return true;
}

void StartupAutoplay::step() {
  auto* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return;
  lastScene_ = scene->name();
  auto& services = LoginServices::current();
  const auto& role = services.data->roleData().state();
  if (lastScene_ == "BattleScene") {
    // The new player's tutorial battle: past the picture story, the battle skipped, then each
    // closing dialogue tapped away.
    if (tap("Button_manhuaSkip") || tap("Button_autoFight")) return;
    if (auto* guide = NewGuildeLayer::current()) tapNode(*guide);
    return;
  }
  // The connection box after a spoiled link: its reconnect ("重新連接") when it offers one,
  // otherwise its way back to the login, as a person would press them.
  if (tap("Button_relogin") || tap("Button_reconnect")) {
    quietSteps_ = 0;
    return;
  }
  // A new player is logged in before the name is taken; the naming pages come first.
  const bool naming = lastScene_ == "SpaceScene" && !nameSent_ &&
                      (findVisibleNode(*scene, "CheckBox_boy") || findVisibleNode(*scene, "TextField_input"));
  if (!naming && role.has_login && !services.data->dyHero().state().heroes.empty()) {
    // Logged in. A named player waits for the name page to go (the name taken, the tutorial
    // resumed on its screen); the tutorial's first steps are tapped as a person taps where the
    // hand points; then the routing is left to settle on its scene.
    if ((nameSent_ && lastScene_ == "SpaceScene") || (tutorialTaps_ < kTutorialTaps && tapTutorial())) {
      quietSteps_ = 0;
      return;
    }
    // The last tap leads on (a walk, a dialog opening): the run ends once the next hand or
    // dialogue is up, on the screen it belongs to, or after a while without one.
    if (tutorialTaps_ > 0 && NewGuildeLayer::current() == nullptr && ++stepsAwaitingTutorial_ < kStepsAwaitingTutorial) {
      quietSteps_ = 0;
      return;
    }
    if (++quietSteps_ >= kQuietStepsBeforeDone) {
      done_ = true;
      engine::logInfo("logged in as " + role.user_id + " with all initial data");
      if (finished_) finished_();
    }
    return;
  }
  if (auto* box = Alert::curr_aler_uimap()) {
    // The update question and retry boxes: yes; a box with only OK: OK.
    if (auto* yes = box->find("Button_YES"); yes && yes->isVisible()) return tapNode(*yes);
    if (auto* ok = box->find("Button_OK")) return tapNode(*ok);
  }
  if (lastScene_ == "LoginScene") {
    if (auto* field = dynamic_cast<engine::TextField*>(findVisibleNode(*scene, "TextField_accountInput")))
      if (field->string().empty()) field->setString(account_);
    if (tap("Button_enter")) return;
    tap("Button_login");
    return;
  }
  if (lastScene_ == "SpaceScene" && findVisibleNode(*scene, "TextField_input")) {
    // One name, once: the page stays when the next screen does not exist yet.
    if (tap("Button_confirm")) nameSent_ = true;
    return;
  }
  if (lastScene_ == "MainScene" || lastScene_ == "SpaceScene") tap("Button_confirm");
}

}  // namespace app
