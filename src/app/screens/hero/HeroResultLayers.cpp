/*
 * Builds the two result screens shown after a servant has grown, one for an advance or a
 * breakthrough level and one for a star rise. Both fill their layout once, in the constructor,
 * from the values handed in, and keep no servant data afterwards. The advance layer fills the
 * widgets of both its types and then hides those of the other type; its reveal starts in onEnter
 * and changes opacity alone, so what was hidden stays hidden. Power and attributes are worked out
 * through the current services and read as "0" when those are absent.
 */
#include "app/screens/hero/HeroResultLayers.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/roads/ServantServices.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>

namespace app {

namespace {

using ServantUi::configRow;
using ServantUi::setImage;
using ServantUi::setLabel;
using ServantUi::setShown;
using ServantUi::withNumber;

// Degrees per second: spinRays repeats a one-second turn of 30 degrees, so the rays need 12
// seconds for a full circle.
constexpr float kRaysPerSecond = 30;

// Names the layout does not have are skipped.
void hide(UiMap& map, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (engine::Node* node = map.find(name)) node->setVisible(false);
}

// Adds to the stage without clearing it, so it is meant to run once per layer. A missing stage,
// servant row or model leaves the stage as it was.
void addModel(engine::Node* stage, std::int64_t heroId) {
  const Row hero = configRow("st_hero", heroId);
  if (stage == nullptr || !hero) return;
  if (auto model = ModelLoader::forClient().loadHeroModle(hero.whole("icon_id"))) {
    model->animation().play("stand");
    stage->addChild(model);
  }
}

void spinRays(UiMap& map) {
  if (engine::Node* rays = map.find("Image_baseMap_rotate"))
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kRaysPerSecond)));
}

// The fraction is cut off, not rounded: 1234.9 shows as "1234".
std::string power(const HeroData& hero) {
  DyDataManager* data = ServantServices::current().data;
  return data ? std::to_string(static_cast<long long>(ServantIndex::power(*data, hero))) : "0";
}

// getAttr works on a copy because the caller's servant is const and must stay the snapshot it was.
// Without a config the list is empty, which shown() turns into zeros.
std::vector<double> finalAttr(const HeroData& hero) {
  const ConfigData* config = ServantServices::current().config;
  if (config == nullptr) return {};
  HeroData copy = hero;
  copy.getAttr(*config);
  return copy.attr.getFinalAttr();
}

// An index past the end gives "0", so a short or empty list still fills all six attribute lines.
std::string shown(const std::vector<double>& attrs, std::size_t i) {
  return i < attrs.size() ? std::to_string(static_cast<long long>(attrs[i])) : "0";
}

// The skill an advance unlocks: 2 at advance 2, 3 at 4, 4 at 8, none otherwise.
int activeSkillIndex(int advance) { return advance == 2 ? 2 : advance == 4 ? 3 : advance == 8 ? 4 : 0; }

// The position of a group is its place in time, see playShowEffect: moving a name to another group
// changes when it appears. The confirm button is in the last group and so fades in at the end. A
// widget left out of the groups is visible from the start.
const std::vector<std::vector<const char*>>& revealGroups() {
  static const std::vector<std::vector<const char*>> groups = {
      {"Image_baseMap_01", "Image_baseMap_02", "Image_baseMap_04", "Image_baseMap_05", "Image_baseMap_rotate",
       "Node_heroArmature"},
      {"Image_classLevel_old", "Image_classLevel_current", "Text_class_before", "Image_baseMap_06_0", "Text_class_after",
       "Text_01", "Text_fightPower_before", "Image_baseMap_06", "Text_fightPower_after", "Image_breakthroughLevel_before",
       "Image_breakthrough_before", "Image_baseMap_18", "Image_breakthroughLevel_after", "Image_breakthrough_after"},
      {"Image_baseMap_07", "ProjectNode_headIcon_after", "ProjectNode_headIcon_before"},
      {"Image_baseMap_08", "Image_baseMap_09", "Image_baseMap_10", "Image_baseMap_11", "Image_baseMap_14",
       "Image_baseMap_15", "Image_baseMap_16", "Text_attribute_01", "Text_attribute_02", "Text_attribute_03",
       "Text_attribute_04", "Text_attribute_05", "Text_attribute_06", "Text_attribute_01_before",
       "Text_attribute_02_before", "Text_attribute_03_before", "Text_attribute_04_before", "Text_attribute_05_before",
       "Text_attribute_06_before"},
      {"Text_attribute_01_after", "Text_attribute_02_after", "Text_attribute_03_after", "Text_attribute_04_after",
       "Text_attribute_05_after", "Text_attribute_06_after"},
      {"Image_baseMap_17", "Image_baseMap_12", "Image_baseMap_13", "Image_skillIcon", "Text_skillName",
       "Text_skillIllustrate", "Button_confirm"}};
  return groups;
}

}  // namespace

HeroAdvanceSuccessLayer::HeroAdvanceSuccessLayer(const HeroData& oldHero, const HeroData& newHero, int type) : type_(type) {
  setBackgroundOpacity(kBackdrop);
  buildLayout("HeroUIall/HeroUIView_advancedSuccess");
  HeroWindow::place(*this);
  addModel(uimap_.find("Node_heroArmature"), newHero.id);
  setLabel(uimap_.find("Text_fightPower_before"), power(oldHero));
  setLabel(uimap_.find("Text_fightPower_after"), power(newHero));
  setLabel(uimap_.find("Text_class_before"), std::to_string(HeadUIHelper::getDownIndex(oldHero.advance)));
  setLabel(uimap_.find("Text_class_after"), std::to_string(HeadUIHelper::getDownIndex(newHero.advance)));
  setImage(uimap_.find("Image_classLevel_old"), IconPath::heroInfoAdvanceIcon(oldHero.advance));
  setImage(uimap_.find("Image_classLevel_current"), IconPath::heroInfoAdvanceIcon(newHero.advance));
  hide(uimap_, {"Text_02"});
  // Heads by the servant's static id.
  if (engine::Node* head = uimap_.find("ProjectNode_headIcon_before")) HeadUIHelper::setHero(*head, oldHero.id, oldHero.advance, false, false);
  if (engine::Node* head = uimap_.find("ProjectNode_headIcon_after")) HeadUIHelper::setHero(*head, newHero.id, newHero.advance, false, false);
  const auto before = finalAttr(oldHero), after = finalAttr(newHero);
  for (int i = 1; i <= 6; ++i) {
    char name[32];
    // For i = 1 this gives "Text_attribute_01", and the value labels add "_before" and "_after" to
    // it. Attribute names are keyed from 1 while the value lists start at 0, hence the i - 1
    // below.
    std::snprintf(name, sizeof name, "Text_attribute_%02d", i);
    setLabel(uimap_.find(name), kitItem("Attr_Name", i));
    setLabel(uimap_.find(std::string(name) + "_before"), shown(before, static_cast<std::size_t>(i - 1)));
    setLabel(uimap_.find(std::string(name) + "_after"), shown(after, static_cast<std::size_t>(i - 1)));
  }
  const int index = activeSkillIndex(newHero.advance);
  // At advance 4 the index is 3, so the servant's third skill column gives the id to look up in
  // st_learn. Index 0 leaves the row empty, and the skill widgets are hidden below.
  const Row skill = index ? configRow("st_learn", configRow("st_hero", newHero.id).integer(withNumber("skill", index))) : Row();
  // The type counts too: a breakthrough of a servant standing at advance 4 unlocks no skill,
  // though the index alone would name one.
  if (type_ == Type_Advance && skill) {
    setLabel(uimap_.find("Text_skillName"), skill.text("name"));
    setLabel(uimap_.find("Text_skillIllustrate"), skill.text("desc1"));
    setImage(uimap_.find("Image_skillIcon"), IconPath::skillIcon(skill.whole("icon_id")));
  } else {
    hide(uimap_, {"Image_baseMap_12", "Text_skillName", "Image_baseMap_13", "Image_skillIcon", "Text_skillIllustrate",
                  "Image_baseMap_17"});
  }
  // The breakthrough levels show at their pictures' own size; level 0 has no numeral.
  const std::pair<const char*, int> levels[] = {{"Image_breakthroughLevel_before", oldHero.hero_breach_level},
                                                {"Image_breakthroughLevel_after", newHero.hero_breach_level}};
  for (const auto& [name, level] : levels)
    if (auto* picture = dynamic_cast<engine::ImageView*>(uimap_.find(name))) {
      picture->setImage(IconPath::getHeroBreachLvIcon(level));
      // Has to follow setImage, since the natural size is that of the picture just set.
      picture->useNaturalSize();
      picture->setVisible(level > 0);
    }
  onRelease(uimap_.find("Button_confirm"), true, [this] { close(); });
  spinRays(uimap_);
  // An advance keeps the grade widgets and drops power and breakthrough; a breakthrough does the
  // reverse. This uses visibility because the reveal later fades the same nodes to full opacity,
  // which would bring back anything hidden by opacity.
  if (type_ == Type_Advance) hide(uimap_, {"Text_fightPower_before", "Text_01", "Image_baseMap_06", "Text_fightPower_after", "Node_breakthrough"});
  else hide(uimap_, {"Text_02", "Text_class_before", "Image_classLevel_old", "Text_class_after", "Image_classLevel_current", "Image_baseMap_06_0"});
  // The effect is the result's title on the plate at the top: played once, its words stay.
  HeroEffect::playAndStay(uimap_.find("UITX_chenggong"), type_ == Type_Advance ? "jinjie" : "tupo");
}

// The reveal starts over each time the layer enters the scene.
void HeroAdvanceSuccessLayer::onEnter() {
  UILayer::onEnter();
  playShowEffect();
}

// Each group waits 0.3 s longer than the one before and fades for 0.3 s, so one starts as the
// previous ends: the first runs from 0.3 to 0.6 s, the sixth from 1.8 to 2.1 s.
void HeroAdvanceSuccessLayer::playShowEffect() {
  const auto& groups = revealGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const char* name : groups[g]) {
      engine::Node* node = uimap_.find(name);
      if (node == nullptr) continue;
      // Opacity drops at once, before the delay; otherwise the later groups would stand fully
      // visible until their turn.
      node->setOpacity(0);
      node->runAction(engine::Sequence::create(engine::DelayTime::create(kGroupSeconds * static_cast<float>(g + 1)),
                                               engine::FadeTo::create(kGroupSeconds, 255)));
    }
  }
}

HeroStarUpSuccessLayer::HeroStarUpSuccessLayer(double fightPowerOld, double fightPowerNew, std::int64_t heroId, int newStar) {
  setBackgroundOpacity(HeroAdvanceSuccessLayer::kBackdrop);
  buildLayout("HeroUIall/HeroUIView_starUpgrade");
  HeroWindow::place(*this);
  setLabel(uimap_.find("Text_fightPower_before"), std::to_string(static_cast<long long>(fightPowerOld)));
  setLabel(uimap_.find("Text_fightPower_after"), std::to_string(static_cast<long long>(fightPowerNew)));
  hide(uimap_, {"Text_fightPower_before", "Text_fightPower_after", "Image_baseMap_05", "Text_01"});
  addModel(uimap_.find("Node_heroArmature"), heroId);
  // With newStar 3 the stars 1 to 3 show and 4 and 5 are hidden; at 0 none shows, and above 5 all
  // five do.
  if (engine::Node* stars = uimap_.find("ProjectNode_star"))
    for (int i = 1; i <= 5; ++i)
      if (engine::Node* star = findBelow(*stars, withNumber("Image_star_", i))) star->setVisible(i <= newStar);
  // The new star count fills the placeholder of the configured text.
  setLabel(uimap_.find("Text_tip"), fillText(kitText("heroui", "star_gift_open"), {TextArg(static_cast<long long>(newStar))}));
  onRelease(uimap_.find("Button_confirm"), true, [this] { close(); });
  spinRays(uimap_);
}

}  // namespace app
