/*
 * Builds the versus splash from a fight record and passes control on to the battle exactly once.
 * The constructor finds or creates the armature, has addSide fill in both players on it, then
 * picks the opening clip and plays it. The clip's movement listener and a timer of kLongestClip
 * seconds both lead to start(), and whichever comes second finds enterBattle_ already empty. vs_
 * has to be set before addSide runs, because the bones are looked up on it and the fallback
 * figures and texts become its children.
 */
#include "app/screens/Battle/PvPStartAnimation.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/kit/KitRoutes.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace app {

namespace {

constexpr engine::Size kFigureSize{180, 240};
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

// A force_first other than 1 or 2 leaves the choice to the powers, and a tie goes to the attacker:
// 5000 against 5000 returns true.
bool PvPStartAnimation::attackerMovesFirst(const CFightData& fight) {
  if (fight.force_first == 1) return true;
  if (fight.force_first == 2) return false;
  return fight.attacker_power >= fight.defender_power;
}

std::string PvPStartAnimation::figureFor(int gender) { return gender == 0 ? "girl.png" : "boy.png"; }

std::string PvPStartAnimation::layoutFor(bool ios) { return std::string(ios ? "JJCEX" : "JJC") + "/PK"; }

PvPStartAnimation::PvPStartAnimation(const CFightData& fight, std::function<void()> enterBattle)
    : enterBattle_(std::move(enterBattle)) {
  setName("PvPStartAnimation");
  // Registered before the layout is built and before the fallback create(), since both refer to
  // the armature by its name.
  if (engine::FileUtils::shared().exists(kArmatureFile)) ArmatureFiles::shared().addArmatureFile(kArmatureFile);
  UiMap& ui = buildLayout(layoutFor(kitIsIos()));
  // The layout's own armature is shared rather than duplicated, and it keeps the place the layout
  // gave it. Only the fallback node is centred and added here.
  if (auto* laidOut = dynamic_cast<engine::ArmatureNode*>(ui.find(kArmature))) {
    vs_ = std::static_pointer_cast<engine::ArmatureNode>(laidOut->shared_from_this());
  } else {
    vs_ = engine::ArmatureNode::create(kArmature);
    vs_->setName(kArmature);
    const auto screen = engine::Director::instance().visibleSize();
    vs_->setPosition(screen.width / 2, screen.height / 2);
    addChild(vs_);
  }
  vs_->animation().stop();
  const std::string powerLabel = global::Language().text("playerInfo", "Power");
  // Floored and cast to a whole number, so a power of 1234.9 reads 1234 after the label instead of
  // showing the decimals std::to_string gives a double.
  auto power = [&powerLabel](double value) { return powerLabel + std::to_string(static_cast<long long>(std::floor(value))); };
  addSide({"me", "Layer3", fight.attacker_info.name, power(fight.attacker_power), fight.attacker_info.gender, -kSideOffset});
  addSide({"rival", "Layer2", fight.defender_info.name, power(fight.defender_power), fight.defender_info.gender, kSideOffset});
  clip_ = attackerMovesFirst(fight) ? kAttackerFirst : kDefenderFirst;
  // Set before play(), so the listener is already in place when the clip starts.
  vs_->animation().setMovementListener([this](engine::MovementEventType, const std::string&) {
    // Complete or a finished loop alike: the battle starts once.
    vs_->animation().stop();
    start();
  });
  vs_->animation().play(clip_, 0);
  // A clip that never reports its end (a broken asset) must not leave the player stuck.
  scheduleOnce([this](float) { start(); }, kLongestClip);
}

void PvPStartAnimation::start() {
  // The member is emptied before the call, so a later trigger, or one raised from inside the
  // callback, does nothing. The local also keeps the callable alive while it runs, even if
  // entering the battle destroys this layer.
  if (auto enter = std::exchange(enterBattle_, {})) enter();
}

void PvPStartAnimation::addSide(const Side& side) {
  // The figure: the bone's two displays (0 the girl, 1 the boy); a stand-in where the armature
  // has no such bone.
  if (engine::Bone* bone = vs_->bone(side.bone)) {
    // Both pictures are put at fixed indexes before one is chosen, and the choice follows
    // figureFor: 0 is the girl, any other gender index 1.
    bone->addDisplay(0, figureFor(0));
    bone->addDisplay(1, figureFor(1));
    bone->changeDisplay(side.gender == 0 ? 0 : 1);
  } else {
    const bool girl = side.gender == 0;
    auto figure = pictureOr(figureFor(side.gender), kFigureSize, girl ? engine::Color3B{220, 120, 170} : engine::Color3B{90, 140, 220});
    figure->setName("figure_" + side.suffix);
    if (engine::FileUtils::shared().exists(figureFor(side.gender))) {
      figure->setAnchorPoint({0.5f, 0.5f});
      figure->setPosition(side.x, kFigureY);
    } else {
      figure->setPosition(side.x - kFigureSize.width / 2, kFigureY - kFigureSize.height / 2);
    }
    vs_->addChild(figure);
  }
  // The texts: the layout's where it has them.
  auto text = [&](const std::string& name, const std::string& value, float size, float y) {
    // A text found in the layout keeps its own place and size; size, y and side.x count only for
    // the label created below.
    if (auto* laidOut = dynamic_cast<engine::Text*>(uimap_.find(name))) return laidOut->setString(value);
    vs_->addChild(sideText(name, value, size, side.x, y));
  };
  text("Text_name_" + side.suffix, side.name, 26, kNameY);
  text("Text_power_" + side.suffix, side.power, 22, kPowerY);
}

std::shared_ptr<PvPStartAnimation> PvPStartAnimation::show(const CFightData& fight, std::function<void()> enterBattle) {
  return UILayer::show<PvPStartAnimation>(fight, std::move(enterBattle));
}

}  // namespace app
