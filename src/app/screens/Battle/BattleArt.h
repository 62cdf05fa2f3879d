#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {
class ArmatureNode;
}

namespace app {

// The picture of a battle element, or, when the art is not installed, a plain box of the
// element's colour (with `label` in it when given), so that the field stays readable.
std::shared_ptr<engine::Node> pictureOr(const std::string& image, engine::Size size, engine::Color3B standIn,
                                        const std::string& label = {});
// A button whose picture is not installed becomes a plain box of `standIn` under its title,
// so the title stays readable.
void plainButtonWithoutArt(engine::Node& button, engine::Color3B standIn = {60, 90, 160});
// A bar of `size`: a dark back and a coloured fill whose width follows `setBarPercent`.
std::shared_ptr<engine::Node> makeBar(const std::string& name, engine::Size size, engine::Color3B fill);
// The same from `image` when it is installed (a loading bar of that picture).
std::shared_ptr<engine::Node> imageBar(const std::string& name, const std::string& image, engine::Size size,
                                       engine::Color3B fill);
void setBarPercent(engine::Node& bar, float percent);
float barPercent(const engine::Node& bar);
// A battle effect armature from battle/skilleffs/<name>/ when installed, else the engine's
// stand-in (which plays any movement for its default time), so continuations always run.
std::shared_ptr<engine::ArmatureNode> battleEffect(const std::string& name);
// A stand-in effect draws nothing: a faint box of `size` shows where and how long it plays.
void markStandInEffect(engine::ArmatureNode& effect, engine::Size size, engine::Color3B colour);
// Plays `movement` once and removes the effect when it completes.
void playOnceAndRemove(engine::ArmatureNode& effect, const std::string& movement);

}  // namespace app
