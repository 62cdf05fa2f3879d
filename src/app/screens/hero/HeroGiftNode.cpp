/*
 * Shows the switchable specials of one servant and sends the player's choice of form. updateUI
 * keeps the servant's id and special_change value, sets each row's lock and boxes from it and
 * fills in the names and descriptions of both forms. A tapped box goes through changGiftType,
 * which leaves the chosen bit in the shared dyHero state and sends the request. HeroInfoLayer
 * takes the reply, applies that bit to the record and calls updateUI again.
 */
#include "app/screens/hero/HeroGiftNode.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/SpecialData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;
using namespace ServantReads;
using ServantGrowth::GiftForm;

engine::CheckBox* box(UiMap& cell, const char* name) { return dynamic_cast<engine::CheckBox*>(cell.find(name)); }

// Special 2 in form 'a' gives "change_special2a", the st_hero column with the id of its attack
// form.
std::string formColumn(int index, char form) { return "change_special" + std::to_string(index) + form; }

}  // namespace

HeroGiftNode::HeroGiftNode(const HeroData& herodata) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_gift");
  // Without the layout the node stays empty, and updateUI is not reached from here.
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  for (int i = 1; i <= kSpecials; ++i) {
    engine::Node* node = uimap_.find(padded("ProjectNode_", i, 2, ""));
    if (node == nullptr) continue;
    UiMap& c = cell(i);
    c = createMap(node->shared_from_this());
    ServantUi::setStars(c.find("ProjectNode_star"), i + 1);
    // i and type are captured by value, so each box keeps its own pair: the defend box of special
    // 3 calls changGiftType(3, 2).
    for (int type = 1; type <= 2; ++type)
      if (auto* b = box(c, type == 1 ? "CheckBox_attack" : "CheckBox_defend"))
        b->addEventListener([this, i, type](engine::CheckBox& sender, engine::CheckBoxEvent event) {
          if (event == engine::CheckBoxEvent::Unselected) {
            sender.setSelected(true);  // a form is left only by choosing the other one
            return;
          }
          changGiftType(i, type);
        });
  }
  updateUI(herodata);
}

void HeroGiftNode::updateUI(const HeroData& herodata) {
  heroId_ = herodata.id;
  specialChange_ = herodata.special_change;
  const Row hero = ServantUi::configRow("st_hero", herodata.id);
  const ConfigData* c = config();
  for (int i = 1; i <= kSpecials; ++i) {
    UiMap& map = cell(i);
    // Uses specialChange_, which therefore has to be stored before this loop.
    showForms(i);
    const std::int64_t attack = hero.integer(formColumn(i, 'a')), defence = hero.integer(formColumn(i, 'b'));
    setLabel(map.find("Text_attackLevel_N"), ServantUi::configRow("st_hero_special", attack).text("name"));
    setLabel(map.find("Text_01_N"), c ? SpecialData(*c).getSpecialDesc(attack, 1) : "");
    setLabel(map.find("Text_defendLevel_N"), ServantUi::configRow("st_hero_special", defence).text("name"));
    setLabel(map.find("Text_02_N"), c ? SpecialData(*c).getSpecialDesc(defence, 1) : "");
  }
}

// giftForm yields a single state and each box tests for its own, so a locked special has neither
// box selected and an open one cannot have both.
void HeroGiftNode::showForms(int index) {
  UiMap& map = cell(index);
  const GiftForm form = ServantGrowth::giftForm(specialChange_, index);
  auto* lock = dynamic_cast<engine::Widget*>(map.find("Image_lock"));
  setShown(lock, form == GiftForm::Locked);
  // The lock takes the taps of a locked special's boxes.
  if (lock != nullptr) lock->setTouchEnabled(form == GiftForm::Locked);
  if (auto* b = box(map, "CheckBox_attack")) b->setSelected(form == GiftForm::Attack);
  if (auto* b = box(map, "CheckBox_defend")) b->setSelected(form == GiftForm::Defence);
}

void HeroGiftNode::changGiftType(int index, int type) {
  DyDataManager* data = model();
  if (data == nullptr) return;
  // Must be set before the request goes out: the reply handler takes the bit from this state, not
  // from the reply.
  data->dyHero().state().the_sp_pos = ServantGrowth::giftBit(index, type);
  pro_guild::CChangeSpecial request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  request.set_special_pos(index);
  kitSend(game_cmd::CChangeSpecial, request);
}

void HeroGiftNode::onEnterTransitionDidFinish() {
  engine::Node::onEnterTransitionDidFinish();
  checkGuide();
}

void HeroGiftNode::checkGuide() {
  // The guide's action is the same request as a tap on that box: special 1, form 2.
  guideStep(cell(1).find("CheckBox_defend"), kGuideStep, [this] { changGiftType(1, 2); });
}

}  // namespace app
