/*
 * Cycles one pet through standing, dying and being replaced. PlayDead leads to onDeadEnded,
 * through the animation's end or directly, and the actions queued there finish in reCreate. In
 * between model_ is null, so requests to play an animation do nothing.
 */
#include "app/screens/Home/PetNode.h"

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/ModelLoader.h"

#include "engine/action/Actions.h"

namespace app {

namespace {
constexpr std::string_view kAppearEffect = "TX_JL_chuchang";
constexpr std::string_view kAppearFile = "battle/skilleffs/TX_JL_chuchang/TX_JL_chuchang.ExportJson";
}  // namespace

PetNode::PetNode(int petId, ModelOf modelOf, std::function<void()> resumed, std::function<int()> replacement)
    : petId_(petId), modelOf_(std::move(modelOf)), resumed_(std::move(resumed)), replacement_(std::move(replacement)) {
  buildModel();
  PlayStand();
}

void PetNode::buildModel() {
  model_ = modelOf_ ? modelOf_(petId_) : nullptr;
  if (!model_) return;
  addChild(model_);
  // The dying_ test ignores a "dead" animation that PlayDead did not start.
  model_->setCompleteListener([this](const std::string& animation) {
    if (animation == "dead" && dying_) onDeadEnded();
  });
}

void PetNode::play(const std::string& animation, bool loop) {
  if (model_) model_->setAnimation(0, animation, loop);
}

void PetNode::PlayDead() {
  dying_ = true;
  // A model without a death animation goes straight to the fade.
  if (!model_ || !model_->setAnimation(0, "dead", false)) onDeadEnded();
}

// The old model loses its listener and fades on its own, while the timing runs on this node, since
// the model removes itself.
void PetNode::onDeadEnded() {
  auto leaving = model_;
  model_.reset();
  if (leaving) {
    leaving->setCompleteListener(nullptr);
    leaving->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(kFadeSeconds), engine::CallFunc::create([this] {
    if (auto effect = ModelLoader::forClient().loadUITX(std::string(kAppearEffect), std::string(kAppearFile))) {
      addChild(effect, 1);
      engine::ArmatureNode* raw = effect.get();
      // The raw pointer keeps the effect from owning itself through its own listener.
      effect->animation().setMovementListener([raw](engine::MovementEventType, const std::string&) { raw->removeFromParent(); });
      effect->animation().playWithIndex(0);
    }
  }), engine::DelayTime::create(static_cast<float>(Define::appearTime)), engine::CallFunc::create([this] { reCreate(); })));
}

void PetNode::reCreate() {
  nClick_ = 0;
  dying_ = false;
  // The new id must be set before buildModel reads it.
  if (replacement_) petId_ = replacement_();
  buildModel();
  PlayStand();
  if (resumed_) resumed_();
}

// Edges count: x from -50 to 50 and y from 0 to 160, so (50, 160) hits and (51, 0) misses.
bool PetNode::hits(engine::Vec2 world) const {
  const engine::Vec2 local = convertToNodeSpace(world);
  return local.x >= -kTapWidth / 2 && local.x <= kTapWidth / 2 && local.y >= 0 && local.y <= kTapHeight;
}

}  // namespace app
