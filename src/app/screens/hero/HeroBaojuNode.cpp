/*
 * Shows the servant's own treasure and routes taps to the popups for it. Two ids drive it:
 * treasureId_ is the treasure the config assigns to the servant, while the record's treasure_id is
 * non-zero only once one is worn. Changes reach the panel through HeroBaojuInfoUpdate or
 * petOnBaojuSuccess, and both end in updateUI, which redraws all of it from the record.
 */
#include "app/screens/hero/HeroBaojuNode.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/HeroBaojuEquipedLayer.h"
#include "app/screens/hero/HeroBaojuRefineLayer.h"
#include "app/screens/hero/HeroBaojuStrengthLayer.h"
#include "app/screens/hero/HeroBaojuUnequipedLayer.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

namespace app {

namespace {

using ServantUi::setLabel;
using ServantUi::setShown;
using namespace ServantReads;

constexpr engine::Color3B kGreen{0, 200, 0};
constexpr engine::Color3B kGrey{160, 160, 160};

}  // namespace

HeroBaojuNode::HeroBaojuNode(const HeroData& herodata) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_baoju");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (uimap_.animation()) uimap_.animation()->gotoFrameAndPause(0);
  heroId_ = herodata.id;
  // Without config the id stays 0, which iconTouch and the can-wear mark treat as no treasure.
  if (const ConfigData* c = config()) treasureId_ = ServantGrowth::servantTreasure(*c, herodata.id).integer("config_id");
  onRelease(uimap_.find("Image_BJicon"), true, [this] { iconTouch(); });
  // The red dot is a sibling of the button rather than its child, so its place is worked out in
  // the parent's space: a button at x 100 and 80 wide puts the dot at 100 + 40 - 6 = 134. It
  // starts hidden and updateUI decides on it.
  if (engine::Node* refine = uimap_.find("Button_BJrefine"); refine && refine->parent()) {
    auto dot = std::make_shared<engine::ImageView>();
    dot->setImage(IconPath::redPointIcon());
    dot->setContentSize({24, 24});
    dot->setScale(0.5f);
    dot->setPosition({refine->position().x + refine->contentSize().width / 2 - 6, refine->position().y + refine->contentSize().height / 2 - 6});
    dot->setVisible(false);
    refine->parent()->addChild(dot, 5);
    refine_red_point = dot;
  }
  onRelease(uimap_.find("Button_BJstrengthen"), true, [this] { strengthenTouch(); });
  onRelease(uimap_.find("Button_BJrefine"), true, [this] { refineTouch(); });
  onRelease(uimap_.find("Button_trials"), true, [this] { trialsTouch(); });
  if (engine::Node* help = uimap_.find("Button_help"))
    TipUIHelper::registTextTip(*help, kitText("tipui", "tishi"), kitText("tipui", "baoju_desc"));
  // Comes last because updateUI needs the red dot and the treasure id set above.
  updateUI(herodata);
}

void HeroBaojuNode::onEnter() {
  engine::Node::onEnter();
  // The event is heard only while the node is on stage; onExit drops it, since the callback
  // captures this node.
  stopListening_ = kitOnEvent(QelEvent::HeroBaojuInfoUpdate, this, [this] { updateBaojuInfo(); });
}

void HeroBaojuNode::onExit() {
  if (stopListening_) stopListening_();
  stopListening_ = nullptr;
  engine::Node::onExit();
}

void HeroBaojuNode::updateUI(const HeroData& herodata) {
  // The panel can be reused for another servant, so the assigned treasure is looked up again when
  // the id changes; for the same servant the earlier lookup stands.
  if (herodata.id != heroId_) {
    heroId_ = herodata.id;
    const ConfigData* c = config();
    treasureId_ = c ? ServantGrowth::servantTreasure(*c, herodata.id).integer("config_id") : 0;
  }
  const Row treasure = ServantUi::configRow("st_treasure", treasureId_);
  // Worn is read from the record, yet name, icon and bonus come from the assigned treasure, so the
  // panel has something to show before it is put on.
  const bool worn = herodata.treasure_id != 0;
  if (auto* icon = dynamic_cast<engine::ImageView*>(uimap_.find("Image_BJicon"))) {
    icon->setImage(IconPath::baojuIcon(treasure.whole("icon_id")));
    icon->setGrey(!worn);
  }
  setLabel(uimap_.find("Text_name"), treasure.text("name"));
  engine::Node* bonus = uimap_.find("Text_tip_number_N");
  if (worn) {
    HeroEffect::playAndStay(uimap_.find("TX_zhuangbeitx"), "zhuangbeitx");
    setShown(uimap_.find("Image_canWear"), false);
    setLabel(bonus, "+" + std::to_string(treasure.integer("attr_value")) + "%");
    ServantUi::setTextColour(bonus, kGreen);
  } else {
    HeroEffect::rest(uimap_.find("TX_zhuangbeitx"));
    // The can-wear mark needs an assigned treasure and at least one in the bag; it is hidden as
    // soon as the treasure is worn.
    setShown(uimap_.find("Image_canWear"), treasureId_ != 0 && held(Define::Item_Type::TREASURE, treasureId_) > 0);
    setLabel(bonus, "+0%");
    ServantUi::setTextColour(bonus, kGrey);
  }
  setLabel(uimap_.find("Text_strengthenLevel_N"), std::to_string(herodata.treasure_enhance_level));
  setLabel(uimap_.find("Text_refineLevel_N"), std::to_string(herodata.treasure_refine_level));
  const ConfigData* c = config();
  DyDataManager* data = model();
  // With config or player data missing, the dot is hidden rather than guessed.
  setShown(refine_red_point.get(), c && data && ServantGrowth::canRefineTreasure(*c, *data, herodata));
}

void HeroBaojuNode::updateBaojuInfo() {
  // The event names no servant, so the record is read again by id; if the servant is gone, the
  // last drawing stays.
  if (const HeroData* s = servant(heroId_)) updateUI(*s);
}

// Writes the assigned treasure into the player's own record, not a copy, so popups opened
// afterwards see it as worn. The redraw comes before the effect so that the animation plays over
// the new state.
void HeroBaojuNode::petOnBaojuSuccess() {
  HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  s->treasure_id = treasureId_;
  updateUI(*s);
  playEffect();
}

void HeroBaojuNode::playEffect() {
  // Plays once from frame 0, the frame the constructor paused on.
  if (uimap_.animation()) uimap_.animation()->gotoFrameAndPlay(0, false);
}

void HeroBaojuNode::iconTouch() {
  const HeroData* s = servant(heroId_);
  // With no assigned treasure there is nothing to show in either popup, so the tap does nothing.
  if (s == nullptr || treasureId_ == 0) return;
  if (s->treasure_id != 0) {
    UILayer::show<HeroBaojuEquipedLayer>(heroId_);
    return;
  }
  // The callback gets copies of the ids instead of this node, so the equip button still works if
  // the panel has gone or moved to another servant. Sending changes nothing here: the panel turns
  // to worn only when petOnBaojuSuccess or an update event follows.
  const std::int64_t heroId = heroId_, treasureId = treasureId_;
  UILayer::show<HeroBaojuUnequipedLayer>(treasureId_, [heroId, treasureId] {
    pro_treasure::CPutOnTreasure request;
    request.set_hero_id(static_cast<std::int32_t>(heroId));
    request.set_treasure_id(static_cast<std::int32_t>(treasureId));
    kitSend(game_cmd::CPutOnTreasure, request);
  });
}

void HeroBaojuNode::strengthenTouch() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  // The level is checked before the treasure, so a player below the level hears about that even
  // with nothing worn. The servant check comes ahead of both and ends the tap without a message.
  if (playerLevel() < Define::Function_Open_Level::BaoJuUp) return MoveMessage::show(heroText("baoju_up_level"));
  if (s->treasure_id == 0) return MoveMessage::show(heroText("open_after_equip_baoju"));
  UILayer::show<HeroBaojuStrengthLayer>(heroId_);
}

void HeroBaojuNode::refineTouch() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  // The same gates in the same order as strengthening, so both buttons give the same reason.
  if (playerLevel() < Define::Function_Open_Level::BaoJuUp) return MoveMessage::show(heroText("baoju_up_level"));
  if (s->treasure_id == 0) return MoveMessage::show(heroText("open_after_equip_baoju"));
  UILayer::show<HeroBaojuRefineLayer>(heroId_);
}

void HeroBaojuNode::trialsTouch() {
  // The trials depend only on the player's level, not on this servant or its treasure.
  if (playerLevel() < Define::Function_Open_Level::Tower) return MoveMessage::show(kitText("homeui", "tower_open_level"));
  FastGoHelper::shared().directlyGoto(FastGoIds::UI_ID_TowerLayer);
}

}  // namespace app
