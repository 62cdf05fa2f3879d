#include "app/Battle/BattleUILayer.h"

#include "app/Battle/BattleArt.h"

#include "app/DataCenter/Define.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace app {

namespace {

constexpr float kTop = 610;
constexpr const char* kButtonImage = "UI/GeneralUI/btn_small.png";
constexpr const char* kSpeedNames[] = {"Button_speedX1", "Button_speedX2", "Button_speedX3"};
constexpr const char* kSpeedTitles[] = {"x1", "x2", "x3"};
constexpr const char* kDropNames[] = {"Text_morlmon_num", "Text_matreial_num", "Text_prop_num"};

std::shared_ptr<engine::Text> label(const std::string& name, const std::string& text, float size, float x, float y) {
  auto t = engine::Text::create(text, std::string(Define::DEFAULT_FONT), size);
  t->setName(name);
  t->setAnchorPoint({0.5f, 0.5f});
  t->setPosition(x, y);
  return t;
}

}  // namespace

BattleUILayer::BattleUILayer(int totalRound, Hooks hooks) : totalRound_(totalRound), hooks_(std::move(hooks)) {
  setName("BattleUILayer");
  round_ = label("AtlasLabel_Times", "0/" + std::to_string(totalRound_), 28, 512, kTop);
  addChild(round_);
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
  bossLife_->setPosition(512 - 150, kTop - 48);
  boss_->addChild(bossLife_);
  addChild(boss_);
  combo_ = std::make_shared<engine::Node>();
  combo_->setName("Node_lianji");
  combo_->setVisible(false);
  comboCount_ = label("AtlasLabel_hitNumber", "", 34, 160, 520);
  comboTotal_ = label("AtlasLabel_ALL", "", 24, 160, 480);
  combo_->addChild(comboCount_);
  combo_->addChild(comboTotal_);
  addChild(combo_);
  auto reward = std::make_shared<engine::Node>();
  reward->setName("Node_reward");
  reward->setVisible(!hooks_.sharedPool);
  for (int i = 0; i < 3; ++i) {
    dropTexts_[i] = label(kDropNames[i], "0", 20, 760 + 40.f * static_cast<float>(i), 30);
    reward->addChild(dropTexts_[i]);
  }
  addChild(reward);
  handbook_ = button("Button_tujian", "圖鑑", 980, 520);
  handbook_->setVisible(false);
  handbook_->addClickEventListener([this](engine::Widget&) {
    if (hooks_.showHandbook) hooks_.showHandbook();
  });
  flight_ = pictureOr("TX/tujian_lizi.png", {24, 24}, {255, 230, 120});
  flight_->setName("Particle_1");
  flight_->setAnchorPoint({0.5f, 0.5f});
  flight_->setVisible(false);
  addChild(flight_);
  setSpdState();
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

void BattleUILayer::pressSpeed() {
  const double speed = hooks_.speed ? hooks_.speed() : 1;
  double next = 1;
  if (speed == 1) next = 2;
  else if (speed == 2) next = hooks_.mayUseSpeed3 && hooks_.mayUseSpeed3() ? 3 : 1;
  if (hooks_.setSpeed) hooks_.setSpeed(next);
  setSpdState();
}

void BattleUILayer::pressSkip() {
  if (over_) return;
  if (hooks_.maySkip && !hooks_.maySkip()) return;
  if (hooks_.skip) hooks_.skip();
}

void BattleUILayer::battleStart() { skip_->setVisible(!hooks_.skipHidden); }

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
  setBarPercent(*bossLife_, static_cast<float>(percent * 100));
}

void BattleUILayer::OnCombo(int combo, double total) {
  if (combo <= 1) {
    combo_->setVisible(false);
    return;
  }
  combo_->setVisible(true);
  comboCount_->setString(std::to_string(combo) + " 連擊");
  comboTotal_->setString(std::to_string(static_cast<long long>(std::floor(total))));
}

void BattleUILayer::PlayTujianTX() {
  const auto screen = engine::Director::instance().visibleSize();
  flight_->stopAllActions();
  flight_->setPosition(screen.width / 2, screen.height / 2);
  flight_->setScale(3);
  flight_->setVisible(true);
  flight_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kFlightGrowSeconds, 1.f), engine::MoveTo::create(kFlightSeconds, handbook_->position()),
      engine::CallFunc::create([this] {
        flight_->setVisible(false);
        handbook_->setVisible(true);
        if (hooks_.blinkHandbook) scheduleOnce([this](float) { handbook_->setVisible(false); }, kBlinkSeconds);
      })));
}

void BattleUILayer::adddropProp(int type, std::int64_t number) {
  // Pets, equipment materials, everything else.
  const int counter = type == static_cast<int>(Define::Item_Type::PET)       ? 0
                      : type == static_cast<int>(Define::Item_Type::EQUIP_UP) ? 1
                                                                              : 2;
  drops_[counter] += number;
  dropTexts_[counter]->setString(std::to_string(drops_[counter]));
}

}  // namespace app
