/*
 * Keeps one contribution tip on the running scene, found again through a shared weak pointer.
 */
#include "app/screens/Guilde/GuildContributionTip.h"

#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include <memory>
#include <string>

namespace app {

namespace {
// Weak, so the scene alone keeps the tip alive; if the scene drops it, lock() gives null and
// show() can make a new one.
std::weak_ptr<engine::Node>& current() {
  static std::weak_ptr<engine::Node> tip;
  return tip;
}
}  // namespace

void GuildContributionTip::show(std::int64_t energy, std::int64_t arena, std::int64_t pve, engine::Node& target) {
  if (current().lock()) return;
  UiMap tip = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_attributionTip");
  if (!tip.root()) return;
  guild_kit::setLabel(tip, "Text_powerConsume_N", std::to_string(energy));
  guild_kit::setLabel(tip, "Text_arena_N", std::to_string(arena));
  guild_kit::setLabel(tip, "Text_PVE_N", std::to_string(pve));
  tip.root()->setPosition(target.convertToWorldSpace({-125, 80}));
  // Remembered only once it is really on the scene, so a failed add does not block the next
  // show().
  if (addToRunningScene(tip.root(), 100)) current() = tip.root();
}

void GuildContributionTip::close() {
  if (auto tip = current().lock()) tip->removeFromParent();
  current().reset();
}

engine::Node* GuildContributionTip::shown() { return current().lock().get(); }

}  // namespace app
