/*
 * Draws a servant's skill slots from its table row and live record, and turns a tap on an upgrade
 * button into a server request. The constructor gives each slot its own node map and then runs
 * updateUI, which remembers the servant id that the lookups here start from. A tap reads the
 * servant again rather than relying on what was drawn, writes the chosen slot into the shared hero
 * state and sends the request. showSkillLevelUpEffect reads that stored slot back to find the cell
 * to animate.
 */
#include "app/screens/hero/HeroSkillListNode.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"

#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;
using namespace ServantReads;

Row learnRow(std::int64_t skill) { return ServantUi::configRow("st_learn", skill); }

}  // namespace

// Without a layout root the node stays empty: no button is bound and heroId_ keeps 0, because
// updateUI is not reached. A missing slot node is skipped and leaves that cell's map as it was
// built by default.
HeroSkillListNode::HeroSkillListNode(const HeroData& herodata) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_skillList");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  for (int i = 1; i <= kSkills; ++i) {
    engine::Node* node = uimap_.find(padded("ProjectNode_skill_", i, 3, ""));
    if (node == nullptr) continue;
    UiMap& c = cell(i);
    c = createMap(node->shared_from_this());
    HeroEffect::rest(c.find("UI_jineng"));
    onRelease(c.find("Button_upgrade"), true, [this, i] { skillLearnTouch(i); });
  }
  updateUI(herodata);
}

void HeroSkillListNode::onEnter() {
  engine::Node::onEnter();
  // The listener captures this node, so it lives only between onEnter and onExit; entering again
  // registers a new one.
  stopListening_ = kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); });
}

void HeroSkillListNode::onExit() {
  // Clearing the handle after the call keeps a second onExit from stopping the same listener
  // twice.
  if (stopListening_) stopListening_();
  stopListening_ = nullptr;
  engine::Node::onExit();
}

// Index 2 reads column "skill2" of the servant's row. updateUI takes 0 as an empty slot and hides
// it.
std::int64_t HeroSkillListNode::skillOf(int index) const {
  return ServantUi::configRow("st_hero", heroId_).integer("skill" + std::to_string(index));
}

// Index counts from 1, as in cell(). The result is 0 when the servant is not held, which would
// pass as "no level needed", so skillLearnTouch rules out a missing servant before it compares.
int HeroSkillListNode::getNextLearnLv(int index) const {
  const HeroData* s = servant(heroId_);
  return s ? ServantGrowth::skillNextLearnLevel(learnRow(skillOf(index)), ServantGrowth::skillLevel(*s, index)) : 0;
}

std::int64_t HeroSkillListNode::getLearnGold(int index) const {
  const HeroData* s = servant(heroId_);
  return s ? ServantGrowth::skillLearnGold(learnRow(skillOf(index)), ServantGrowth::skillLevel(*s, index)) : 0;
}

// Levels come from the record passed in, not from a lookup by id. heroId_ must be set first,
// because skillOf reads the row through it.
void HeroSkillListNode::updateUI(const HeroData& herodata) {
  heroId_ = herodata.id;
  for (int i = 1; i <= kSkills; ++i) {
    UiMap& c = cell(i);
    const std::int64_t skill = skillOf(i);
    setShown(c.root().get(), skill != 0);
    if (skill == 0) continue;
    const Row learn = learnRow(skill);
    const int lv = ServantGrowth::skillLevel(herodata, i);
    const int needLevel = ServantGrowth::skillNextLearnLevel(learn, lv);
    auto* icon = dynamic_cast<engine::ImageView*>(c.find("Image_skillIcon"));
    if (icon != nullptr) icon->setImage(IconPath::skillIcon(learn.whole("icon_id")));
    setLabel(c.find("Text_level_N"), "lv" + std::to_string(lv));
    setLabel(c.find("Text_skillName_N"), learn.text("name"));
    setLabel(c.find("Text_servantLevel_N"), fillText(heroText("hero_skill_level"), {TextArg(static_cast<long long>(needLevel))}));
    setLabel(c.find("Text_consume_N"), std::to_string(ServantGrowth::skillLearnGold(learn, lv)));
    setLabel(c.find("Text_tip"), kitItem("heroui", "skill_get_color", i));
    // The three optional parts start hidden, so a cell that changes state between two refreshes
    // keeps nothing from the earlier one.
    setShown(c.find("Text_tip"), false);
    setShown(c.find("Node_consume"), false);
    setShown(c.find("Text_servantLevel_N"), false);
    if (lv == 0) {
      setShown(c.find("Text_tip"), true);
      if (icon != nullptr) icon->setGrey(true);
    } else {
      if (icon != nullptr) icon->setGrey(false);
      // With needLevel 20, a servant at level 18 sees the level requirement and neither button nor
      // price; at level 20 the comparison is false and the two swap.
      const bool levelShort = needLevel > herodata.level;
      setShown(c.find("Text_servantLevel_N"), levelShort);
      setShown(c.find("Button_upgrade"), !levelShort);
      setShown(c.find("Node_consume"), !levelShort);
    }
    // The tip is registered with the level just read, so it is done again on each refresh.
    if (icon != nullptr) TipUIHelper::registSkillTip(*icon, skill, lv);
  }
}

void HeroSkillListNode::skillLearnTouch(int index) {
  const HeroData* s = servant(heroId_);
  DyDataManager* data = model();
  const ConfigData* c = config();
  // The index range is checked along with the data because the later lookups build a column name
  // from it.
  if (s == nullptr || data == nullptr || c == nullptr || index < 1 || index > kSkills) return;
  if (ServantGrowth::skillLevel(*s, index) == 0) return MoveMessage::show(heroText("skill_not_active"));
  if (s->level < getNextLearnLv(index)) return MoveMessage::show(kitText("level_not_get"));
  if (playerGold() < getLearnGold(index)) return ImageAlert::askGold();
  // The slot whose column names the skill; none means the tables disagree with the list, and
  // a request for slot 0 would raise a slot the servant does not have.
  const int slot = ServantGrowth::skillSlot(*c, heroId_, skillOf(index));
  if (slot == 0) return MoveMessage::show(heroText("skill_not_active"));
  // Stored before sending, because showSkillLevelUpEffect has no other way to learn which slot was
  // asked for.
  data->dyHero().state().the_skill_pos = slot;
  pro_hero::CUpdateSkill request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  request.set_skill_pos(slot);
  kitSend(game_cmd::CUpdateSkill, request);
}

void HeroSkillListNode::showSkillLevelUpEffect() {
  DyDataManager* data = model();
  const int pos = data ? data->dyHero().state().the_skill_pos : 0;
  // The stored slot may still be 0, and cell() subtracts 1 without a bounds check, so the range
  // test guards the array.
  if (pos >= 1 && pos <= kSkills) HeroEffect::playOnce(cell(pos).find("UI_jineng"), "TX");
}

// Runs on each updateGuide event; guideStep ignores it unless the player stands at kGuideStep. The
// guided tap goes through skillLearnTouch and so meets the same checks as an ordinary one.
void HeroSkillListNode::checkGuide() {
  guideStep(cell(1).find("Button_upgrade"), kGuideStep, [this] { skillLearnTouch(1); });
}

}  // namespace app
