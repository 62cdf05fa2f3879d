/*
 * Draws the home background for the season and hour, and animates the lights at night. The season
 * is settled from the month in the constructor; updateBG takes the hour and rebuilds the scene
 * only when the resulting type changes. A night scene also starts a per-frame tick that switches
 * each window light on its own random countdown.
 */
#include "app/screens/Home/HomeBGLayer.h"

#include "app/screens/kit/UiBuilder.h"

#include "engine/anim/ArmatureNode.h"

#include <cstdio>

namespace app {

namespace {

constexpr int kDayStart = 6;
constexpr int kNightStart = 18;

// Both night types share the default layout; initBGByType tells them apart by the snow sprite.
const char* layoutOf(HomeBGLayer::Type type) {
  switch (type) {
    case HomeBGLayer::kSunnyDay: return "GeneralUIall/GeneralUIView_bg_day_sun";
    case HomeBGLayer::kSnowyDay: return "GeneralUIall/GeneralUIView_bg_day_snow";
    default: return "GeneralUIall/GeneralUIView_bg_night";
  }
}

std::string numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

}  // namespace

HomeBGLayer::Type HomeBGLayer::typeAt(bool snow, int hour) {
  // Day runs from 6 up to but not including 18: hours 6 and 17 are day, 5 and 18 are night.
  const bool night = hour < kDayStart || hour >= kNightStart;
  if (night) return snow ? kSnowyNight : kNight;
  return snow ? kSnowyDay : kSunnyDay;
}

HomeBGLayer::HomeBGLayer(int serverMonth, std::uint32_t seed) : snow_(snowSeason(serverMonth)), random_(seed) {
  setName("HomeBGLayer");
}

void HomeBGLayer::updateBG(int serverHour) {
  const Type type = typeAt(snow_, serverHour);
  if (type != type_) initBGByType(type);
}

void HomeBGLayer::initBGByType(Type type) {
  // The timer and light lists go before the old scene, because lights_ holds plain pointers to
  // nodes inside it and a later tick would reach removed nodes.
  if (lightTimer_) unschedule(lightTimer_);
  lightTimer_ = {};
  lights_.clear();
  countdowns_.clear();
  if (map_.root()) map_.root()->removeFromParent();
  type_ = type;
  map_ = UiBuilder::shared().createSceneNode(layoutOf(type));
  if (!map_.root()) return;
  addChild(map_.root());
  if (type == kNight || type == kSnowyNight) {
    if (auto* snow = map_.find("Sprite_snow")) snow->setVisible(type == kSnowyNight);
    startNightLights();
  }
}

void HomeBGLayer::startNightLights() {
  for (int i = 1; i <= kWindowLights; ++i) {
    engine::Node* light = map_.find(numbered("Sprite_light_%03d", i));
    // Missing lights are skipped, and both lists grow together, so index i means the same light in
    // each.
    if (!light) continue;
    light->setVisible(randomInt(0, 1) == 1);
    lights_.push_back(light);
    countdowns_.push_back(static_cast<float>(randomInt(kShortestLight, kLongestLight)));
  }
  for (int i = 1; i <= kCarLights; ++i) {
    auto* car = dynamic_cast<engine::ArmatureNode*>(map_.find(numbered("ArmatureNode_carLight_%02d", i)));
    if (!car) continue;
    car->animation().stop();
    // Each car starts at once or after one second, by chance, so the cars do not all move in step.
    car->scheduleOnce([car](float) { car->animation().play("cd"); }, static_cast<float>(randomInt(0, 1)));
  }
  lightTimer_ = scheduleUpdate([this](float dt) { tickLights(dt); });
}

void HomeBGLayer::tickLights(float dt) {
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    countdowns_[i] -= dt;
    // The light flips once its countdown drops below zero: 0.01 left and a frame of 0.016 give
    // -0.006, so it switches and draws a new duration.
    if (countdowns_[i] >= 0) continue;
    lights_[i]->setVisible(!lights_[i]->isVisible());
    countdowns_[i] = static_cast<float>(randomInt(kShortestLight, kLongestLight));
  }
}

}  // namespace app
