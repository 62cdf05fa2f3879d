/*
 * Draws the controls and readouts over a battle. The constructor builds nearly all nodes up front,
 * many of them hidden, and the later calls from the battle fill, show or hide them. What the
 * buttons do goes out through the hooks, many of which may be empty and are tested before use. The
 * layer itself remembers the current round, the drop totals and whether the battle is over; the
 * speed is asked from its hook each time. battleStart brings out the skip button, and battleOver
 * hides it and makes pause and skip deaf.
 */
#include "app/Battle/BattleUILayer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ImageView.h"
#include "app/Battle/BossHPBar.h"

#include "app/Battle/BattleArt.h"

#include "app/ArmatureFiles.h"
#include "app/DataCenter/Define.h"
#include "app/Language.h"
#include "app/QelInit.h"
#include "app/TextFormat.h"
#include "app/UiBuilder.h"
#include "app/public/RollingNode.h"

#include "engine/anim/ArmatureNode.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace app {

namespace {

constexpr float kTop = 610;
constexpr float kConditionX = 20;
constexpr float kConditionTitleY = 568;
constexpr float kConditionLineY = 544;
constexpr float kBroadcastY = 576;
constexpr float kBossInfoX = 512;
constexpr float kBossHurtY = 515;
constexpr float kBossSealedY = 490;
constexpr float kDropX = 760;
constexpr float kDropY = 30;
constexpr float kDropGap = 84;
constexpr float kDropIcon = 28;
constexpr float kComboX = 230;
constexpr float kComboY = 470;
constexpr float kComboCaptionGap = 70;
constexpr float kComboStartScale = 2;
constexpr float kComboShrinkSeconds = 0.2f;
constexpr const char* kButtonImage = "UI/GeneralUI/btn_small.png";
constexpr const char* kSpeedNames[] = {"Button_speedX1", "Button_speedX2", "Button_speedX3"};
constexpr const char* kSpeedTitles[] = {"x1", "x2", "x3"};
constexpr const char* kBurstFile = "TX/TX_tujian_baozha/TX_tujian_baozha.ExportJson";
constexpr const char* kDropNames[] = {"Text_morlmon_num", "Text_matreial_num", "Text_prop_num"};

// Returned without a parent, unlike the buttons made by the button method, which are added to the
// layer right away.
std::shared_ptr<engine::Text> label(const std::string& name, const std::string& text, float size, float x, float y) {
  auto t = engine::Text::create(text, std::string(Define::DEFAULT_FONT), size);
  t->setName(name);
  t->setAnchorPoint({0.5f, 0.5f});
  t->setPosition(x, y);
  return t;
}

// Anchored at its left edge, so the text keeps its starting point however long it gets.
std::shared_ptr<engine::Text> leftLabel(const std::string& name, float size, float x, float y) {
  auto t = label(name, "", size, x, y);
  t->setAnchorPoint({0, 0.5f});
  return t;
}

// A counter that starts large and settles, so a new value catches the eye.
void pop(engine::Node& counter) {
  // Hits can come faster than the shrink lasts. Without this the old shrink would still be running
  // on the counter when the new one starts.
  counter.stopAllActions();
  counter.setScale(kComboStartScale);
  counter.runAction(engine::ScaleTo::create(kComboShrinkSeconds, 1.f));
}

}  // namespace

BattleUILayer::BattleUILayer(int totalRound, Hooks hooks) : totalRound_(totalRound), hooks_(std::move(hooks)) {
  setName("BattleUILayer");
  round_ = label("AtlasLabel_Times", "0/" + std::to_string(totalRound_), 28, 512, kTop);
  addChild(round_);
  // The three buttons lie on the same spot and share one handler; setSpdState decides which of
  // them can be seen and touched.
  for (int i = 0; i < 3; ++i) {
    speed_[i] = button(kSpeedNames[i], kSpeedTitles[i], 900, kTop);
    speed_[i]->addClickEventListener([this](engine::Widget&) { pressSpeed(); });
  }
  skip_ = button("Button_autoFight", "跳過", 980, kTop);
  skip_->setVisible(false);
  skip_->addClickEventListener([this](engine::Widget&) { pressSkip(); });
  auto pause = button("Button_pause", "暫停", 44, kTop);
  pause->addClickEventListener([this](engine::Widget&) {
    if (hooks_.pause && !over_) hooks_.pause();
  });
  boss_ = std::make_shared<engine::Node>();
  boss_->setName("Node_boss");
  boss_->setVisible(false);
  bossLife_ = makeBar("LoadingBar_bossLife", {300, 16}, {220, 60, 50});
  // Half of the bar's 300 width is taken off 512 to centre it.
  bossLife_->setPosition(512 - 150, kTop - 70);
  boss_->addChild(bossLife_);
  addChild(boss_);
  combo_ = comboLine("Node_lianji", "AtlasLabel_hitNumber", "Image_word_continueHit", "連擊", 34, kComboY);
  atkAll_ = comboLine("Node_atkall", "AtlasLabel_ALL", "Image_ATK_ALL", "總傷害", 26, kComboY - 40);
  auto reward = std::make_shared<engine::Node>();
  reward->setName("Node_reward");
  // With a shared pool the drop counters are hidden but still built, so adddropProp can write to
  // them in every battle.
  reward->setVisible(!hooks_.sharedPool);
  for (int i = 0; i < 3; ++i) {
    // Icons stand at x 760, 844 and 928, each number starting 18 to the right of its icon's
    // centre.
    const float x = kDropX + kDropGap * static_cast<float>(i);
    auto icon = pictureOr(kDropIcons[i], {kDropIcon, kDropIcon}, {90, 110, 150});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(x, kDropY);
    reward->addChild(icon);
    dropTexts_[i] = leftLabel(kDropNames[i], 20, x + kDropIcon / 2 + 4, kDropY);
    dropTexts_[i]->setString("0");
    reward->addChild(dropTexts_[i]);
  }
  addChild(reward);
  handbook_ = button("Button_tujian", "圖鑑", 980, 520);
  handbook_->setVisible(false);
  handbook_->addClickEventListener([this](engine::Widget&) {
    if (hooks_.showHandbook) hooks_.showHandbook();
  });
  // The burst hides and stops again whenever a movement of it completes.
  ArmatureFiles::shared().addArmatureFile(kBurstFile);
  burst_ = engine::ArmatureNode::create(kBurstArmature);
  burst_->setTag(kBurstTag);
  // The burst plays on top of the handbook button, so that button has to exist by now.
  burst_->setPosition(handbook_->position());
  burst_->setVisible(false);
  burst_->animation().stop();
  burst_->animation().setMovementListener([this](engine::MovementEventType, const std::string&) {
    burst_->animation().stop();
    burst_->setVisible(false);
  });
  addChild(burst_);
  flight_ = pictureOr("TX/tujian_lizi.png", {24, 24}, {255, 230, 120});
  flight_->setName("Particle_1");
  flight_->setAnchorPoint({0.5f, 0.5f});
  flight_->setVisible(false);
  addChild(flight_);
  bossHurt_ = label("Text_worldBossHurt", "", 22, kBossInfoX, kBossHurtY);
  bossHurt_->setVisible(false);
  addChild(bossHurt_);
  bossSealed_ = label("Text_bossSealed", "", 20, kBossInfoX, kBossSealedY);
  bossSealed_->setVisible(false);
  addChild(bossSealed_);
  buildCondition();
  buildWeather();
  buildBroadcast();
  // Until this call all three speed buttons are visible on top of each other.
  setSpdState();
}

// Puts up a fresh set of strips and returns the object that drives them. From back to front lie
// the dark ground, the next strip, and the current strip with the count beside it.
std::shared_ptr<BossHPBar> BattleUILayer::showBossStrips(int strips) {
  constexpr engine::Size kStrip{320, 18};
  // Lower left corner of the strips, (352, 570). The next and current strips are anchored at their
  // own corner, so they cover each other exactly.
  constexpr engine::Vec2 kAt{512 - kStrip.width / 2, kTop - 40};
  // Clears an earlier set first, so a second call leaves one group of this name and not two.
  hideBossStrips();
  auto group = std::make_shared<engine::Node>();
  group->setName("Node_bossStrips");
  // Gives a widget created without an image a strip-sized area to show, drawn beneath the widget
  // itself.
  auto standIn = [&kStrip](engine::Node& widget) {
    auto box = std::make_shared<engine::ColorLayer>(engine::Color4B{255, 255, 255, 255}, kStrip);
    box->setName("stand_in");
    widget.addChild(box, -1);
  };
  auto back = makeBar("bossStrip_back", kStrip, {30, 30, 30});
  setBarPercent(*back, 0);
  back->setPosition(kAt);
  group->addChild(back, 0);
  auto next = engine::ImageView::create();
  next->setName("Image_nextStrip");
  next->setAnchorPoint({0, 0});
  next->setContentSize(kStrip);
  next->setPosition(kAt);
  standIn(*next);
  group->addChild(next, 1);
  auto bar = engine::LoadingBar::create();
  bar->setName("LoadingBar_bossStrip");
  bar->setAnchorPoint({0, 0});
  bar->setContentSize(kStrip);
  bar->setPosition(kAt);
  standIn(*bar);
  group->addChild(bar, 2);
  auto count = leftLabel("Text_stripCount", 20, kAt.x + kStrip.width + 8, kAt.y + kStrip.height / 2);
  group->addChild(count, 2);
  addChild(group);
  return std::make_shared<BossHPBar>(bar, next, count, strips);
}

// Does nothing when no strips are up.
void BattleUILayer::hideBossStrips() {
  if (auto* old = childByName("Node_bossStrips")) old->removeFromParent();
}

void BattleUILayer::buildCondition() {
  conditionBox_ = std::make_shared<engine::Node>();
  conditionBox_->setName("Node_tiaojian");
  // The box is built even when there is no condition to show, and simply stays hidden.
  conditionBox_->setVisible(hooks_.condition.shown());
  addChild(conditionBox_);
  const BattleCondition& condition = hooks_.condition;
  // The title normally stands above the line, at y 568; when it takes the line's place it drops to
  // 544.
  auto title = leftLabel("Text_tiaojian_2_N", 20, kConditionX,
                         condition.titleTakesLinePlace() ? kConditionLineY : kConditionTitleY);
  title->setString(condition.title());
  title->setTextColor({255, 220, 120});
  title->setVisible(condition.titleShown());
  conditionBox_->addChild(title);
  conditionLine_ = leftLabel("Text_tiaojian_1_N", 20, kConditionX, kConditionLineY);
  // No result exists yet, so the line is asked for with a null detail; updateStatisticalDes passes
  // a real one later.
  conditionLine_->setString(condition.line(nullptr, curRound_));
  conditionBox_->addChild(conditionLine_);
}

void BattleUILayer::buildWeather() {
  const std::string& movement = hooks_.weather;
  // An empty name or "0" means no weather. Any other value is the movement to play.
  if (movement.empty() || movement == "0") return;
  const auto screen = engine::Director::instance().visibleSize();
  auto weather = engine::ArmatureNode::create(kWeatherArmature);
  weather->setName(kWeatherArmature);
  weather->setPosition(screen.width / 2, screen.height / 2);
  weather->animation().play(movement);
  // Order -1 keeps the weather behind the buttons and counters.
  addChild(weather, -1);
}

void BattleUILayer::buildBroadcast() {
  if (!hooks_.broadcasts) return;
  UiMap bar = UiBuilder::shared().createNoneOutLineNode("GeneralUIall/GeneralUIView_gundong");
  // Without the bar's layout the battle goes on with no broadcast line.
  if (!bar.root()) return;
  bar.root()->setName("FileNode_gundong");
  bar.root()->setPosition(512, kBroadcastY);
  addChild(bar.root());
  RollingNode::create(bar.root(), hooks_.broadcasts);
}

// The line also depends on the round last given to updateRound, so call that first when both
// change.
void BattleUILayer::updateStatisticalDes(const fight::ResultDetail& detail) {
  if (!hooks_.condition.shown()) return;
  conditionLine_->setString(hooks_.condition.line(&detail, curRound_));
}

// The total is cut down to whole points: 1234.9 is shown as 1234.
void BattleUILayer::setWorldBossHurt(double total) {
  bossHurt_->setString(fillText(global::Language().text("battle", "world_boss_hurt"),
                                {static_cast<long long>(std::floor(total))}));
  bossHurt_->setVisible(true);
}

// Builds a hidden line, adds it to the layer and hands back its parts, so that show can fill them
// again and again.
BattleUILayer::ComboLine BattleUILayer::comboLine(const std::string& nodeName, const std::string& numberName,
                                                  const std::string& captionName, const std::string& caption,
                                                  float size, float y) {
  ComboLine line;
  line.node = std::make_shared<engine::Node>();
  line.node->setName(nodeName);
  line.node->setPosition(kComboX, y);
  line.node->setVisible(false);
  // The number grows leftwards from the node; its caption stands left of it.
  line.number = label(numberName, "", size, 0, 0);
  line.number->setAnchorPoint({1, 0.5f});
  line.number->setTextColor({255, 220, 90});
  auto word = label(captionName, caption, size * 0.7f, 0, 0);
  word->setTextColor({255, 240, 200});
  line.caption = word;
  line.node->addChild(line.number);
  line.node->addChild(line.caption);
  addChild(line.node);
  return line;
}

// The value is set before the width is read, because the caption is placed by it: a number 60 wide
// puts the caption's centre at -130. Only the number pops; the caption keeps its size.
void BattleUILayer::ComboLine::show(const std::string& value) {
  number->setString(value);
  caption->setPosition(-number->contentSize().width - kComboCaptionGap, 0);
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

std::shared_ptr<engine::Button> BattleUILayer::button(const std::string& name, const std::string& title, float x, float y) {
  auto b = engine::Button::create(kButtonImage);
  b->setName(name);
  b->setContentSize({72, 40});
  plainButtonWithoutArt(*b, {40, 60, 110});
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(x, y);
  b->setTitleText(title);
  b->setTitleFontSize(20);
  addChild(b);
  return b;
}

void BattleUILayer::setSpdState() {
  const double speed = hooks_.speed ? hooks_.speed() : 1;
  for (int i = 0; i < 3; ++i) {
    const bool shown = !hooks_.hideSpeed &&
                       (speed == i + 1 || (i == 2 && speed == 0.5));
    speed_[i]->setVisible(shown);
    speed_[i]->setTouchEnabled(shown);
  }
}

// The speed goes from 1 to 2, then to 0.5 in a test battle, else to 3 if allowed and back to 1 if
// not; from 3 or 0.5 it returns to 1. An empty mayUseSpeed3 hook counts as not allowed.
void BattleUILayer::pressSpeed() {
  const double speed = hooks_.speed ? hooks_.speed() : 1;
  double next = 1;
  if (speed == 1) next = 2;
  else if (speed == 2 && hooks_.testBattle) next = 0.5;
  else if (speed == 2) next = hooks_.mayUseSpeed3 && hooks_.mayUseSpeed3() ? 3 : 1;
  if (hooks_.setSpeed) hooks_.setSpeed(next);
  // Asks the speed hook again, so the button shows the speed really in force and not the one
  // requested.
  setSpdState();
}

void BattleUILayer::pressSkip() {
  if (over_) return;
  // An empty maySkip hook lets the skip through; only one that answers false stops it.
  if (hooks_.maySkip && !hooks_.maySkip()) return;
  if (hooks_.skip) hooks_.skip();
}

void BattleUILayer::battleStart() { skip_->setVisible(!hooks_.skipHidden); }

// Resets the text alone; curRound_ keeps its value until the next updateRound.
void BattleUILayer::battleNext() { round_->setString("0/" + std::to_string(totalRound_)); }

void BattleUILayer::battleOver() {
  // No method here clears this again, so pause and skip stay without effect for the rest of the
  // layer's life.
  over_ = true;
  skip_->setVisible(false);
}

void BattleUILayer::updateRound(int round) {
  curRound_ = round;
  round_->setString(std::to_string(round) + "/" + std::to_string(totalRound_));
}

// The value is a fraction in spite of its name: 0.25 fills a quarter of the bar. Only shared-pool
// battles have this bar, and the first call makes it visible.
void BattleUILayer::updateAllHp(double percent) {
  if (!hooks_.sharedPool) return;
  boss_->setVisible(true);
  setBarPercent(*bossLife_, static_cast<float>(percent * 100));
}

// A single hit is no combo, so 0 and 1 hide both lines. From 2 on both are shown together, the
// damage cut down to whole points.
void BattleUILayer::OnCombo(int combo, double total) {
  if (combo <= 1) {
    hideCombo();
    return;
  }
  combo_.show(std::to_string(combo));
  atkAll_.show(std::to_string(static_cast<long long>(std::floor(total))));
}

// Sends a spark from the middle of the screen to the handbook button, which appears on its arrival
// together with the burst.
void BattleUILayer::PlayTujianTX() {
  const auto screen = engine::Director::instance().visibleSize();
  // A call during a flight starts over from the middle; the stopped sequence never reaches its
  // final step.
  flight_->stopAllActions();
  flight_->setPosition(screen.width / 2, screen.height / 2);
  flight_->setScale(3);
  flight_->setVisible(true);
  flight_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kFlightGrowSeconds, 1.f), engine::MoveTo::create(kFlightSeconds, handbook_->position()),
      engine::CallFunc::create([this] {
        flight_->setVisible(false);
        handbook_->setVisible(true);
        burst_->setVisible(true);
        burst_->animation().play(kBurstMovement, 0);
        burst_->animation().gotoAndPlay(0);
        // Without blinking the handbook button stays. With it, one bone of the burst is made
        // transparent and the button goes away again after kBlinkSeconds.
        if (!hooks_.blinkHandbook) return;
        if (engine::Bone* faded = burst_->bone(kBurstFadedBone)) faded->setOpacity(0);
        scheduleOnce([this](float) { handbook_->setVisible(false); }, kBlinkSeconds);
      })));
}

void BattleUILayer::adddropProp(int type, std::int64_t number) {
  // Pets, equipment materials, everything else.
  const int counter = type == static_cast<int>(Define::Item_Type::PET)       ? 0
                      : type == static_cast<int>(Define::Item_Type::EQUIP_UP) ? 1
                                                                              : 2;
  // Adds to the running total: a drop of 3 followed by one of 2 in the same group shows 5.
  drops_[counter] += number;
  dropTexts_[counter]->setString(std::to_string(drops_[counter]));
}

}  // namespace app
