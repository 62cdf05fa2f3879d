/*
 * Assembles the super skill splash as one node and returns it to the caller, who puts it on the
 * stage. The end of the dark animation, or a short timer when there is no hero id, removes the
 * node and then runs `then`.
 */
#include "app/screens/Battle/SuperSkillEffect.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/kit/ModelLoader.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {

ModelLoader models() {
  return ModelLoader(global::IconPath(), {[](const std::string& path) { return engine::FileUtils::shared().exists(path); },
                                          [](const std::string& text) { engine::logWarning(text); }});
}

}  // namespace

std::shared_ptr<engine::Node> SuperSkillEffect::create(int heroId, int /*camp*/, std::function<void()> then) {
  auto layer = std::make_shared<engine::Node>();
  layer->setName("SuperSkillEffect");
  if (heroId <= 0) {
    // The callback holds a plain pointer, because the node owns its own timer and a shared pointer
    // here would keep it alive through itself.
    layer->scheduleOnce(
        [layer = layer.get(), then = std::move(then)](float) {
          // Removal may drop the last owner, so this reference keeps the node, and with it the
          // running callback, alive until `then` has returned.
          auto keep = layer->sharedPtr();
          layer->removeFromParent();
          if (then) then();
        },
        kNoModelSeconds);
    return layer;
  }
  const auto screen = engine::Director::instance().visibleSize();
  const engine::Vec2 centre{screen.width / 2, screen.height / 2};
  // The order of adding sets the layering: dark first, the model over it, the sky last.
  auto dark = battleEffect(kArmature);
  dark->setName(std::string(kArmature) + "_hei");
  dark->setPosition(centre);
  markStandInEffect(*dark, screen, {10, 10, 20});
  layer->addChild(dark);
  auto model = models().loadHeroModle(heroId);
  model->setName("model");
  model->setPosition(centre.x, centre.y - kModelDrop);
  model->setScale(kModelScale);
  layer->addChild(model);
  auto sky = battleEffect(kArmature);
  sky->setName(std::string(kArmature) + "_tiankong");
  sky->setPosition(centre);
  layer->addChild(sky);
  sky->animation().play("tiankong_1");
  dark->animation().setMovementListener(
      [layer = layer.get(), then = std::move(then)](engine::MovementEventType type, const std::string&) mutable {
        if (type != engine::MovementEventType::Complete && type != engine::MovementEventType::LoopComplete) return;
        // Moved out and cleared, so a further loop event cannot run `then` twice.
        auto done = std::move(then);
        then = {};
        auto keep = layer->sharedPtr();
        layer->removeFromParent();
        if (done) done();
      });
  // Started after its listener is set. The sky animation has no listener, so its length does not
  // affect when the splash ends.
  dark->animation().play("hei");
  return layer;
}

}  // namespace app
