/*
 * Fills the popup for one talent and turns a tap on its button into a level-up request.
 * showWithEffect draws the talent through updateTFDetail before the layer becomes visible. The
 * drawing leaves the career in tf_career_ and the talent id in the shared DyChurch record as
 * current_tf_id. upgradeTFTouch reads both back, so a talent must have been drawn before the
 * button means anything. The level itself does not change here: ChurchScene raises current_tf_id
 * when the successful reply arrives.
 */
#include "app/screens/Church/ChurchGiftDetailLayer.h"
#include "app/screens/Church/ChurchScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/SpecialData.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/Church/ChurchGiftLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

namespace app {

namespace {

using ServantUi::setLabel;
using ServantUi::setShown;
using ChurchRules::need;

using church_screen_kit::services;
using church_screen_kit::churchText;
std::string withNumber(std::string_view key, std::int64_t n) {
  return fillText(churchText(key), {TextArg(static_cast<long long>(n))});
}
// Builds the "held/needed" text without capping the first number: 3 held of 5 needed gives "3/5",
// and 12 held gives "12/5".
std::string counted(std::int64_t held, std::int64_t needed) { return std::to_string(held) + "/" + std::to_string(needed); }

using church_screen_kit::playerLevel;

using church_screen_kit::held;

// Without config data the result is empty, so the effect labels keep their heading and show
// nothing after it.
std::string traitText(std::int64_t special, int level) {
  const ConfigData* config = services().config;
  return config ? SpecialData(*config).getSpecialDesc(special, level) : std::string();
}

}  // namespace

ChurchGiftDetailLayer::ChurchGiftDetailLayer() {
  buildLayout("ChurchUIall/ChurchUIView_detail");
  // Clipping moves nodes to a new parent, so it is done once here; updateTFDetail only redraws the
  // icon on later openings.
  if (engine::Node* icon = uimap_.find("ProjectNode_tianfuIcon")) {
    UiMap cell = createMap(icon->shared_from_this());
    ChurchGiftLayer::clipIcon(cell);
  }
  if (auto* panel = dynamic_cast<engine::Widget*>(uimap_.find("Image_baseMap_01"))) panel->setTouchEnabled(true);
  onRelease(this, true, [this] { hideWithEffect(); });
  onRelease(uimap_.find("Button_upgrade"), true, [this] { upgradeTFTouch(); });
  setVisible(false);
}

void ChurchGiftDetailLayer::showWithEffect(int career, int index) {
  updateTFDetail(career, index);
  setVisible(true);
  openEffect();
}

// A popup already hidden has nothing to close. Without a layout root there is no node to animate,
// so the layer is hidden directly. Otherwise it stays visible until the effect ends, and the weak
// pointer covers a layer destroyed before then. The layer keeps its place in the scene for the
// next opening.
void ChurchGiftDetailLayer::hideWithEffect() {
  if (!isVisible()) return;
  if (uimap_.root() == nullptr) return setVisible(false);
  std::weak_ptr<engine::Node> weak = shared_from_this();
  windowEffCloseToRemove(*uimap_.root(), nullptr, [weak] {
    if (auto alive = weak.lock()) alive->setVisible(false);
  });
}

void ChurchGiftDetailLayer::updateTFDetail(int career, int index) {
  const int talent = DyChurch::getTFid(career, index);
  tf_career_ = career;
  DyChurch* church = services().church;
  if (church == nullptr) return;
  // Remembered before the row lookup, because both the button and the scene's reply handler take
  // the talent from here.
  church->current_tf_id = talent;
  const Row row = ChurchServices::current().row("st_natural_tree", talent);
  if (!row) return;
  // The level now held drives the rest of the drawing: the effect at n and at n + 1, the costs of
  // the next step, and the level condition.
  const int n = church->getTalent(talent).level;
  if (engine::Node* icon = uimap_.find("ProjectNode_tianfuIcon")) {
    UiMap cell = createMap(icon->shared_from_this());
    ChurchGiftLayer::drawCell(cell, talent, false);
  }
  setLabel(uimap_.find("Text_gift_name_N"), row.text("natural_name"));
  setLabel(uimap_.find("Text_giftExplain"), row.text("desc1"));
  const std::int64_t special = row.integer("special_id");
  setLabel(uimap_.find("Text_currentLevelExplain_N"), churchText("current_effect") + traitText(special, n));
  setLabel(uimap_.find("Text_nextLevelExplain_N"), churchText("next_effect") + traitText(special, n + 1));
  const std::int64_t pointItem = row.integer("item_id2");
  setLabel(uimap_.find("Text_giftPoint_N"), churchText("talent_point"));
  setLabel(uimap_.find("Text_giftPointNumber_N"),
           counted(held(pointItem), need(row.integer("item_need_basic2"), row.integer("item_need_interval2"), n)));
  setLabel(uimap_.find("Text_GoldCoin_N"), churchText("gold"));
  setLabel(uimap_.find("Text_GoldCoinNumber_N"),
           std::to_string(need(row.integer("gold_need_basic"), row.integer("gold_need_interval"), n)));
  // A talent without a first item shows no row for it (its test skips it too).
  const std::int64_t first = row.integer("item_id1");
  if (first != 0) {
    setLabel(uimap_.find("Text_giftDiamond_N"), ChurchServices::current().row("st_prop", first).text("name") + "：");
    setLabel(uimap_.find("Text_giftDiamondNumber_N"),
             counted(held(first), need(row.integer("item_need_basic1"), row.integer("item_need_interval1"), n)));
    // The picture is chosen by career, while the name beside it comes from the item's own row.
    ServantUi::setImage(uimap_.find("Image_giftDiamond"), IconPath::churchCareerIcon(career));
  }
  const int level = playerLevel();
  const bool preMet = ChurchRules::prerequisiteMet(*church, row);
  // An unlearnt talent names its basic level; a learnt one names interval * n + 1. With an
  // interval of 5 and n = 3 that is 16. A missing prerequisite replaces either text.
  std::string opening = n > 0 ? withNumber("tf_open_level", row.integer("interval_player_level") * n + 1)
                              : withNumber("tf_open_level", row.integer("basic_player_level"));
  if (!preMet) opening = withNumber("tf_pre_open_level", row.integer("pre_natural_level"));
  setLabel(uimap_.find("Text_openLevel_N"), opening);
  // Both level conditions must hold together with the prerequisite. With a basic level of 10, an
  // interval of 5 and n = 3, the player needs level 16; at n = 0 the interval test asks only for
  // level 1, so the basic level decides. Items and gold are not part of this test.
  const bool ready = level >= row.integer("basic_player_level") && level >= row.integer("interval_player_level") * n + 1 && preMet;
  // Only the look changes. The release handler stays attached, so a tap on a dull button still
  // reaches upgradeTFTouch, which tells the player what blocks it.
  if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_upgrade"))) button->setBright(ready);
  setShown(uimap_.find("Node_giftDiamond"), ready && first != 0);
  for (const char* name : {"Image_giftPoint", "Text_giftPoint_N", "Text_giftPointNumber_N", "Image_goldCoin", "Text_GoldCoin_N",
                           "Text_GoldCoinNumber_N"})
    setShown(uimap_.find(name), ready);
  setShown(uimap_.find("Text_openLevel_N"), !ready);
}

void ChurchGiftDetailLayer::upgradeTFTouch() {
  const ChurchServices& s = services();
  if (!s.ready()) return;
  const int talent = s.church->current_tf_id;
  const Row row = ChurchServices::current().row("st_natural_tree", talent);
  using B = ChurchRules::TalentBlock;
  // Every blocking case returns from the method, so only None reaches the request below. A new
  // TalentBlock value needs its own returning case, or it would fall through and send.
  switch (ChurchRules::talentBlock(*s.church, *s.data, talent)) {
    case B::NoRow: return;
    case B::MaxLevel: return MoveMessage::show(churchText("tf_current_is_max_level"));
    case B::Prerequisite: return MoveMessage::show(withNumber("tf_pre_tf_level", row.integer("pre_natural_level")));
    case B::BasicLevel: return MoveMessage::show(withNumber("tf_basic_tf_level", row.integer("basic_player_level")));
    case B::IntervalLevel: return MoveMessage::show(kitText("not_enough_level"));
    case B::FirstItem: {
      const std::int64_t item = row.integer("item_id1");
      const std::string text = fillText(churchText("get_tf_item_str"), {TextArg(ChurchServices::current().row("st_prop", item).text("name"))});
      // The item id is captured by value because the answer comes after this method has returned.
      // An answer without a value counts as no, and the way to the item opens only if the kit has
      // a handler for it.
      Alert::show("", text, Alert::TYPE_YES_NO, [item](std::optional<bool> yes) {
        if (yes.value_or(false) && uiKit().openGetWay) uiKit().openGetWay(item, static_cast<int>(Define::Reward_Type::RW_PROP));
      });
      return;
    }
    case B::TalentItem: return MoveMessage::show(kitText("not_enough_talent"));
    case B::Gold: return ImageAlert::askGold();
    case B::None: break;
  }
  pro_hero::CUplevelChurchTalent request;
  request.set_career(tf_career_);
  request.set_talent_id(talent);
  kitSend(game_cmd::CUplevelChurchTalent, request);
  hideWithEffect();
}

}  // namespace app
