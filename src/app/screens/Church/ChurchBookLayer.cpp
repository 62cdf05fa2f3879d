/*
 * Draws the collection book: a list of hero groups on one side and one open page with members,
 * bonuses and costs. The list rows come once from the config table, while levels and held items
 * are read from the shared services at each redraw, so updateUI is enough after any change. A
 * press on a button runs checkBookCanUp, then enhanceOne sends the request, and onReply raises the
 * level and redraws. Page indexes count from 1 throughout, and datas_ and name_cells_ share one
 * order.
 */
#include "app/screens/Church/ChurchBookLayer.h"
#include "app/screens/Church/ChurchScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include <algorithm>

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;
using ServantUi::setTextColour;

// Text colours of a member's star and advance conditions: the first when the player's servant
// reaches the demand, the second when it falls short or is not owned.
constexpr engine::Color3B kMet{0x9E, 0xF8, 0x3E}, kShort{0xFF, 0x7A, 0x3F};
using church_screen_kit::kRedDot;
constexpr int kMembers = 5;
constexpr float kCostCountY = -62;  // the line of the cost counts, under the 96-high cells

using church_screen_kit::services;
using church_screen_kit::churchText;

// Level 0 stands for a group not yet activated, and it is also the answer while no church record
// is at hand, so callers need no null test of their own.
int bookLevel(const Row& group) {
  const DyChurch* church = services().church;
  return church ? church->getBookLv(group.whole("config_id")) : 0;
}

// The value goes through an Attr so that getStr(type) writes it in the form of its attribute type;
// infoText writes its sums the same way.
std::string bonusText(const Row& group, std::int64_t value) {
  Attr attr;
  const int type = group.whole("attr_type");
  attr.set(type, static_cast<double>(value));
  return fillText(churchText("book_attr_str"), {TextArg(kitItem("Attr_Name", type)), TextArg(attr.getStr(type))});
}

using church_screen_kit::held;

}  // namespace

// The order matters: the cost maps and the list rows must exist before updateUI, which fills both.
// If the layout fails to load, the constructor stops early with datas_ empty, and getCurrentData
// then answers null.
ChurchBookLayer::ChurchBookLayer() {
  uimap_ = UiBuilder::shared().createCellNode("ChurchUIall/ChurchUIView_book");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  // The tip is given a function instead of a finished text, because the sum in infoText changes
  // with every group activated or strengthened.
  if (engine::Node* info = uimap_.find("Button_content")) TipUIHelper::registTextTip3(*info, [this] { return infoText(); });
  current_index_ = 1;
  // The player may not drag this strip: setPageIndex places its content itself from the number of
  // members shown.
  if (auto* strip = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_book"))) strip->setTouchEnabled(false);
  if (engine::Node* node = uimap_.find("ProjectNode_material_01")) ppmap1_ = CellHelper::initWithNode(node->shared_from_this());
  if (engine::Node* node = uimap_.find("ProjectNode_material_02")) ppmap2_ = CellHelper::initWithNode(node->shared_from_this());
  // The counts stand under the cost cells: an item's picture carries its name at its foot.
  for (UiMap* cost : {&ppmap1_, &ppmap2_})
    for (const char* count : {"Node_amount", "AtlasLabel_amount"})
      if (engine::Node* node = cost->find(count)) {
        node->setPosition({0, kCostCountY});
        node->setAnchorPoint({0.5f, 0.5f});
      }
  initBookItems();
  // Both buttons share one handler, since activating is just the step from level 0 to 1 and takes
  // the same cost test and the same request. The row is looked up at the press, not captured, so
  // it follows the page open at that moment.
  for (const char* button : {"Button_activate", "Button_strengthen"})
    onRelease(uimap_.find(button), true, [this] {
      if (const Row* group = getCurrentData()) checkBookCanUp(*group);
    });
  updateUI();
}

// Both handlers capture this, so each registration leaves a stop function in stop_ for onExit to
// call. Registering here and not in the constructor lets the layer leave the scene and enter again
// with its handlers restored.
void ChurchBookLayer::onEnter() {
  Node::onEnter();
  stop_.push_back(kitOnReply(game_cmd::SEnhanceHeroGroup, [this](const pro_hero::SEnhanceHeroGroup* m) { onReply(m); }));
  stop_.push_back(kitOnEvent(QelEvent::GCEchange, this, [this] { updateUI(); }));
}

// Ends the registrations before the base class exit, so that no reply or event reaches a layer
// that has left. Clearing the list keeps a later exit from calling the same stop functions again.
void ChurchBookLayer::onExit() {
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  Node::onExit();
}

// Fills datas_ even when the list node is missing; then there are rows without cells, which is why
// updateNameCells bounds its loop by both sizes.
void ChurchBookLayer::initBookItems() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  datas_ = services().config ? ChurchRules::sortedGroups(*services().config) : std::vector<Row>{};
  name_cells_.clear();
  if (list == nullptr) return;
  list->removeAllChildren();
  // The inner height never falls below the visible one, so a short list starts at the top edge. In
  // a view 400 high, 3 groups need 174 but get 400, and the first row's middle is at 400 - 29 =
  // 371; 10 groups get 580, with the first at 551 and the last at 29.
  const float height = std::max(list->contentSize().height, static_cast<float>(datas_.size()) * kRowHeight);
  list->setInnerContainerSize({list->contentSize().width, height});
  for (std::size_t i = 0; i < datas_.size(); ++i) {
    UiMap cell = UiBuilder::shared().createCellNode("ChurchUIall/ChurchUIView_book_select");
    cell.root()->setPosition({list->contentSize().width / 2, height - kRowHeight * (static_cast<float>(i) + 0.5f)});
    list->addChild(cell.root());
    // The dot is not part of the row's layout. It is added under the name kRedDot, by which
    // setOneNameCell finds it again, and stays hidden until that method decides.
    auto dot = engine::Sprite::create(IconPath::redPointIcon());
    dot->setName(kRedDot);
    dot->setPosition({88, 18});
    dot->setVisible(false);
    cell.root()->addChild(dot, 10);
    const int index = static_cast<int>(i) + 1;
    if (auto* normal = dynamic_cast<engine::Widget*>(cell.find("Image_normal"))) {
      normal->setTouchEnabled(true);
      normal->addTouchEventListener([this, index](engine::Widget&, engine::TouchEventType type) {
        // A cancelled touch opens nothing new: it redraws the page already open, so the selection
        // mark stays with current_index_.
        if (type == engine::TouchEventType::Ended) setPageIndex(index);
        else if (type == engine::TouchEventType::Canceled) setPageIndex(current_index_);
      });
    }
    name_cells_.push_back(std::move(cell));
  }
}

// Null means that no group can be shown. With an empty table current_index_ still holds 1, which
// fails the upper bound here.
const Row* ChurchBookLayer::getCurrentData() const {
  if (current_index_ < 1 || current_index_ > static_cast<int>(datas_.size())) return nullptr;
  return &datas_[static_cast<std::size_t>(current_index_ - 1)];
}

void ChurchBookLayer::updateUI() {
  updateNameCells();
  setPageIndex(current_index_);
}

void ChurchBookLayer::updateNameCells() {
  for (std::size_t i = 0; i < datas_.size() && i < name_cells_.size(); ++i) setOneNameCell(name_cells_[i], datas_[i]);
}

// The dot's test runs from left to right: the level limit first, then ready(), and only after it
// are the church and data pointers dereferenced.
void ChurchBookLayer::setOneNameCell(UiMap& cell, const Row& group) {
  const int n = bookLevel(group);
  setLabel(cell.find("Text_bookName"), group.text("group_name"));
  setLabel(cell.find("Text_bookLevel"), n > 0 ? "LV." + std::to_string(n) : churchText("book_not_active"));
  const ChurchServices& s = services();
  if (engine::Node* dot = cell.root() ? cell.root()->childByName(kRedDot) : nullptr)
    dot->setVisible(n < Define::Max_Book_Level && s.ready() && ChurchRules::checkOneBookRedPoint(*s.church, *s.data, group));
}

void ChurchBookLayer::setNameCellState(int index) {
  for (std::size_t i = 0; i < name_cells_.size(); ++i)
    setShown(name_cells_[i].find("Image_select"), static_cast<int>(i) + 1 == index);
}

// Opens a page and redraws all of it, also when the index is the one already open. An index
// outside the table is clamped: with 8 groups, 0 opens the first and 12 the eighth.
void ChurchBookLayer::setPageIndex(int index) {
  const bool any = !datas_.empty();
  // An empty table shows an empty book without its buttons.
  setShown(uimap_.find("Button_activate"), false);
  setShown(uimap_.find("Button_strengthen"), false);
  if (!any) {
    for (int i = 1; i <= kMembers; ++i) setShown(uimap_.find(padded("ProjectNode_book_", i, 3, "")), false);
    return;
  }
  current_index_ = std::clamp(index, 1, static_cast<int>(datas_.size()));
  const Row& group = datas_[static_cast<std::size_t>(current_index_ - 1)];
  const int n = bookLevel(group);
  DyDataManager* data = services().data;
  int shown = 0;
  bool allMet = true;
  for (int i = 1; i <= kMembers; ++i) {
    const std::string k = std::to_string(i);
    engine::Node* member = uimap_.find(padded("ProjectNode_book_", i, 3, ""));
    if (member == nullptr) continue;
    // A zero hero id marks an unused place: its node is hidden and it counts neither for the
    // strip's position nor for allMet.
    const std::int64_t hero = group.integer("hero_id" + k);
    member->setVisible(hero != 0);
    if (hero == 0) continue;
    ++shown;
    const int advance = group.whole("advance" + k), star = group.whole("star" + k);
    engine::Node* head = findBelow(*member, "ProjectNode_servantIcon_01");
    if (head != nullptr) HeadUIHelper::setHeroWithStar(*head, hero, advance, star, false, false);
    setLabel(findBelow(*member, "Text_servantName_01_N"), ChurchServices::current().row("st_hero", hero).text("name"));
    setLabel(findBelow(*member, "Text_condition_01_N"), fillText(churchText("book_need_star"), {TextArg(static_cast<long long>(star))}));
    // One advance number becomes two words of text: getUpIndex picks the colour name and
    // getDownIndex gives the figure beside it.
    setLabel(findBelow(*member, "Text_condition_02_N"),
             fillText(churchText("book_need_advance"), {TextArg(kitItem("advance_color_str", HeadUIHelper::getUpIndex(advance))),
                                                        TextArg(static_cast<long long>(HeadUIHelper::getDownIndex(advance)))}));
    // A servant the player does not own gives null, which fails both conditions, so the head turns
    // grey and both lines take the kShort colour. An owned one must reach the star and the advance
    // together to keep its colours.
    const HeroData* pet = data ? ServantIndex::servant(*data, hero) : nullptr;
    const bool starMet = pet != nullptr && pet->star >= star, advanceMet = pet != nullptr && pet->advance >= advance;
    allMet = allMet && starMet && advanceMet;
    if (engine::Node* icon = head ? findBelow(*head, "Image_headIcon") : nullptr) setGray(*icon, !(starMet && advanceMet));
    setTextColour(findBelow(*member, "Text_condition_01_N"), starMet ? kMet : kShort);
    setTextColour(findBelow(*member, "Text_condition_02_N"), advanceMet ? kMet : kShort);
  }
  // Each member shown moves the content half a step to the left, which keeps the row centred: 1
  // member gives 76 - 76 = 0, 3 give 76 - 228 = -152 and 5 give 76 - 380 = -304.
  if (engine::Node* strip = uimap_.find("ScrollView_book")) {
    if (auto* view = dynamic_cast<engine::ScrollView*>(strip))
      view->innerContainer().setPositionX(kMemberBase - static_cast<float>(shown) / 2 * kMemberStep);
  }
  setLabel(uimap_.find("Text_currentLevel_N"), fillText(churchText("book_curr_level"), {TextArg(static_cast<long long>(n))}));
  setLabel(uimap_.find("Text_currentAttribute_N"), bonusText(group, ChurchRules::groupBonus(group, n)));
  // At the top level there is no next one, so both lines are emptied; otherwise the text of the
  // page opened before would stay.
  const bool top = n >= Define::Max_Book_Level;
  setLabel(uimap_.find("Text_nextLevel_N"), top ? "" : fillText(churchText("book_next_level"), {TextArg(static_cast<long long>(n + 1))}));
  setLabel(uimap_.find("Text_nextAttribute_N"), top ? "" : bonusText(group, ChurchRules::groupBonus(group, n + 1)));
  for (int slot = 1; slot <= 2; ++slot) {
    UiMap& cost = slot == 1 ? ppmap1_ : ppmap2_;
    const std::string k = std::to_string(slot);
    const std::int64_t item = group.integer("prop_id" + k);
    if (cost.root()) cost.root()->setVisible(item != 0);
    if (item == 0 || !cost.root()) continue;
    // The amount is asked for the current level n, so it is the price of the step from n to n + 1.
    // checkBookCanUp must use the same arguments, or the page would show one price and test
    // another.
    const std::int64_t needed = ChurchRules::need(group.integer("basic_prop" + k), group.integer("interval_prop" + k), n);
    const int kind = static_cast<int>(Define::Reward_Type::RW_PROP);
    if (engine::Node* icon = cost.find("Image_itemIcon")) TipUIHelper::registTip(kind, item, *icon);
    // Ids below Special_Item_Id_Max show the needed amount alone; other items show it against the
    // amount held.
    if (item < Define::Special_Item_Id_Max) CellHelper::setCell(cost, kind, item, needed);
    else CellHelper::setNeedItem(cost, kind, item, needed, held(item));
  }
  setLabel(uimap_.find("Text_activateStrengthen_N"), churchText(n == 0 ? "book_active_need_str" : "book_strength_need_str"));
  // The members' conditions gate activation alone, and only through this button: checkBookCanUp
  // does not look at them, and the strengthen button depends on the level alone.
  if (auto* activate = dynamic_cast<engine::Button*>(uimap_.find("Button_activate"))) {
    activate->setVisible(n == 0);
    activate->setBright(allMet);
    activate->setTouchEnabled(allMet);
  }
  setShown(uimap_.find("Button_strengthen"), n > 0);
  setLabel(uimap_.find("Text_bookName_N"), group.text("group_name"));
  setNameCellState(current_index_);
}

// Stops at the first obstacle, so the player sees one message: the level limit, then slot 1, then
// slot 2. Holding exactly the needed amount passes. Missing gold opens its own prompt, while other
// items give a plain notice.
void ChurchBookLayer::checkBookCanUp(const Row& group) {
  const int n = bookLevel(group);
  if (n >= Define::Max_Book_Level) return MoveMessage::show(churchText("book_strength_level_max"));
  for (int slot = 1; slot <= 2; ++slot) {
    const std::string k = std::to_string(slot);
    const std::int64_t item = group.integer("prop_id" + k);
    if (item == 0) continue;
    if (held(item) < ChurchRules::need(group.integer("basic_prop" + k), group.integer("interval_prop" + k), n)) {
      if (item == Define::Special_Item_Id::gold) return ImageAlert::askGold();
      return MoveMessage::show(kitText("not_enough_shenshenyihai"));
    }
  }
  enhanceOne(group.whole("config_id"));
}

void ChurchBookLayer::enhanceOne(int groupId) {
  // Noted before sending, because onReply reads only the result code from the reply and takes the
  // group from here.
  target_group_ = groupId;
  pro_hero::CEnhanceHeroGroup request;
  request.set_group_id(groupId);
  kitSend(game_cmd::CEnhanceHeroGroup, request);
}

// A null reply counts as a failure. The level rises only after a success, so a refused request
// leaves the page as it was.
void ChurchBookLayer::onReply(const pro_hero::SEnhanceHeroGroup* reply) {
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  if (DyChurch* church = services().church) church->upBookLv(target_group_);
  updateUI();
}

// Adds up the bonuses by attribute type, so two active groups of one type with 30 and 20 share a
// single line. Records at level 0 and ids without a config row are passed over. With nothing left
// to add, the text is the same as without data.
std::string ChurchBookLayer::infoText() const {
  const DyChurch* church = services().church;
  const ConfigData* config = services().config;
  if (church == nullptr || config == nullptr) return churchText("book_info_no_data");
  Attr sum;
  std::vector<int> types;
  for (const auto& [id, record] : church->book) {
    if (record.level <= 0) continue;
    const Row group = config->row("st_hero_group", id);
    if (!group) continue;
    const int type = group.whole("attr_type");
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    sum.add(type, static_cast<double>(ChurchRules::groupBonus(group, record.level)));
  }
  if (types.empty()) return churchText("book_info_no_data");
  // The records come in group order; sorting by type gives the lines an order that does not depend
  // on which groups are active.
  std::sort(types.begin(), types.end());
  std::string text = churchText("book_info_data") + "\n";
  for (int type : types) text += kitItem("Attr_Name", type) + ":+" + sum.getStr(type) + "\n";
  return text;
}

}  // namespace app
