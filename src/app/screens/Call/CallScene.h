#pragma once

#include "app/records/Call/DyCall.h"
#include "app/records/Call/SummonCarousel.h"
#include "app/roads/SceneView.h"
#include "app/screens/Call/LimitNode.h"
#include "app/screens/Call/MagicNode.h"
#include "app/screens/Call/MaterialNode.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pro_lottery {
class SLottery;
class SLimitLottery;
}  // namespace pro_lottery

namespace app {

class PublicTopNode;

// The summoning screen: three summon cards on a carousel, one in front and usable at a time.
// A card's draw goes to the server; its reply plays the card's draw animation, whitens the
// screen and opens the summon reveal under the name "EarnLayer", 3.2 s after the reply.
class CallScene : public SceneView {
 public:
  // The starting cards of the screen (1 diamond, 2 material, 3 time-limited).
  static constexpr int MAGIC = 1, MATERIAL = 2, LIMILT = 3;
  static constexpr float kAnimationToFlash = 2.5f;
  static constexpr float kFlashIn = 0.6f, kFlashOut = 0.1f;
  static constexpr float kAnimationSpeed = 0.625f;
  static constexpr float kStartLock = 1.0f;
  static constexpr float kSnapSeconds = 0.3f;
  static constexpr const char* kRevealName = "EarnLayer";

  CallScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;

  // Brings the starting card `index` (MAGIC, MATERIAL or LIMILT) to the front.
  void showStartingCard(int index);
  // Applies the time-limited window of the summoning state.
  void updateUI();
  // Takes the time-limited window from the server's lottery state (on creation and whenever a
  // new state arrives) and applies it when it changed.
  void applyLimitWindow();
  // Called by a card just before it sends a draw: the draw's size and kind, and where the
  // card's draw animation plays.
  void bttonEventData(int num, CallType type, engine::Node* cardNode, std::string txName, engine::Vec2 arm);
  void updateMaterialData();
  void checkGuide();
  void lotterMessage(const std::vector<RewardInfo>& rewards);
  void CallShare();

  void registerTouchBox(int card, engine::Node* box);
  // Where `anchor`'s centre lies in the card node's space (the card's own origin without one).
  static engine::Vec2 placeOnCard(const engine::Node& card, const engine::Node* anchor);
  // Seconds of the server clock and its weekday, 0 and Monday while no client runs.
  std::int64_t serverNow() const;
  int weekday() const;
  // The buy-diamonds prompt with the tips sound.
  void askDiamonds();

  UiMap& uimap() { return uimap_; }
  const SummonCarousel& carousel() const { return carousel_; }
  MagicNode& magic() { return magic_; }
  MaterialNode& material() { return material_; }
  LimitNode& limit() { return limit_; }

 private:
  void initUI();
  void setUpTouches();
  bool touchBegan(const engine::Touch& touch);
  void touchMoved(const engine::Touch& touch);
  void touchEnded(const engine::Touch& touch);
  void updatePosition();
  void updatePositionWithAnimation();
  void scheduleMidnight();
  void onLottery(const pro_lottery::SLottery& reply);
  void onLimitLottery(const pro_lottery::SLimitLottery& reply);
  void playKP();
  void whiteImage();
  engine::Node* card(int i) const { return callNode_[static_cast<std::size_t>(i - 1)]; }

  struct DrawAnimation {
    engine::Node* cardNode = nullptr;
    std::string txName;
    engine::Vec2 position;
  };

  UiMap uimap_;
  SummonCarousel carousel_;
  std::array<engine::Node*, 3> callNode_{};
  std::array<engine::Node*, 3> touchBox_{};
  MagicNode magic_;
  MaterialNode material_;
  LimitNode limit_;
  DrawAnimation animation_;
  std::shared_ptr<PublicTopNode> top_;
  std::shared_ptr<engine::Node> touchLayer_;
  engine::ListenerRegistration touch_;
  int touchedCard_ = 0;
  float touchedCardX_ = 0;
  std::shared_ptr<TouchLock::Guard> startLock_, drawLock_;
  std::vector<std::function<void()>> stops_;
  engine::TimerHandle midnight_{}, windowClose_{};
};

}  // namespace app
