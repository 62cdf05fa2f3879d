/*
 * Builds the demo scene from a layout file, then looks up nodes by name to add a movement, an
 * armature and a blurred copy. The layout is applied before these additions, so they work on
 * arranged nodes. A name the layout lacks skips just its own addition.
 */
#include "engine/demo/DemoScene.h"

#include "engine/action/Actions.h"
#include "engine/anim/AnimationCache.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRule.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/RenderTexture.h"

namespace demo {
namespace {

void moveBackAndForth(engine::Node& node) {
  // The two offsets cancel out, so each two-second round ends where it began and repeating adds no
  // drift.
  node.runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(1.0f, {180, 0}), engine::MoveBy::create(1.0f, {-180, 0}))));
}

void addSpinner(engine::Node& holder) {
  engine::AnimationCache::shared().addFile("res/demo/spinner.json");
  auto spinner = engine::ArmatureNode::create("demo_spinner");
  spinner->animation().play("spin");
  holder.addChild(spinner);
}

// The panel row at a quarter of its size, blurred.
void addBlurredCopy(engine::Node& parent, engine::Node& panels) {
  // The captured area of 1024 by 256 shrinks by four both ways, which keeps its proportions.
  auto blurred = engine::RenderTexture::create(256, 64);
  blurred->capture(panels, engine::Rect{0, 280, 1024, 256});
  blurred->blur(3);
  blurred->setPosition(200, 170);
  parent.addChild(blurred);
}

}  // namespace

engine::ScenePtr makeDemoScene() {
  engine::LayoutLoader loader(
      [](const std::string& name) { return engine::FileUtils::shared().readFile("res/layouts/" + name + ".json"); });
  engine::LoadedLayout layout = loader.load("demo/EngineDemo");
  if (!layout.ok()) {
    engine::logError("demo layout: " + layout.error);
    return nullptr;
  }
  auto scene = engine::Scene::create();
  scene->addChild(layout.root);
  engine::applyLayout(*layout.root);

  if (engine::Node* mover = layout.node("Panel_mover")) moveBackAndForth(*mover);
  if (engine::Node* holder = layout.node("Node_spinner")) addSpinner(*holder);
  // The copy goes under the root rather than under the panels, so it does not become a child of
  // what it captures.
  if (engine::Node* panels = layout.node("Node_panels")) addBlurredCopy(*layout.root, *panels);
  return scene;
}

}  // namespace demo
