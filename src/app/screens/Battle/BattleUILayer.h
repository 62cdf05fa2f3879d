#pragma once

#include "app/records/Battle/BattleCondition.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include "fight/ResultDetail.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class ArmatureNode;
class AtlasLabel;
class Button;
class LoadingBar;
class Text;
}  // namespace engine

namespace app {

class RollingNotices;

// The battle HUD, built from its layout: round counter, speed buttons (one visible, showing the
// current speed), the skip button, the pause button, the enemies' shared HP bar, the combo
// counter, the drop counters, the win-condition box of daily and tower stages, the stage's
// weather, the broadcast bar, and the world boss's damage total and sealed-action count. The
// left and right panels keep to the screen's edges. The choices it cannot make itself (may the
// player skip, may the speed reach 3, what the speed is stored as) are asked of the hooks the
// scene gives.
class BattleUILayer : public engine::Node {
 public:
  struct Hooks {
    std::function<double()> speed;
    std::function<void(double)> setSpeed;       // stores the speed and sets the time scale
    std::function<bool()> mayUseSpeed3;
    std::function<bool()> maySkip;              // shows its own refusal toast
    std::function<void()> skip;
    std::function<void()> pause;
    bool sharedPool = false;
    bool hideSpeed = false;                     // the first tutorial battle
    bool testBattle = false;                    // the bench's battles also play at half speed
    bool skipHidden = false;                    // counter-attack
    bool autoSkip = false;                      // the build's skip switch: shown and allowed in every kind
    std::function<void()> showHandbook;         // the pet met in the stage
    bool blinkHandbook = false;                 // the button shows only for a moment
    BattleCondition condition;                  // none: the box is hidden
    std::string weather;                        // the weather's movement; empty or "0": none
    RollingNotices* broadcasts = nullptr;       // the server's broadcast queue; null: no bar
  };
  static constexpr const char* kLayout = "FightUIall/FightUIView";
  static constexpr const char* kWeatherArmature = "UITX_zhandoutianqi";
  // The stage whose handbook button shows only for a moment after the flight.
  static constexpr int kHandbookBlinkStage = 30002;
  static constexpr float kFlightGrowSeconds = 0.5f;
  static constexpr float kFlightSeconds = 2;
  static constexpr float kBlinkSeconds = 1;
  // The burst over the handbook button when a flight arrives (its node's tag, its armature, its
  // movement) and the bone that stage 30002 makes transparent.
  static constexpr int kBurstTag = 1524;
  static constexpr const char* kBurstArmature = "TX_tujian_baozha";
  static constexpr const char* kBurstMovement = "baozha";
  static constexpr const char* kBurstFadedBone = "Layer2";

  BattleUILayer(int totalRound, Hooks hooks);

  void battleStart();
  void battleNext();
  void battleOver();
  void updateRound(int round);
  void updateAllHp(double percent);
  // The win-condition value line for the battle's result detail so far.
  void updateStatisticalDes(const fight::ResultDetail& detail);
  // The damage dealt to a world boss so far; the end of a boss hit chain; the boss's count of
  // sealed actions. Each shows once it is first reported.
  void setWorldBossHurt(double total);
  void hideCombo();
  void setCannotNum(int count);
  // The boss's strips over the field: `strips` layers behind the first, driven by the bar
  // this returns (the boss's fighter node slides it).
  std::shared_ptr<class BossHPBar> showBossStrips(int strips);
  void hideBossStrips();
  // A count above 1 shows the count and the total, each starting large and settling;
  // otherwise both hide.
  void OnCombo(int combo, double total);
  // Adds to the pet, equipment-material or other counter by the reward's kind.
  void adddropProp(int type, std::int64_t number);
  void setSpdState();
  // 1 to 2; 2 to 3 past the gate (else 1 with a toast), or to 0.5 in a test battle; 3 and
  // 0.5 to 1.
  void pressSpeed();
  void pressSkip();
  // The flight of a newly met pet to the handbook button, which then shows with its burst.
  void PlayTujianTX();

  int totalRound() const { return totalRound_; }
  bool isBattleOver() const { return over_; }

 private:
  void buildCondition();
  void buildWeather();
  void buildBroadcast();

  int totalRound_ = 20;
  int curRound_ = 0;
  bool over_ = false;
  std::int64_t drops_[3] = {0, 0, 0};
  Hooks hooks_;
  // The layout and its widgets, which live as long as the layer holds the layout's root.
  UiMap ui_;
  engine::AtlasLabel* round_ = nullptr;
  engine::Button* speed_[3] = {};
  engine::Button* skip_ = nullptr;
  engine::Node* boss_ = nullptr;
  engine::LoadingBar* bossLife_ = nullptr;
  // The hit count and the damage total, each with its caption left of it (Node_lianji,
  // Node_atkall).
  struct ComboLine {
    engine::Node* node = nullptr;
    engine::AtlasLabel* number = nullptr;
    engine::Node* caption = nullptr;
    void show(const std::string& value);
  };
  ComboLine combo_;
  ComboLine atkAll_;
  engine::Text* dropTexts_[3] = {};
  engine::Button* handbook_ = nullptr;
  engine::Node* flight_ = nullptr;
  engine::ArmatureNode* burst_ = nullptr;
  engine::Node* conditionBox_ = nullptr;
  engine::Text* conditionLine_ = nullptr;
  engine::Text* bossHurt_ = nullptr;
  engine::Text* bossSealed_ = nullptr;
};

}  // namespace app
