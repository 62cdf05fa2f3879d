#pragma once

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/SkeletonNode.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class IconPath;

// Builds the animated models and effects of pets, skills and buffs. A missing file is reported
// (the missing-resource log) and pet models fall back to a default model, so a screen always
// shows something; effects give nothing and their callers skip them.
class ModelLoader {
 public:
  struct Hooks {
    std::function<bool(const std::string& path)> exists;
    std::function<void(const std::string& text)> reportMissing;
  };
  static constexpr int kDefaultModel = 6000;
  static constexpr int kDefaultPetModel = 6085;

  ModelLoader(const IconPath& icons, Hooks hooks) : icons_(icons), hooks_(std::move(hooks)) {}
  // The running client's loader: its icon paths (built-in ones before the client runs) and the
  // file search list.
  static ModelLoader forClient();

  bool checkFile(const std::string& path) const { return hooks_.exists && hooks_.exists(path); }

  std::shared_ptr<engine::ArmatureNode> loadHeroModle(int modelId) const;
  std::shared_ptr<engine::ArmatureNode> heroInfoSamll(int modelId) const { return loadHeroModle(modelId); }
  // A pet skeleton built from the id's own skeleton files. A missing one is reported and the
  // default pet skeleton stands in (itself a stand-in when missing), so the result always answers
  // the skeleton operations its callers drive. `scale` is the skeleton's build scale.
  std::shared_ptr<engine::SkeletonNode> loadPetModleSp(int modelId, float scale = 1.0f) const;
  // A fighter skeleton from battle/heroes/HERO_<id>/; a missing one falls back as above.
  std::shared_ptr<engine::SkeletonNode> loadHeroModleSp(int modelId) const;
  static constexpr int kDefaultSkeletonModel = 60001;
  std::shared_ptr<engine::ArmatureNode> loadHeroSkills(const std::string& effect) const;
  std::shared_ptr<engine::ArmatureNode> loadBuff(const std::string& effect) const;
  std::shared_ptr<engine::ArmatureNode> loadCard(const std::string& folder, const std::string& effect) const;
  std::shared_ptr<engine::ArmatureNode> loadUITX(const std::string& armature, const std::string& path) const;
  // A screen effect from its own file, TX/<name>/<name>.ExportJson. Without the file it is
  // reported and the engine's stand-in plays instead, so what waits on its movement goes on.
  std::shared_ptr<engine::ArmatureNode> loadUIEffect(const std::string& name) const;
  static std::string uiEffectFile(const std::string& name) { return "TX/" + name + "/" + name + ".ExportJson"; }

  // Plays the movement when the armature has it; otherwise reports and plays the first one.
  void checkAction(engine::ArmatureNode& armature, const std::string& movement, const std::string& model) const;
  // Plays `animation` on track 0, looping unless it is "dead"; false when the model lacks it.
  static bool checkActionSp(engine::SkeletonNode& skeleton, const std::string& animation);
  // The missing-resource report (the client sends it to the log server as type 3).
  void reportMissing(const std::string& text) const;
  // Plays `movement` of `effect` once and runs `done` once when it completes. Without the effect
  // (its file is missing) or that movement, `done` runs after `fallbackSeconds` on `clock`'s
  // timeline, so what follows the effect happens all the same.
  // The effect named `armature` inside `holder`, loaded from `path` and centred in it on first
  // use; null when its file is missing.
  static engine::ArmatureNode* effectInside(engine::Node& holder, const std::string& armature, const std::string& path);
  static void playOnce(engine::ArmatureNode* effect, const std::string& movement, engine::Node& clock,
                       float fallbackSeconds, std::function<void()> done);

 private:
  std::shared_ptr<engine::ArmatureNode> armature(const std::string& file, const std::string& name,
                                                 const std::string& missingText) const;
  std::shared_ptr<engine::SkeletonNode> skeleton(int modelId, const std::string& json, const std::string& atlas,
                                                 const std::string& fallbackJson, const std::string& fallbackAtlas,
                                                 float scale = 1.0f) const;

  const IconPath& icons_;
  Hooks hooks_;
};

}  // namespace app
