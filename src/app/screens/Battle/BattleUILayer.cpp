/*
 * Drives the overlay shown during a battle: round counter, speed, skip and pause buttons, combo
 * and drop counters, boss life and the handbook effect. The constructor builds the layout, keeps
 * pointers to its widgets and wires the buttons to the functions in hooks_, which are tested
 * before use because they may be empty. The battle reports progress through battleStart,
 * updateRound, OnCombo and similar calls, which only change what is shown. over_ links the two
 * sides: once battleOver sets it, pause and skip presses are ignored until battleStart clears it.
 */
#include "app/screens/Battle/BattleUILayer.h"

#include "app/screens/Battle/BattleArt.h"
#include "app/screens/Battle/BossHPBar.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/RollingNode.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace app {

namespace {

constexpr float kComboCaptionGap = 70;
constexpr float kComboStartScale = 2;
constexpr float kComboShrinkSeconds = 0.2f;
// The daily stage that asks for every monster killed has no value line: its title takes the line's place.
constexpr float kKillAllTitleY = 469;
constexpr const char* kSpeedNames[] = {"Button_speedX1", "Button_speedX2", "Button_speedX3"};
constexpr const char* kBurstFile = "TX/TX_tujian_baozha/TX_tujian_baozha.ExportJson";
constexpr const char* kDropNames[] = {"Text_morlmon_num", "Text_matreial_num", "Text_prop_num"};

// A counter that starts large and settles, so a new value catches the eye.
void pop(engine::Node& counter) {
  // A shrink still running from the previous value would go on changing the scale, so it is
  // stopped before the counter is enlarged again.
  counter.stopAllActions();
  counter.setScale(kComboStartScale);
  counter.runAction(engine::ScaleTo::create(kComboShrinkSeconds, 1.f));
}

void onClick(engine::Node& node, std::function<void()> action) {
  // A node that is not a button is left without a listener.
  if (auto* button = dynamic_cast<engine::Button*>(&node))
    button->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

}  // namespace

BattleUILayer::BattleUILayer(int totalRound, Hooks hooks) : totalRound_(totalRound), hooks_(std::move(hooks)) {
  setName("BattleUILayer");
  // The burst's description is registered before the layout makes its armature.
  ArmatureFiles::shared().addArmatureFile(kBurstFile);
  ui_ = UiBuilder::shared().createSceneNode(kLayout);
  addChild(ui_.root());
  const auto screen = engine::Director::instance().visibleSize();
  // The side panels are pinned to the edges of the visible area, so they stay at the border on any
  // screen width.
  ui_.at("Panel_left").setPositionX(0);
  ui_.at("Panel_right").setPositionX(screen.width);

  round_ = &ui_.at<engine::AtlasLabel>("AtlasLabel_Times");
  // Writes through round_, so it has to follow the lookup above. In the same way hideCombo needs
  // both combo lines and setSpdState needs all three speed buttons.
  battleNext();
  for (int i = 0; i < 3; ++i) {
    speed_[i] = &ui_.at<engine::Button>(kSpeedNames[i]);
    onClick(*speed_[i], [this] { pressSpeed(); });
  }
  skip_ = &ui_.at<engine::Button>("Button_autoFight");
  skip_->setVisible(false);
  onClick(*skip_, [this] { pressSkip(); });
  onClick(ui_.at("Button_pause"), [this] {
    if (hooks_.pause && !over_) hooks_.pause();
  });

  boss_ = &ui_.at("Node_boss");
  bossLife_ = &ui_.at<engine::LoadingBar>("LoadingBar_bossLife");
  boss_->setVisible(false);
  auto& reward = ui_.at("Node_reward");
  // A battle with a shared life pool has no drop counters; updateAllHp shows the boss bar for
  // those battles only.
  reward.setVisible(!hooks_.sharedPool);
  for (int i = 0; i < 3; ++i) {
    dropTexts_[i] = &ui_.at<engine::Text>(kDropNames[i]);
    dropTexts_[i]->setString("0");
  }
  combo_ = {&ui_.at("Node_lianji"), &ui_.at<engine::AtlasLabel>("AtlasLabel_hitNumber"), &ui_.at("Image_word_continueHit")};
  atkAll_ = {&ui_.at("Node_atkall"), &ui_.at<engine::AtlasLabel>("AtlasLabel_ALL"), &ui_.at("Image_ATK_ALL")};
  hideCombo();

  handbook_ = &ui_.at<engine::Button>("Button_tujian");
  handbook_->setVisible(false);
  onClick(*handbook_, [this] {
    if (hooks_.showHandbook) hooks_.showHandbook();
  });
  // The burst hides and stops again whenever a movement of it completes.
  burst_ = dynamic_cast<engine::ArmatureNode*>(ui_.at("Panel_left").childByTag(kBurstTag));
  if (burst_) {
    burst_->setVisible(false);
    burst_->animation().stop();
    burst_->animation().setMovementListener([this](engine::MovementEventType, const std::string&) {
      burst_->animation().stop();
      burst_->setVisible(false);
    });
  }
  flight_ = &ui_.at("Particle_1");
  flight_->setVisible(false);
  bossHurt_ = &ui_.at<engine::Text>("Text_worldBossHurt");
  bossHurt_->setVisible(false);
  bossSealed_ = &ui_.at<engine::Text>("Text_bossSealed");
  bossSealed_->setVisible(false);
  buildCondition();
  buildWeather();
  buildBroadcast();
  setSpdState();
}

// Builds the strip bar in code and returns the object that drives it. On a screen of 960 by 640
// the strip starts at x = 480 - 160 = 320 and y = 580, which centres it near the top.
std::shared_ptr<BossHPBar> BattleUILayer::showBossStrips(int strips) {
  constexpr engine::Size kStrip{320, 18};
  const auto screen = engine::Director::instance().visibleSize();
  const engine::Vec2 at{screen.width / 2 - kStrip.width / 2, screen.height - 60};
  // Removes an earlier group first, so there is never more than one with this name.
  hideBossStrips();
  auto group = std::make_shared<engine::Node>();
  group->setName("Node_bossStrips");
  // Puts a plain white box behind the widget's other children, so the strip is visible although no
  // image is set on it.
  auto standIn = [&kStrip](engine::Node& widget) {
    auto box = std::make_shared<engine::ColorLayer>(engine::Color4B{255, 255, 255, 255}, kStrip);
    box->setName("stand_in");
    widget.addChild(box, -1);
  };
  auto back = makeBar("bossStrip_back", kStrip, {30, 30, 30});
  setBarPercent(*back, 0);
  back->setPosition(at);
  group->addChild(back, 0);
  auto next = engine::ImageView::create();
  next->setName("Image_nextStrip");
  next->setAnchorPoint({0, 0});
  next->setContentSize(kStrip);
  next->setPosition(at);
  standIn(*next);
  // Order 1 lies between the background at 0 and the current strip at 2, so the next strip shows
  // through where the current one has been emptied.
  group->addChild(next, 1);
  auto bar = engine::LoadingBar::create();
  bar->setName("LoadingBar_bossStrip");
  bar->setAnchorPoint({0, 0});
  bar->setContentSize(kStrip);
  bar->setPosition(at);
  standIn(*bar);
  group->addChild(bar, 2);
  auto count = engine::Text::create("", std::string(Define::DEFAULT_FONT), 20);
  count->setName("Text_stripCount");
  count->setAnchorPoint({0, 0.5f});
  count->setPosition(at.x + kStrip.width + 8, at.y + kStrip.height / 2);
  group->addChild(count, 2);
  addChild(group);
  return std::make_shared<BossHPBar>(bar, next, count, strips);
}

void BattleUILayer::hideBossStrips() {
  if (auto* old = childByName("Node_bossStrips")) old->removeFromParent();
}

void BattleUILayer::buildCondition() {
  const BattleCondition& condition = hooks_.condition;
  conditionBox_ = &ui_.at("Node_tiaojian");
  conditionBox_->setVisible(condition.shown());
  auto& title = ui_.at<engine::Text>("Text_tiaojian_2_N");
  title.setString(condition.title());
  title.setVisible(condition.titleShown());
  if (condition.titleTakesLinePlace()) title.setPositionY(kKillAllTitleY);
  conditionLine_ = &ui_.at<engine::Text>("Text_tiaojian_1_N");
  // There is no result detail yet, hence the null; updateStatisticalDes passes one later.
  conditionLine_->setString(condition.line(nullptr, curRound_));
}

void BattleUILayer::buildWeather() {
  const std::string& movement = hooks_.weather;
  auto* weather = dynamic_cast<engine::ArmatureNode*>(ui_.find(kWeatherArmature));
  if (weather == nullptr) return;
  // Both an empty name and "0" mean no weather; the armature is then hidden and nothing is played.
  const bool shown = !movement.empty() && movement != "0";
  weather->setVisible(shown);
  if (shown) weather->animation().play(movement);
}

void BattleUILayer::buildBroadcast() {
  engine::Node* bar = ui_.find("FileNode_gundong");
  if (bar == nullptr) return;
  bar->setVisible(false);
  // Without the server's queue there is nothing to show; the bar shows itself while an entry runs.
  if (hooks_.broadcasts) RollingNode::create(bar->shared_from_this(), hooks_.broadcasts);
}

void BattleUILayer::updateStatisticalDes(const fight::ResultDetail& detail) {
  if (!hooks_.condition.shown()) return;
  // Uses the round stored by updateRound, which does not refresh this line itself. For a new
  // round, updateRound has to be called first.
  conditionLine_->setString(hooks_.condition.line(&detail, curRound_));
}

void BattleUILayer::setWorldBossHurt(double total) {
  // The total replaces the one shown before and is rounded down: 1234.9 is shown as 1234.
  bossHurt_->setString(fillText(global::Language().text("battle", "world_boss_hurt"),
                                {static_cast<long long>(std::floor(total))}));
  bossHurt_->setVisible(true);
}

void BattleUILayer::ComboLine::show(const std::string& value) {
  number->setString(value);
  // The width is read after the new text is set, because it depends on the digits. A number 100
  // wide puts the caption at x = -170, so it keeps its distance as the number grows.
  caption->setPositionX(-number->contentSize().width - kComboCaptionGap);
  node->setVisible(true);
  pop(*number);
}

void BattleUILayer::hideCombo() {
  combo_.node->setVisible(false);
  atkAll_.node->setVisible(false);
}

void BattleUILayer::setCannotNum(int count) {
  bossSealed_->setString(fillText(global::Language().text("battle", "boss_sealed"), {static_cast<long long>(count)}));
  bossSealed_->setVisible(true);
  pop(*bossSealed_);
}

void BattleUILayer::setSpdState() {
  const double speed = hooks_.speed ? hooks_.speed() : 1;
  for (int i = 0; i < 3; ++i) {
    // Shows at most one of the three buttons, the one for the current speed. The third also stands
    // for 0.5, the slow speed of test battles. Hidden buttons lose touch as well.
    const bool shown = !hooks_.hideSpeed && (speed == i + 1 || (i == 2 && speed == 0.5));
    speed_[i]->setVisible(shown);
    speed_[i]->setTouchEnabled(shown);
  }
}

void BattleUILayer::pressSpeed() {
  const double speed = hooks_.speed ? hooks_.speed() : 1;
  // A press goes 1, 2, 3 and back to 1, leaving out 3 when mayUseSpeed3 is missing or refuses. In
  // a test battle it goes 1, 2, 0.5 and back to 1. Any other speed returns to 1.
  double next = 1;
  if (speed == 1) next = 2;
  else if (speed == 2 && hooks_.testBattle) next = 0.5;
  else if (speed == 2) next = hooks_.mayUseSpeed3 && hooks_.mayUseSpeed3() ? 3 : 1;
  if (hooks_.setSpeed) hooks_.setSpeed(next);
  // Reads the speed back through the hook, so the buttons show what was really set.
  setSpdState();
}

void BattleUILayer::pressSkip() {
  if (over_) return;
  // autoSkip goes past the permission check, and without a maySkip hook skipping is allowed.
  if (!hooks_.autoSkip && hooks_.maySkip && !hooks_.maySkip()) return;
  if (hooks_.skip) hooks_.skip();
}

void BattleUILayer::battleStart() {
  over_ = false;
  // autoSkip shows the button even when skipHidden is set.
  skip_->setVisible(hooks_.autoSkip || !hooks_.skipHidden);
}

void BattleUILayer::battleNext() { round_->setString("0/" + std::to_string(totalRound_)); }

void BattleUILayer::battleOver() {
  over_ = true;
  skip_->setVisible(false);
}

void BattleUILayer::updateRound(int round) {
  curRound_ = round;
  round_->setString(std::to_string(round) + "/" + std::to_string(totalRound_));
}

void BattleUILayer::updateAllHp(double percent) {
  if (!hooks_.sharedPool) return;
  boss_->setVisible(true);
  // percent is a fraction and the bar counts to 100: 0.35 becomes 35.
  bossLife_->setPercent(static_cast<float>(percent * 100));
}

void BattleUILayer::OnCombo(int combo, double total) {
  // A single hit is no combo, so a count of 1 or less clears both lines.
  if (combo <= 1) {
    hideCombo();
    return;
  }
  combo_.show(std::to_string(combo));
  atkAll_.show(std::to_string(static_cast<long long>(std::floor(total))));
}

void BattleUILayer::PlayTujianTX() {
  const auto screen = engine::Director::instance().visibleSize();
  // The particle starts at the screen's middle; the button's place is taken from the left edge.
  const engine::Vec2 target{handbook_->position().x - screen.width / 2, handbook_->position().y - screen.height / 2};
  // A second call during a flight drops the running sequence together with its landing step, and
  // starts again from the middle.
  flight_->stopAllActions();
  flight_->setPosition(0, 0);
  flight_->setScale(3);
  flight_->setVisible(true);
  // The particle shrinks from scale 3 to 1 in place, then flies to the button. Only on landing
  // does the button appear and the burst play.
  flight_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kFlightGrowSeconds, 1.f), engine::MoveTo::create(kFlightSeconds, target),
      engine::CallFunc::create([this] {
        flight_->setVisible(false);
        handbook_->setVisible(true);
        if (burst_) {
          burst_->setVisible(true);
          burst_->animation().play(kBurstMovement, 0);
          burst_->animation().gotoAndPlay(0);
          // Done after the movement has started, on the bone as it is in the playing burst.
          if (hooks_.blinkHandbook)
            if (engine::Bone* faded = burst_->bone(kBurstFadedBone)) faded->setOpacity(0);
        }
        // With blinkHandbook the button is shown only for kBlinkSeconds; otherwise it stays.
        if (hooks_.blinkHandbook) scheduleOnce([this](float) { handbook_->setVisible(false); }, kBlinkSeconds);
      })));
}

void BattleUILayer::adddropProp(int type, std::int64_t number) {
  // Pets, equipment materials, everything else.
  const int counter = type == static_cast<int>(Define::Item_Type::PET)       ? 0
                      : type == static_cast<int>(Define::Item_Type::EQUIP_UP) ? 1
                                                                              : 2;
  // The counters hold running totals: 5 and then 3 of the same kind show 8.
  drops_[counter] += number;
  dropTexts_[counter]->setString(std::to_string(drops_[counter]));
}

}  // namespace app
