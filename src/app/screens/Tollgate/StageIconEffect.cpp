/*
 * Plays an icon's entry movement and, when it completes, the idle movement paired with it in
 * kKinds. The picture's name selects the entry, and the movement listener selects the idle.
 */
#include "app/screens/Tollgate/StageIconEffect.h"

#include "app/screens/kit/ModelLoader.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"

#include <array>
#include <utility>

namespace app {

namespace {
constexpr const char* kIconEffectName = "TX_icon";
constexpr const char* kIconEffectFile = "TX/TX_icon/TX_icon.ExportJson";
constexpr const char* kSmallMonster = "icon_xiaoguai";

// Entry movement and the idle loop that follows it.
constexpr std::array<std::pair<const char*, const char*>, 3> kKinds{{
    {"icon_daboss", "TX_icon_xunhuan1"},
    {"icon_xiaoboss", "TX_icon_xunhuan3"},
    {kSmallMonster, "TX_icon_xunhuan2"},
}};

engine::ArmatureNode* effectIn(engine::Node& icon) { return ModelLoader::effectInside(icon, kIconEffectName, kIconEffectFile); }
}  // namespace

std::string StageIconEffect::idleAfter(const std::string& entry) {
  // "icon_xiaoboss" gives "TX_icon_xunhuan3". An idle name is not an entry, so it gives an empty
  // string and the listener starts nothing further.
  for (const auto& [kind, idle] : kKinds)
    if (entry == kind) return idle;
  return {};
}

std::string StageIconEffect::entryOf(const engine::Node& icon) {
  if (const auto* picture = dynamic_cast<const engine::ImageView*>(&icon))
    for (const auto& [kind, idle] : kKinds)
      if (picture->image().find(kind) != std::string::npos) return kind;
  return kSmallMonster;
}

void StageIconEffect::play(engine::Node& icon) {
  engine::ArmatureNode* effect = effectIn(icon);
  if (effect == nullptr) return;
  effect->setVisible(true);
  auto& player = effect->animation();
  // Set before the entry starts, so its completion cannot be missed.
  player.setMovementListener([&player](engine::MovementEventType type, const std::string& movement) {
    if (type != engine::MovementEventType::Complete) return;
    const std::string idle = idleAfter(movement);
    if (!idle.empty()) player.play(idle, 1);
  });
  player.play(entryOf(icon), 0);
}

void StageIconEffect::stop(engine::Node& icon) {
  // Looks for an existing effect by name and does not go through effectIn, which needs the
  // effect's file.
  if (auto* effect = icon.childAs<engine::ArmatureNode>(kIconEffectName)) effect->animation().stop();
}

}  // namespace app
