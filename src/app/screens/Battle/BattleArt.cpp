/*
 * Builds the pictures, bars, button faces and effects of a battle and puts simple shapes where art
 * is not installed. pictureOr is the base: it returns a sprite or a coloured box, and the button
 * and effect helpers get their boxes from it. Bars come in two forms, a loading bar or a dark back
 * with a fill child, and the percent functions tell them apart, so callers need not know which one
 * they hold.
 */
#include "app/screens/Battle/BattleArt.h"

#include "engine/ui/LoadingBar.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/IconPath.h"
#include "app/records/DataCenter/Define.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/MissingPicture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {
// This name ties makeBar to the percent functions, which find the fill by it.
constexpr const char* kFill = "fill";
constexpr std::uint8_t kStandInOpacity = 115;
}

std::shared_ptr<engine::Node> pictureOr(const std::string& image, engine::Size size, engine::Color3B standIn,
                                        const std::string& label) {
  if (engine::FileUtils::shared().exists(image)) {
    auto sprite = engine::Sprite::create(image);
    sprite->setContentSize(size);
    return sprite;
  }
  // A named picture that is not installed is told once; the stand-in keeps the screen going.
  if (!image.empty()) engine::logOnce(engine::LogLevel::Warning, image, "picture missing, a stand-in is drawn: " + image);
  auto box = std::make_shared<engine::ColorLayer>(engine::Color4B{standIn.r, standIn.g, standIn.b, 255}, size);
  // A box asked for as a box (no picture named) stands in for nothing.
  if (!image.empty()) box->userData() = engine::MissingPicture{image};
  if (!label.empty()) {
    auto text = engine::Text::create(label, std::string(Define::DEFAULT_FONT), 16);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(size.width / 2, size.height / 2);
    box->addChild(text);
  }
  return box;
}

std::shared_ptr<engine::Node> makeBar(const std::string& name, engine::Size size, engine::Color3B fill) {
  auto back = std::make_shared<engine::ColorLayer>(engine::Color4B{30, 30, 30, 220}, size);
  back->setName(name);
  // The fill starts at full size and scale, so a new plain bar reads 100 percent until it is set.
  auto bar = std::make_shared<engine::ColorLayer>(engine::Color4B{fill.r, fill.g, fill.b, 255}, size);
  bar->setName(kFill);
  back->addChild(bar);
  return back;
}

std::shared_ptr<engine::Node> imageBar(const std::string& name, const std::string& image, engine::Size size,
                                       engine::Color3B fill) {
  if (!engine::FileUtils::shared().exists(image)) return makeBar(name, size, fill);
  auto bar = engine::LoadingBar::create(image);
  bar->setName(name);
  bar->setAnchorPoint({0, 0});
  bar->setContentSize(size);
  return bar;
}

// A plain bar keeps its percent as the fill's horizontal scale: 45 becomes 0.45, and 130 is
// clamped to 1. A node that is neither form of bar is left as it is.
void setBarPercent(engine::Node& bar, float percent) {
  if (auto* loading = dynamic_cast<engine::LoadingBar*>(&bar)) loading->setPercent(percent);
  else if (auto* fill = bar.childByName(kFill)) fill->setScaleX(std::clamp(percent, 0.f, 100.f) / 100);
}

// A plain bar is read back from its fill's scale, so one set to 130 returns 100. A node without a
// fill returns 0.
float barPercent(const engine::Node& bar) {
  if (const auto* loading = dynamic_cast<const engine::LoadingBar*>(&bar)) return loading->percent();
  const auto* fill = bar.childByName(kFill);
  return fill ? fill->scaleX() * 100 : 0;
}

void plainButtonWithoutArt(engine::Node& node, engine::Color3B standIn) {
  auto* button = dynamic_cast<engine::Button*>(&node);
  if (button == nullptr || engine::FileUtils::shared().exists(button->normalImage())) return;
  // Taken before the image name is cleared below, because the marker on the box has to name the
  // picture that was lost.
  const std::string missing = button->normalImage().empty() ? "the face of button " + button->name() : button->normalImage();
  button->setNormalImage("");
  // With an empty name pictureOr neither warns nor marks the box, so the marker is set by hand on
  // the next line.
  auto face = pictureOr("", button->contentSize(), standIn);
  face->userData() = engine::MissingPicture{missing};
  button->addChild(face, -1);
}

std::shared_ptr<engine::ArmatureNode> battleEffect(const std::string& name) {
  // The armature file has to be registered before the effect is created by name, or the installed
  // art would not be found.
  const std::string file = IconPath::skillEffectFile(name);
  if (engine::FileUtils::shared().exists(file)) ArmatureFiles::shared().addArmatureFile(file);
  auto effect = engine::ArmatureNode::create(name);
  effect->setName(name);
  return effect;
}

void markStandInEffect(engine::ArmatureNode& effect, engine::Size size, engine::Color3B colour) {
  if (!effect.isStandIn()) return;
  // The path gives the box its missing-picture marker and a single warning. If a picture does
  // exist at that path, it is drawn instead of the box.
  auto box = pictureOr("battle/skilleffs/" + effect.armatureName() + ".png", size, colour);
  box->setAnchorPoint({0.5f, 0.5f});
  box->setOpacity(kStandInOpacity);
  effect.addChild(box);
}

void playOnceAndRemove(engine::ArmatureNode& effect, const std::string& movement) {
  // The listener is set before play so that it is in place for the whole movement. It belongs to
  // the effect's own animation, which is why a plain reference to the effect is enough.
  effect.animation().setMovementListener([&effect](engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::Complete) effect.removeFromParent();
  });
  effect.animation().play(movement, 0);
}

}  // namespace app
