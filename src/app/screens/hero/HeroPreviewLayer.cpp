/*
 * Fills the preview of one servant from its st_hero row and lets the chips held decide whether the
 * summon button or the chip-source button shows. The constructor builds the layout, wires the
 * buttons once and then calls updateHero, which may run again later because it overwrites the
 * widgets and rebuilds the model. The button handlers read hero_id when tapped, so they act on the
 * servant shown last. onEnter ties the StoreClose event to the same refresh.
 */
#include "app/screens/hero/HeroPreviewLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/hero/ServantRedPoints.h"
#include "app/roads/ServantServices.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MaskedPicture.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

namespace app {

namespace {

using ServantUi::configRow;
using ServantUi::setImage;
using ServantUi::setLabel;
using ServantUi::setShown;
using ServantUi::withNumber;

}  // namespace

// Empties the container first, so a refresh replaces the old model instead of stacking a second
// one on it. When no model loads, the container stays empty and gets no tap area either.
void HeroPreviewLayer::addHeroModle(engine::Node& container, std::int64_t heroId) {
  container.removeAllChildren();
  const Row hero = configRow("st_hero", heroId);
  auto model = ModelLoader::forClient().heroInfoSamll(hero.whole("icon_id"));
  if (!model) return;
  container.addChild(model);
  model->animation().play("stand");
  // The listener is stored in the model's own animation, so a shared pointer in it would form a
  // cycle and keep the model alive for good.
  std::weak_ptr<engine::ArmatureNode> weak = model;
  model->animation().setMovementListener([weak](engine::MovementEventType, const std::string& name) {
    // Without this check "stand" would restart itself through its own movement events.
    if (name == "stand") return;
    if (auto alive = weak.lock()) alive->animation().play("stand");
  });
  // The tap area: 245 x 255 from (-122.5, -100).
  auto area = std::make_shared<engine::Panel>();
  area->setContentSize({245, 255});
  area->setAnchorPoint({0.5f, 0});
  area->setPosition({0, -100});
  area->setBackgroundOpacity(0);
  area->setTouchEnabled(true);
  // The queue is shared with the tap handler and rotates: the first tap plays "walk" and leaves
  // cast, dead, win01, walk, so the fifth tap plays "walk" again. A rebuilt model starts over at
  // "walk".
  auto cycle = std::make_shared<std::deque<std::string>>(std::deque<std::string>{"walk", "cast", "dead", "win01"});
  onRelease(area.get(), true, [weak, cycle] {
    auto alive = weak.lock();
    if (!alive) return;
    const std::string next = cycle->front();
    cycle->pop_front();
    cycle->push_back(next);
    alive->animation().play(next, 0);
  });
  container.addChild(area, 1);
}

HeroPreviewLayer::HeroPreviewLayer(std::int64_t heroId, std::function<void(std::int64_t)> callFunc)
    : hero_id(heroId), callFunc_(std::move(callFunc)) {
  buildLayout("HeroUIall/HeroUIView_servantUncallInfo");
  HeroWindow::place(*this);
  // The card picture shows through the mask's shape, behind the model and the texts.
  maskPicture(uimap_.find("Image_card"), uimap_.find("Sprite_black"), ServantUi::kCardMaskAlpha);
  onRelease(uimap_.find("Button_trumpet"), true, [this] {
    if (QelInit::isRunning()) global::QelSound().playGetHeroSound(static_cast<int>(hero_id));
  });
  onRelease(uimap_.find("Button_call"), true, [this] {
    const std::int64_t chip = chipId();
    // Without a chip row there is nothing to summon with, so the tap neither calls back nor
    // closes.
    if (chip == 0) return;
    if (callFunc_) callFunc_(chip);
    close();
  });
  onRelease(uimap_.find("Button_getFragment"), true, [this] {
    if (uiKit().openGetWay) uiKit().openGetWay(chipId(), static_cast<int>(Define::Reward_Type::RW_CHIP));
  });
  onRelease(uimap_.find("Button_X"), true, [this] { close(); });
  updateHero(heroId);
  HeroWindow::popIn(*this);
}

void HeroPreviewLayer::onEnter() {
  UILayer::onEnter();
  // Chips gained in the shop can complete the need, so the progress and the choice of button are
  // worked out again.
  whileShown([this] { return kitOnEvent(QelEvent::StoreClose, this, [this] { updateUI(); }); });
}

void HeroPreviewLayer::close() { HeroWindow::popOut(*this); }

// Gives 0 both without a data manager and without a chip row.
std::int64_t HeroPreviewLayer::chipId() const {
  DyDataManager* data = ServantServices::current().data;
  return data ? ServantRedPoints::servantChip(*data, hero_id).chipId : 0;
}

void HeroPreviewLayer::updateHero(std::int64_t heroId) {
  hero_id = heroId;
  const Row hero = configRow("st_hero", heroId);
  if (auto* card = dynamic_cast<engine::ImageView*>(uimap_.find("Image_card")))
    card->setImage(IconPath::heroCard(hero.whole("icon_id")));
  setLabel(uimap_.find("Text_class"), kitItem("chinese_career_name", hero.integer("career")));
  setLabel(uimap_.find("Text_name"), hero.text("name"));
  if (engine::Node* stage = uimap_.find("Node_Armature")) addHeroModle(*stage, heroId);
  setLabel(uimap_.find("Text_illustrate_N"), hero.text("desc"));
  for (int i = 1; i <= 4; ++i) {
    const Row skill = configRow("st_learn", hero.integer(withNumber("skill", i)));
    auto* icon = dynamic_cast<engine::ImageView*>(uimap_.find(withNumber("Image_skill_0", i)));
    if (icon == nullptr) continue;
    // Set on each run in both directions, so an icon hidden for a servant without that skill comes
    // back for the next one.
    icon->setVisible(static_cast<bool>(skill));
    if (!skill) continue;
    icon->setImage(IconPath::skillIcon(skill.whole("icon_id")));
    TipUIHelper::registTextTip2(*icon, skill.text("name"), skill.text("desc1"));
  }
  // Without a chip row: 0 of 100.
  DyDataManager* data = ServantServices::current().data;
  const auto chip = data ? ServantRedPoints::servantChip(*data, heroId) : ServantRedPoints::ChipNeed{};
  const std::int64_t held = chip.chipId != 0 && data ? ServantRedPoints::chipsHeld(*data, chip.chipId) : 0;
  const std::int64_t need = chip.chipId != 0 ? chip.need : 100;
  setLabel(uimap_.find("Text_starUpgrade_fenzi"), std::to_string(held));
  setLabel(uimap_.find("Text_starUpgrade_fenmu"), std::to_string(need));
  // 30 chips of 80 fill 37.5 percent, 120 of 80 stop at 100, and a need of 0 gives a full bar
  // instead of a division by zero.
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar")))
    bar->setPercent(need > 0 ? std::min(100.0f, static_cast<float>(held) * 100.0f / static_cast<float>(need)) : 100.0f);
  // Exactly one of the two buttons shows: with a need of 80, 79 chips show Button_getFragment and
  // 80 show Button_call.
  const bool ready = chip.chipId != 0 && held >= need;
  if (engine::Node* call = uimap_.find("Button_call")) call->setVisible(ready);
  if (engine::Node* fetch = uimap_.find("Button_getFragment")) fetch->setVisible(!ready);
}

}  // namespace app
