/*
 * Creates hero, pet, card and effect animations from resource files, checking first that the file
 * exists and reporting when it does not. Two shared helpers carry most loaders: armature returns
 * null for a missing file and leaves the fallback to its caller, while skeleton loads a default
 * model instead. forClient supplies the file check and the report as functions. The remaining
 * methods start movements and cope with an armature that lacks the one asked for.
 */
#include "app/screens/kit/ModelLoader.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/RemoteLog.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>

#include <memory>

namespace app {

ModelLoader ModelLoader::forClient() {
  // Static, so that the reference taken from it stays valid after this function returns.
  static const IconPath fallbackIcons;
  const IconPath& icons = QelInit::isRunning() ? global::IconPath() : fallbackIcons;
  return ModelLoader(icons, {[](const std::string& path) { return engine::FileUtils::shared().exists(path); },
                             [](const std::string& text) {
                               // Asked at each report instead of once, because the client's log
                               // can only be reached while the client is running.
                               if (QelInit::isRunning()) global::RemoteLog().send_log(text, RemoteLog::MissingResource);
                             }});
}

void ModelLoader::reportMissing(const std::string& text) const {
  if (hooks_.reportMissing) hooks_.reportMissing(text);
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::armature(const std::string& file, const std::string& name,
                                                            const std::string& missingText) const {
  if (!checkFile(file)) {
    reportMissing(missingText);
    return nullptr;
  }
  // The armature is created by name alone, so the file that defines it has to be registered first.
  ArmatureFiles::shared().addArmatureFile(file);
  return engine::ArmatureNode::create(name);
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::loadHeroModle(int modelId) const {
  const std::string missing = "模型：" + std::to_string(modelId) + "没有";
  if (auto model = armature(IconPath::heroModelFile(modelId), IconPath::heroModelName(modelId), missing)) return model;
  // Ends the recursion. A missing model 9999 is reported and retried as the default; if that is
  // missing too, a second report follows and the lookup stops here.
  if (modelId == kDefaultModel) {
    // The default model itself is missing: an engine stand-in ends the lookup.
    return engine::ArmatureNode::create(IconPath::heroModelName(kDefaultModel));
  }
  return loadHeroModle(kDefaultModel);
}

std::shared_ptr<engine::SkeletonNode> ModelLoader::skeleton(int modelId, const std::string& json,
                                                           const std::string& atlas, const std::string& fallbackJson,
                                                           const std::string& fallbackAtlas, float scale) const {
  // Only the requested json is checked; the atlas and the fallback files go to the engine
  // unchecked.
  if (checkFile(json)) return engine::SkeletonNode::create(json, atlas, scale);
  reportMissing("模型：" + std::to_string(modelId) + "没有");
  return engine::SkeletonNode::create(fallbackJson, fallbackAtlas, scale);
}

std::shared_ptr<engine::SkeletonNode> ModelLoader::loadPetModleSp(int modelId, float scale) const {
  return skeleton(modelId, icons_.petSkeletonFile(modelId, "json"), icons_.petSkeletonFile(modelId, "atlas"),
                  icons_.petSkeletonFile(kDefaultPetModel, "json"), icons_.petSkeletonFile(kDefaultPetModel, "atlas"), scale);
}

namespace {

std::string heroSkeletonFile(int modelId, const char* extension) {
  const std::string id = std::to_string(modelId);
  // Folder and file share one name: id 12 with "json" gives battle/heroes/HERO_12/HERO_12.json.
  return "battle/heroes/HERO_" + id + "/HERO_" + id + "." + extension;
}

}  // namespace

std::shared_ptr<engine::SkeletonNode> ModelLoader::loadHeroModleSp(int modelId) const {
  return skeleton(modelId, heroSkeletonFile(modelId, "json"), heroSkeletonFile(modelId, "atlas"),
                  heroSkeletonFile(kDefaultSkeletonModel, "json"), heroSkeletonFile(kDefaultSkeletonModel, "atlas"));
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::loadHeroSkills(const std::string& effect) const {
  return armature(IconPath::skillEffectFile(effect), effect, "特效：" + effect + ".ExportJson没有");
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::loadBuff(const std::string& effect) const {
  return armature(IconPath::skillEffectFile(effect), effect, "BUFF：" + effect + ".ExportJson没有");
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::loadCard(const std::string& folder, const std::string& effect) const {
  const std::string file = IconPath::cardEffectFile(folder, effect);
  return armature(file, effect, "卡牌特效：" + file + "没有");
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::loadUITX(const std::string& name, const std::string& path) const {
  return armature(path, name, "UI特效：" + path + "没有");
}

std::shared_ptr<engine::ArmatureNode> ModelLoader::loadUIEffect(const std::string& name) const {
  // A missing file has already been reported by loadUITX; unlike the other effect loaders, this
  // one then still creates an armature from the name.
  if (auto effect = loadUITX(name, uiEffectFile(name))) return effect;
  return engine::ArmatureNode::create(name);
}

void ModelLoader::checkAction(engine::ArmatureNode& node, const std::string& movement, const std::string& model) const {
  if (node.animation().hasMovement(movement)) {
    node.animation().play(movement);
    return;
  }
  // A missing movement is reported and the armature's first one plays instead, so the model does
  // not stand still.
  reportMissing("动画:" + model + "没有动作:" + movement);
  node.animation().playWithIndex(0);
}

bool ModelLoader::checkActionSp(engine::SkeletonNode& skeleton, const std::string& animation) {
  // Every animation loops on track 0 except "dead", which plays once.
  return skeleton.setAnimation(0, animation, animation != "dead");
}

engine::ArmatureNode* ModelLoader::effectInside(engine::Node& holder, const std::string& armature, const std::string& path) {
  // The armature's name doubles as the child's node name, so a second call finds the effect made
  // earlier instead of stacking another on top.
  if (auto* made = dynamic_cast<engine::ArmatureNode*>(holder.childByName(armature))) return made;
  auto effect = forClient().loadUITX(armature, path);
  if (!effect) return nullptr;
  effect->setName(armature);
  effect->setPosition({holder.contentSize().width / 2, holder.contentSize().height / 2});
  holder.addChild(effect);
  // The holder owns the effect as its child, so the raw pointer is good only as long as the effect
  // stays in the tree.
  return effect.get();
}

void ModelLoader::playOnce(engine::ArmatureNode* effect, const std::string& movement, engine::Node& clock,
                           float fallbackSeconds, std::function<void()> done) {
  // Without the effect or its movement, `done` still runs after the fallback time, so whatever
  // waits for it is not held up. The delay runs on `clock`, as there may be no effect node to
  // carry it.
  if (effect == nullptr || !effect->animation().hasMovement(movement)) {
    clock.runAction(engine::Sequence::create(engine::DelayTime::create(fallbackSeconds), engine::CallFunc::create(std::move(done))));
    return;
  }
  // Runs `done` once, also should the movement be played again later.
  auto pending = std::make_shared<std::function<void()>>(std::move(done));
  // The listener may be copied, so `done` sits behind a shared pointer and all copies see when it
  // has been used up. Events of other movements are ignored by name.
  effect->animation().setMovementListener([movement, pending](engine::MovementEventType type, const std::string& name) {
    if (type != engine::MovementEventType::Complete || name != movement || !*pending) return;
    // Moved out and cleared before the call: if `done` triggers this listener again it finds
    // nothing pending, and if it replaces the listener the function being run is still held here.
    auto run = std::move(*pending);
    *pending = nullptr;
    run();
  });
  // Started only after the listener is in place, so that its completion cannot be missed.
  effect->animation().play(movement, 0);
}

}  // namespace app
