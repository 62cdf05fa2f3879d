/*
 * Shows a tip while a widget is held and takes it away on release. Registration puts a touch
 * listener on the target holding a builder closure; a press runs the builder, adds the result to
 * the running scene and places it beside the target. The tip on show is tracked by one weak
 * pointer shared by every target, so a new press first removes the previous tip. The tip type
 * given at registration must match the builder, because placement takes the tip's size from that
 * type.
 */
#include "app/screens/kit/TipUIHelper.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/SpecialData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/scene/FloatingMark.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {
namespace {

using Define::Reward_Type;

// Child name under which a target keeps its hook; looking it up first stops repeated presses from
// adding a second one.
constexpr const char* kExitHook = "TipUIHelper_exitHook";

// Weak on purpose: the scene's child list keeps the tip alive, so when the scene is destroyed this
// expires instead of dangling or prolonging the tip's life.
std::weak_ptr<engine::Node>& shown() {
  static std::weak_ptr<engine::Node> tip;
  return tip;
}

// A child of a target that has shown a tip: the target leaving the scene takes the tip away.
class ExitHook : public engine::Node {
 public:
  // Removes whichever tip is on show, without checking that this target opened it.
  void onExit() override {
    Node::onExit();
    TipUIHelper::removeShownTip();
  }
};

// Without a data model this yields an empty row, so builders can run before the model is set.
Row row(std::string_view table, std::int64_t id) {
  DyDataManager* model = uiKit().model;
  return model ? model->config().row(table, id) : Row();
}

std::string chipDesc(std::int64_t chipId) {
  DyDataManager* model = uiKit().model;
  return model ? ChipData(*model).getChipDesc(chipId) : std::string();
}

// The choice between the two path sources is made on each call, so a tip follows the state at the
// time it is built.
std::string heroHead(int iconId) {
  return QelInit::isRunning() ? global::IconPath().heroHeadIcon(iconId) : IconPath().heroHeadIcon(iconId);
}

// Loads a layout and fills the icon cell nested in it under cellName. A layout without that node
// is still returned, just with no cell filled.
UiMap tipLayout(const char* name, const char* cellName, int rewardType, std::int64_t itemId) {
  UiMap map = UiBuilder::shared().createCellNode(name);
  if (engine::Node* node = map.find(cellName)) {
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setCell(cell, rewardType, itemId, "");
  }
  return map;
}

// The index is part of the column names: i = 2 reads proType2 and proValue2. Type 0 marks an
// unused slot and gives an empty line; otherwise the result is the attribute's name, a plus sign
// and the value as Attr formats it for that type.
std::string attributeLine(const Row& equip, int i) {
  const std::string n = std::to_string(i);
  const int type = equip.whole("proType" + n);
  if (type == 0) return {};
  Attr value;
  value.set(type, equip.num("proValue" + n));
  return kitItem("Attr_Name", type) + "+" + value.getStr(type);
}

}  // namespace

// The pointer does not own the tip: use it at once and don't store it, since the next touch may
// remove the node. Null when no tip is shown.
engine::Node* TipUIHelper::shownTip() { return shown().lock().get(); }

void TipUIHelper::removeShownTip() {
  // The locked pointer keeps the node alive until its removal has finished, even if the parent
  // held the last other reference.
  if (auto tip = shown().lock()) tip->removeFromParent();
  shown().reset();
}

// A target that is not a widget is silently left without a tip.
void TipUIHelper::regist(engine::Node& target, Builder build, int tipType) {
  auto* widget = dynamic_cast<engine::Widget*>(&target);
  if (widget == nullptr) return;
  widget->setTouchEnabled(true);
  // The closure owns the builder and runs it at press time, so table lookups made inside it happen
  // on each press, not at registration.
  widget->addTouchEventListener([build = std::move(build), tipType](engine::Widget& sender, engine::TouchEventType type) {
    // Moves must return before the removal below, or the tip would vanish at the first small slide
    // of the finger.
    if (type == engine::TouchEventType::Moved) return;
    removeShownTip();
    // Release and cancel end here, with the tip already removed.
    if (type != engine::TouchEventType::Began) return;
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return;
    engine::NodePtr tip = build();
    if (!tip) return;
    // Added only once a tip has really been built, so targets never pressed carry no extra child.
    if (sender.childByName(kExitHook) == nullptr) sender.addChild(std::make_shared<ExitHook>(), 0, kExitHook);
    // One name for every kind of tip: the layer a screenshot names when it shows the tip.
    tip->setName("HoldTip");
    engine::markFloating(*tip);
    scene->addChild(tip);
    shown() = tip;
    setTipPos(*tip, sender, tipType);
  });
}

// The strings are copied into the closure; changing them later needs a new registration, or the
// variant that takes a function.
void TipUIHelper::registTextTip(engine::Node& target, const std::string& desc1, const std::string& desc2) {
  regist(target, [desc1, desc2] { return createTextTip(desc1, desc2); }, Tip_Type_Text);
}

void TipUIHelper::registTextTip2(engine::Node& target, const std::string& desc1, const std::string& desc2) {
  regist(target, [desc1, desc2] { return createTextTipWithDifColor(desc1, desc2); }, Tip_Type_Text);
}

// The function is called on every press, which suits text that changes while the target stays on
// screen. An empty function gives a blank text. Whatever it captures must outlive the target's
// listener.
void TipUIHelper::registTextTip3(engine::Node& target, std::function<std::string()> descFunc) {
  regist(target, [descFunc = std::move(descFunc)] { return createTextTip(descFunc ? descFunc() : "", ""); }, Tip_Type_Text);
}

void TipUIHelper::registSkillTip(engine::Node& target, std::int64_t skillId, int skillLevel) {
  // The skill's row is read at press time, but the level stays the one passed at registration.
  regist(target, [skillId, skillLevel] {
    const Row skill = row("st_learn", skillId);
    std::string second;
    const std::int64_t special = skill.integer("special_id1");
    // The second text is filled only for a positive special id; otherwise it stays empty.
    if (special > 0 && uiKit().model) second = SpecialData(uiKit().model->config()).getSpecialDesc(special, skillLevel);
    return createTextTip(skill.text("desc1"), second);
  }, Tip_Type_Text);
}

void TipUIHelper::registTip(int rewardType, std::int64_t itemId, engine::Node& target) {
  const auto kind = static_cast<Reward_Type>(rewardType);
  switch (kind) {
    case Reward_Type::RW_PROP:
      return regist(target, [rewardType, itemId] { return createItemTip(rewardType, itemId); }, Tip_Type_Item);
    case Reward_Type::RW_EQUIP:
      return regist(target, [rewardType, itemId] { return createEquipTip(rewardType, itemId); }, Tip_Type_Equip);
    case Reward_Type::RW_TREASURE:
      return regist(target, [rewardType, itemId] { return createBaojuTip(rewardType, itemId); }, Tip_Type_Baoju);
    case Reward_Type::RW_HERO:
    case Reward_Type::RW_MASTER:
      return regist(target, [rewardType, itemId] { return createHeroMasterTip(rewardType, itemId); }, Tip_Type_Hero);
    case Reward_Type::RW_CHIP: {
      // The chip's type is read here, at registration, because it decides both the builder and the
      // tip type. Hero and master chips share the hero tip; the others get the chip tip.
      const auto chipType = static_cast<Define::Chip_Type>(row("st_chip", itemId).whole("chip_type"));
      if (chipType == Define::Chip_Type::HERO || chipType == Define::Chip_Type::MASTER) {
        return regist(target, [rewardType, itemId] { return createHeroMasterTip(rewardType, itemId); }, Tip_Type_Hero);
      }
      return regist(target, [rewardType, itemId] { return createEquipBaojuChipTip(rewardType, itemId); }, Tip_Type_Chip);
    }
    // Other kinds get no listener, and their touch setting is left as it was.
    default: return;
  }
}

void TipUIHelper::registItemTip(const ItemData& bagItem, engine::Node& target) {
  // Item types with no matching reward type register nothing.
  if (auto kind = Define::get_Reward_Type_by_Item_Type(bagItem.item_type)) {
    registTip(static_cast<int>(*kind), bagItem.item_id, target);
  }
}

engine::NodePtr TipUIHelper::createTextTip(const std::string& desc1, const std::string& desc2) {
  UiMap map = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_holdTip_skill");
  // The frame's rim is about 12 wide: the texts wrap short of the right rim, and the second
  // stands clear of the bottom one.
  const float textWidth = width - kPadding - kRim;
  auto& first = map.at<engine::Text>("Text_skill_01_N");
  first.setTextAreaSize({textWidth, 0});
  // Anchored at its top left corner, the first text grows downwards; the second, anchored at its
  // bottom left, grows upwards from the lower rim.
  first.setAnchorPoint({0, 1});
  first.setTextHorizontalAlignment(engine::HAlign::Left);
  first.setTextVerticalAlignment(engine::VAlign::Top);
  first.setString(desc1);
  auto& second = map.at<engine::Text>("Text_skill_02_N");
  second.setTextAreaSize({textWidth, 0});
  second.setAnchorPoint({0, 0});
  second.setTextHorizontalAlignment(engine::HAlign::Left);
  second.setTextVerticalAlignment(engine::VAlign::Bottom);
  second.setString(desc2);
  // Measured only after both strings and the wrap width are set, since the text sizes depend on
  // them.
  const float height = std::max(kMinHeight, first.textSize().height + second.textSize().height + kPadding + kRim);
  map.at("Image_baseMap_skill").setContentSize({width, height});
  // Coordinates count from the frame's centre: for a height of 200 the first text's top lies at 85
  // and the second's bottom at -95 plus the rim.
  first.setPosition({-width / 2 + 20, height / 2 - 15});
  second.setPosition({-width / 2 + 20, -height / 2 + 5 + kRim});
  return map.root();
}

engine::NodePtr TipUIHelper::createTextTipWithDifColor(const std::string& desc1, const std::string& desc2) {
  engine::NodePtr tip = createTextTip(desc1, desc2);
  auto* first = tip->findAs<engine::Text>("Text_skill_01_N");
  auto* second = tip->findAs<engine::Text>("Text_skill_02_N");
  if (first && second) {
    // Copied before the first text is recoloured, or both would end up in the same colour.
    const engine::Color3B colour = first->textColor();
    first->setTextColor(second->textColor());
    second->setTextColor(colour);
  }
  return tip;
}

engine::NodePtr TipUIHelper::createItemTip(int rewardType, std::int64_t itemId) {
  UiMap map = tipLayout("GeneralUIall/GeneralUIView_holdTip_daoju", "ProjectNode_daojuIcon", rewardType, itemId);
  const Row prop = row("st_prop", itemId);
  cell::setText(map, "Text_name_N", prop.text("name"));
  cell::setText(map, "Text_illustrate_N", prop.text("desc"));
  return map.root();
}

engine::NodePtr TipUIHelper::createEquipTip(int rewardType, std::int64_t itemId) {
  UiMap map = tipLayout("GeneralUIall/GeneralUIView_holdTip_equip", "ProjectNode_icon", rewardType, itemId);
  const Row equip = row("st_equip", itemId);
  cell::setText(map, "Text_name_N", equip.text("name"));
  cell::setText(map, "Text_illustrate_N", equip.text("desc"));
  // Unused slots are written too, as empty strings, so the layout's sample text does not show.
  for (int i = 1; i <= 3; ++i) cell::setText(map, "Text_attribute_0" + std::to_string(i) + "_N", attributeLine(equip, i));
  return map.root();
}

// The reward type is not needed: this layout's images are set directly instead of through a reward
// cell.
engine::NodePtr TipUIHelper::createBaojuTip(int, std::int64_t itemId) {
  UiMap map = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_holdTip_baoju");
  const Row treasure = row("st_treasure", itemId);
  const std::string icon = IconPath::baojuIcon(treasure.whole("icon_id"));
  cell::setImage(map, "Image_baojuIcon_01", icon);
  cell::setImage(map, "Image_baojuIcon_02", icon);
  const Row owner = row("st_hero", treasure.integer("hero_id"));
  // A treasure no pet owns shows neither head nor owner line.
  cell::setVisible(map, "Image_servantHeadIcon", static_cast<bool>(owner));
  if (owner) cell::setImage(map, "Image_servantHeadIcon", heroHead(owner.whole("icon_id")));
  cell::setText(map, "Text_belongTo_N", owner ? fillText(kitText("tipui", "baoju_belong_str"), {owner.text("name")}) : "");
  cell::setText(map, "Text_baojuName_N", treasure.text("name"));
  cell::setText(map, "Text_baojuIllustrate_N", treasure.text("desc"));
  return map.root();
}

engine::NodePtr TipUIHelper::createHeroMasterTip(int rewardType, std::int64_t itemId) {
  UiMap map = tipLayout("GeneralUIall/GeneralUIView_holdTip_masterServant", "ProjectNode_headIcon", rewardType, itemId);
  const FrameRecord record = CellHelper::frameReward(rewardType, itemId);
  cell::setText(map, "Text_name_N", record.cfg.text("name"));
  const bool chip = rewardType == static_cast<int>(Reward_Type::RW_CHIP);
  // Chips take their description from the chip data, while heroes and masters use their own row's.
  cell::setText(map, "Text_illustrate_N", chip ? chipDesc(itemId) : record.cfg.text("desc"));
  return map.root();
}

engine::NodePtr TipUIHelper::createEquipBaojuChipTip(int rewardType, std::int64_t itemId) {
  UiMap map = tipLayout("GeneralUIall/GeneralUIView_holdTip_equipFragment", "ProjectNode_fragmentIcon", rewardType, itemId);
  cell::setText(map, "Text_fragmentName_N", row("st_chip", itemId).text("name"));
  cell::setText(map, "Text_fragmentIllustrate_N", chipDesc(itemId));
  return map.root();
}

// Only the text tip varies in size, so it is measured from the background that createTextTip
// resized; the other kinds use fixed sizes that have to follow their layouts.
engine::Size TipUIHelper::placingSize(engine::Node& tip, int tipType) {
  engine::Size size;
  switch (tipType) {
    case Tip_Type_Text: {
      engine::Node* background = tip.findByName("Image_baseMap_skill");
      size = background ? background->contentSize() : engine::Size{width, kMinHeight};
      break;
    }
    case Tip_Type_Item: size = {300, 137}; break;
    case Tip_Type_Equip: size = {340, 174}; break;
    case Tip_Type_Baoju: size = {375, 250}; break;
    case Tip_Type_Hero: size = {300, 137}; break;
    case Tip_Type_Chip: size = {320, 163}; break;
    default: break;
  }
  return {size.width + kPadding, size.height + kPadding};
}

void TipUIHelper::setTipPos(engine::Node& tip, const engine::Node& target, int tipType) {
  // A node's position is in its parent's space, so it is the parent that converts it.
  const engine::Vec2 p = target.parent() ? target.parent()->convertToWorldSpace(target.position()) : target.position();
  const engine::Size padded = placingSize(tip, tipType);
  const engine::Size screen = engine::Director::instance().visibleSize();
  // The tip opens towards the middle of the screen. On a 1000 by 600 screen, an item tip (300 by
  // 137) for a target at 200, 500 is centred at x = 350 plus half the padding and y = 431.5 minus
  // half the padding. A target exactly on a midline counts as right or upper.
  const float x = p.x < screen.width / 2 ? p.x + padded.width / 2 : p.x - padded.width / 2;
  const float y = p.y < screen.height / 2 ? p.y + padded.height / 2 : p.y - padded.height / 2;
  tip.setPosition({x, y});
}

}  // namespace app
