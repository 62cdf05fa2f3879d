/*
 * Stages the opening of a PvP battle on one armature: both fighters' figures, names and powers are
 * hung on it, and the clip played depends on who moves first. The constructor does all the setup
 * and starts the clip; when the armature reports a movement event, the listener stops it and runs
 * the callback that enters the battle.
 */
#include "app/Battle/PvPStartAnimation.h"

#include "app/ArmatureFiles.h"
#include "app/Battle/BattleArt.h"
#include "app/DataCenter/Define.h"
#include "app/Language.h"
#include "app/QelInit.h"
#include "app/Tollgate/CFightData.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace app {

namespace {

constexpr engine::Size kFigureSize{180, 240};
// Offsets are measured from the armature, which stands at the screen centre: the attacker is at
// -250, the rival at 250.
constexpr float kSideOffset = 250;
constexpr float kFigureY = 60;
constexpr float kNameY = -95;
constexpr float kPowerY = -130;

std::shared_ptr<engine::Text> sideText(const std::string& name, const std::string& text, float size, float x, float y) {
  auto label = engine::Text::create(text, std::string(Define::DEFAULT_FONT), size);
  label->setName(name);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(x, y);
  return label;
}

}  // namespace

// A force_first of 1 or 2 overrides the powers; any other value compares them, and a tie such as
// 500 against 500 goes to the attacker.
bool PvPStartAnimation::attackerMovesFirst(const CFightData& fight) {
  if (fight.force_first == 1) return true;
  if (fight.force_first == 2) return false;
  return fight.attacker_power >= fight.defender_power;
}

std::string PvPStartAnimation::figureFor(int gender) { return gender == 0 ? "girl.png" : "boy.png"; }

PvPStartAnimation::PvPStartAnimation(const CFightData& fight, std::function<void()> enterBattle)
    : enterBattle_(std::move(enterBattle)) {
  setName("PvPStartAnimation");
  if (engine::FileUtils::shared().exists(kArmatureFile)) ArmatureFiles::shared().addArmatureFile(kArmatureFile);
  vs_ = engine::ArmatureNode::create(kArmature);
  vs_->setName(kArmature);
  const auto screen = engine::Director::instance().visibleSize();
  vs_->setPosition(screen.width / 2, screen.height / 2);
  addChild(vs_);
  vs_->animation().stop();
  addSide("me", fight.attacker_info.name, fight.attacker_power, fight.attacker_info.gender, -kSideOffset);
  addSide("rival", fight.defender_info.name, fight.defender_power, fight.defender_info.gender, kSideOffset);
  clip_ = attackerMovesFirst(fight) ? kAttackerFirst : kDefenderFirst;
  vs_->animation().setMovementListener([this](engine::MovementEventType, const std::string&) {
    // Complete or a finished loop alike: the battle starts once.
    vs_->animation().stop();
    // The exchange empties enterBattle_ before the call, so a later event finds nothing to run,
    // and the local copy keeps the callback alive while it runs.
    if (auto enter = std::exchange(enterBattle_, {})) enter();
  });
  vs_->animation().play(clip_, 0);
}

void PvPStartAnimation::addSide(const std::string& suffix, const std::string& name, double power, int gender, float x) {
  const bool girl = gender == 0;
  auto figure = pictureOr(figureFor(gender), kFigureSize, girl ? engine::Color3B{220, 120, 170} : engine::Color3B{90, 140, 220});
  figure->setName("figure_" + suffix);
  if (engine::FileUtils::shared().exists(figureFor(gender))) {
    figure->setAnchorPoint({0.5f, 0.5f});
    figure->setPosition(x, kFigureY);
  } else {
    figure->setPosition(x - kFigureSize.width / 2, kFigureY - kFigureSize.height / 2);
  }
  vs_->addChild(figure);
  vs_->addChild(sideText("Text_name_" + suffix, name, 26, x, kNameY));
  // Flooring and casting to an integer keeps decimals out of the label: 1234.9 shows as 1234.
  const std::string powerText =
      global::Language().text("playerInfo", "Power") + std::to_string(static_cast<long long>(std::floor(power)));
  vs_->addChild(sideText("Text_power_" + suffix, powerText, 22, x, kPowerY));
}

std::shared_ptr<PvPStartAnimation> PvPStartAnimation::show(const CFightData& fight, std::function<void()> enterBattle) {
  return UILayer::show<PvPStartAnimation>(fight, std::move(enterBattle));
}

}  // namespace app
