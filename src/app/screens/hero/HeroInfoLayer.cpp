/*
 * Runs the servant detail popup: it switches panels, steps through the servants and writes the
 * server's answers into the servant record. It keeps ids, not records, and looks the servant up
 * again for each refresh, so a missing one turns the refresh into nothing. Child nodes send the
 * requests and leave the place or bit concerned in dyHero().state(); the reply handlers here read
 * it back, apply the change and refresh the panels that show it. changeRightTab is the centre of
 * the control flow, since it checks the level, refreshes the right panel and picks the left one.
 */
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/ServantReads.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/records/hero/ServantRedPoints.h"
#include "app/roads/ServantServices.h"
#include "app/screens/hero/HeroBaojuNode.h"
#include "app/screens/hero/HeroBreakThroughNode.h"
#include "app/screens/hero/HeroCardNode.h"
#include "app/screens/hero/HeroGiftNode.h"
#include "app/screens/hero/HeroInfoNode.h"
#include "app/screens/hero/HeroResultLayers.h"
#include "app/screens/hero/HeroRuneLeftNode.h"
#include "app/screens/hero/HeroRuneRightNode.h"
#include "app/screens/hero/HeroSkillListNode.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/kit/AttrChangeTip.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_guild.pb.h"
#include "pro_hero.pb.h"
#include "pro_treasure.pb.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

// Indexed by tab - 1, so the order must follow the Left enum: LEFT_SKILL is 3 and takes entry 2,
// "ProjectNode_left_skillList".
constexpr const char* kLeftPanels[] = {"ProjectNode_left_card", "ProjectNode_left_servantIllustrate",
                                       "ProjectNode_left_skillList", "ProjectNode_baoju", "ProjectNode_left_fuwen"};
// The same rule for the Right enum: RIGHT_BREAK is 4 and takes entry 3, "ProjectNode_right_break".
constexpr const char* kRightPanels[] = {"ProjectNode_right_info", "ProjectNode_right_gift", "ProjectNode_right_fuwen",
                                        "ProjectNode_right_break", "ProjectNode_baoju_strengthen", "ProjectNode_baoju_refine"};
// The guide value at which closing this popup moves the tutorial on, to 49.5. Both numbers are
// exact as doubles, so close() can compare with ==.
constexpr double kGuideClose = 49;

using ServantReads::model;

using ServantReads::playerLevel;

// Lets a reply through only when it is there and its code is SUCCESS. The error of a refusal is
// shown here, so a handler has nothing more to do on null than leave before it touches the record.
template <class Reply>
const Reply* answered(const Reply* reply) {
  if (reply == nullptr) return nullptr;
  if (reply->ret() != error_message::SUCCESS) {
    kitShowError(reply->ret());
    return nullptr;
  }
  return reply;
}

}  // namespace

HeroInfoLayer::HeroInfoLayer(std::int64_t servantId) : heroId_(servantId) {
  buildLayout("HeroUIall/HeroUIView_servant");
  HeroWindow::place(*this);
  onRelease(uimap_.find("Button_X"), true, [this] { close(); });
  std::vector<engine::CheckBox*> boxes;
  for (const char* name : {"CheckBox_info", "CheckBox_gift", "CheckBox_fuwen", "CheckBox_break"})
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(name))) boxes.push_back(box);
  // The group's positions are used directly as Right values. With a box missing, the later ones
  // would move up and open the wrong tab, so the group is made only from the full set.
  if (boxes.size() == 4) {
    tabs_ = QelCheckBoxGroup::create(boxes, [] { kitUISound("UI_fanye"); });
    tabs_->addSubChangeCallback([this](int position) { changeRightTab(position); });
    addChild(tabs_);
    auto dot = std::make_shared<engine::ImageView>();
    dot->setImage(IconPath::redPointIcon());
    // boxes[3] is the breakthrough tab. The dot is its child and so moves with it, and it stays
    // hidden until updateBreakRedPoint has judged the servant.
    dot->setContentSize({22, 22});
    dot->setPosition({boxes[3]->contentSize().width - 6, boxes[3]->contentSize().height - 6});
    dot->setVisible(false);
    boxes[3]->addChild(dot, 3);
    break_red_img = dot;
  }
  if (DyDataManager* data = model())
    for (const auto& entry : ServantIndex::sortedServants(*data)) heroes.push_back(entry.id);
  hero_nums = static_cast<int>(heroes.size());
  const auto found = std::find(heroes.begin(), heroes.end(), heroId_);
  // Counted from 1, with 0 for a servant that is not in the list: the third entry gives 3 and is
  // read back as heroes[2].
  hero_index = found == heroes.end() ? 0 : static_cast<int>(found - heroes.begin()) + 1;
  updateLeftRightBtn();
  onRelease(uimap_.find("Button_left"), true, [this] { moveLeft(); });
  onRelease(uimap_.find("Button_right"), true, [this] { moveRight(); });
  // These two are made at once because updateCard and updateInfo refresh an existing node but
  // never make one. The other nodes wait until their panel is first needed.
  if (const HeroData* s = herodata()) {
    heroCardNode = std::make_shared<HeroCardNode>(*s);
    if (engine::Node* panel = uimap_.find("ProjectNode_left_card")) panel->addChild(heroCardNode);
    heroInfoNode = std::make_shared<HeroInfoNode>(*s, *this);
    if (engine::Node* panel = uimap_.find("ProjectNode_right_info")) panel->addChild(heroInfoNode);
  }
  // right_tab_index already holds RIGHT_INFO, so this shows and refreshes the right panel but
  // leaves the left side as it is.
  changeRightTab(RIGHT_INFO);
  HeroWindow::popIn(*this);
  updateBreakRedPoint();
}

// Returns the node already in the slot, or makes one from the current servant; further arguments
// follow the servant in the constructor call. Gives null when the servant is not found. A panel
// missing from the layout still leaves the node in its slot, only without a parent. A reused node
// may show an earlier servant, which is why the update methods call updateUI on the result.
template <class NodeT, class... Args>
std::shared_ptr<NodeT> HeroInfoLayer::hosted(std::shared_ptr<NodeT>& slot, const char* panel, Args&&... args) {
  if (slot) return slot;
  const HeroData* s = herodata();
  if (s == nullptr) return nullptr;
  slot = std::make_shared<NodeT>(*s, std::forward<Args>(args)...);
  if (engine::Node* holder = uimap_.find(panel)) holder->addChild(slot);
  return slot;
}

void HeroInfoLayer::onEnter() {
  UILayer::onEnter();
  using namespace game_cmd;
  // The requests come from child nodes, but the replies are taken here because one answer can
  // concern several panels, the attribute tip and the list behind.
  whileShown([this] { return kitOnReply(SPutOnEquip, this, &HeroInfoLayer::onPutOnEquip); });
  whileShown([this] { return kitOnReply(SPutOnAllEquip, this, &HeroInfoLayer::onPutOnAllEquip); });
  whileShown([this] { return kitOnReply(SAdvance, this, &HeroInfoLayer::onAdvance); });
  whileShown([this] { return kitOnReply(SUpdateHeroStar, this, &HeroInfoLayer::onStar); });
  whileShown([this] { return kitOnReply(SChangeSpecial, this, &HeroInfoLayer::onChangeSpecial); });
  whileShown([this] { return kitOnReply(SUpdateSkill, this, &HeroInfoLayer::onUpdateSkill); });
  whileShown([this] { return kitOnReply(SUpdateRune, this, &HeroInfoLayer::onUpdateRune); });
  whileShown([this] { return kitOnReply(SPutOnTreasure, this, &HeroInfoLayer::onPutOnTreasure); });
  whileShown([this] { return kitOnReply(SHeroBreach, this, &HeroInfoLayer::onHeroBreach); });
  // Both events redraw the whole popup. The event is copied into the factory, so it does not
  // depend on the loop variable.
  for (auto event : {QelEvent::updateBag, QelEvent::HeroBaojuInfoUpdate})
    whileShown([this, event] { return kitOnEvent(event, this, [this] { updateUI(); }); });
}

// Looked up afresh at each call by heroId_; null without a data manager or when the servant is not
// held, so callers have to test it.
const HeroData* HeroInfoLayer::herodata() const {
  DyDataManager* data = model();
  return data ? ServantIndex::servant(*data, heroId_) : nullptr;
}

HeroData* HeroInfoLayer::mutableHerodata() {
  DyDataManager* data = model();
  return data ? ServantIndex::servant(*data, heroId_) : nullptr;
}

void HeroInfoLayer::close() {
  HeroWindow::popOut(*this);
  DyDataManager* data = model();
  if (data == nullptr) return;
  auto& player = data->roleData().player_info();
  // At any other guide value closing leaves the tutorial alone. The new value is stored before the
  // event is fired, so listeners find it in place.
  if (player.guide == kGuideClose) {
    player.guide = kGuideClose + 0.5;
    kitEvent(QelEvent::updateGuide);
  }
}

// Shows one panel of a set and hides the others. The string_view makes this a comparison of text;
// two plain char pointers would be compared by address.
void HeroInfoLayer::showPanel(const char* const* names, std::size_t count, const char* shown) {
  for (std::size_t i = 0; i < count; ++i)
    if (engine::Node* node = uimap_.find(names[i])) node->setVisible(std::string_view(names[i]) == shown);
}

// Refusing a tab works by calling this method again with the tab shown before, or with RIGHT_INFO,
// which has no level condition, when that was the refused tab itself. In the second call the
// refused tab counts as the old one. So a tap on breakthrough from the information tab, at too low
// a level, ends on information with the left side back on the card, and the tab box is moved back
// too.
void HeroInfoLayer::changeRightTab(int tab) {
  const int old = right_tab_index;
  right_tab_index = tab;
  if (tab == RIGHT_BREAK && playerLevel() < Define::Function_Open_Level::HeroBreak) {
    MoveMessage::show(kitText("heroui", "break_open_level"));
    return changeRightTab(old == RIGHT_BREAK ? RIGHT_INFO : old);
  }
  if (tab == RIGHT_RUNE && playerLevel() < Define::Function_Open_Level::Rune) {
    MoveMessage::show(kitText("heroui", "rune_open_level"));
    return changeRightTab(old == RIGHT_RUNE ? RIGHT_INFO : old);
  }
  if (tab == RIGHT_INFO) updateInfo();
  if (tab == RIGHT_GIFT) updateGift();
  if (tab == RIGHT_BREAK) updateBreakThrough();
  if (tab == RIGHT_RUNE) updateRune();
  if (tab >= RIGHT_INFO && tab <= RIGHT_BAOJU_REFINE) showPanel(kRightPanels, std::size(kRightPanels), kRightPanels[tab - 1]);
  // Only tabs 1 to 4 have a box; the two treasure tabs leave the selection alone. The group is
  // moved just when it stands on another tab, as after a refusal.
  if (tabs_ && tab <= 4 && tabs_->getCurrentIndex() != tab) tabs_->setSelect(tab);
  // The rune tab needs its partner on the left, and the treasure tabs keep whatever is there.
  // Going from runes to talents, for example, falls through to the card.
  if (tab == RIGHT_RUNE) changeLeftTab(LEFT_RUNE);
  else if (tab == RIGHT_BAOJU_STRENGTHEN || tab == RIGHT_BAOJU_REFINE) return;
  else if (tab == RIGHT_INFO && old == RIGHT_INFO) return;  // a detail panel opened from the tab stays
  else changeLeftTab(LEFT_CARD);
}

// Refreshes the panel's content before showing it. LEFT_CARD and LEFT_RUNE have no refresh here:
// updateUI calls updateCard itself, and changeRightTab has run updateRune, which fills both rune
// sides, before it asks for LEFT_RUNE.
void HeroInfoLayer::changeLeftTab(int tab) {
  if (tab == LEFT_INFO) {
    if (!heroAttrNode) {
      if (const HeroData* s = herodata()) {
        heroAttrNode = std::make_shared<HeroAttrNode>(*s);
        if (engine::Node* panel = uimap_.find("ProjectNode_left_servantIllustrate")) panel->addChild(heroAttrNode);
      }
    }
    updateAttr();
  }
  if (tab == LEFT_SKILL) updateSkill();
  if (tab == LEFT_TREASURE) updateBaoju();
  if (tab >= LEFT_CARD && tab <= LEFT_RUNE) showPanel(kLeftPanels, std::size(kLeftPanels), kLeftPanels[tab - 1]);
  left_tab_index = tab;
}

void HeroInfoLayer::updateCard() {
  if (const HeroData* s = herodata(); s && heroCardNode) heroCardNode->updateUI(*s);
}

void HeroInfoLayer::updateInfo() {
  if (const HeroData* s = herodata(); s && heroInfoNode) heroInfoNode->updateUI(*s);
}

// Does nothing until the attribute details have been opened once, so the reply handlers can call
// it without checking which panel is shown.
void HeroInfoLayer::updateAttr() {
  if (const HeroData* s = herodata(); s && heroAttrNode) heroAttrNode->updateUI(*s);
}

// Makes the node on the first call even when its panel is hidden, which happens when onAdvance
// calls it from another left panel.
void HeroInfoLayer::updateSkill() {
  const HeroData* s = herodata();
  if (s == nullptr) return;
  if (auto node = hosted(heroSkillList, "ProjectNode_left_skillList")) node->updateUI(*s);
}

void HeroInfoLayer::updateBaoju() {
  const HeroData* s = herodata();
  if (s == nullptr) return;
  if (auto node = hosted(baoju_node, "ProjectNode_baoju")) node->updateUI(*s);
}

void HeroInfoLayer::updateGift() {
  const HeroData* s = herodata();
  if (s == nullptr) return;
  if (auto node = hosted(heroGiftNode, "ProjectNode_right_gift")) node->updateUI(*s);
}

void HeroInfoLayer::updateBreakThrough() {
  const HeroData* s = herodata();
  if (s == nullptr) return;
  if (auto node = hosted(breakThroughNode, "ProjectNode_right_break")) node->updateUI(*s);
}

void HeroInfoLayer::updateRune() {
  // The right panel is bound to the left one, which is made first.
  const HeroData* s = herodata();
  // The right node is given the left one by reference; the leftRune slot keeps that node for as
  // long as the layer exists.
  auto left = s ? hosted(leftRune, "ProjectNode_left_fuwen", *this) : nullptr;
  if (!left) return;
  auto right = hosted(rightRune, "ProjectNode_right_fuwen", *left);
  left->updateUI(*s);
  if (right) right->updateUI(*s);
}

bool HeroInfoLayer::breakRedPointShown() const { return break_red_img && break_red_img->isVisible(); }

// The dot stays off when the servant, the data or the config is missing, when the player is below
// the opening level, or when there is no next step. Exact amounts are enough: if the step asks for
// 20 chips, 20 pass and 19 do not.
void HeroInfoLayer::updateBreakRedPoint() {
  const HeroData* s = herodata();
  DyDataManager* data = model();
  const ConfigData* config = ServantServices::current().config;
  bool due = false;
  if (s && data && config && playerLevel() >= Define::Function_Open_Level::HeroBreak) {
    // Something to do: the next step's player level, chips and stones are all there.
    const Row next = ServantGrowth::nextBreach(*config, s->hero_breach_level, s->hero_breach_time);
    const auto chip = ServantRedPoints::servantChip(*data, s->id);
    due = next && playerLevel() >= next.integer("player_level") &&
          ServantRedPoints::chipsHeld(*data, chip.chipId) >= next.integer("hero_piece_count") &&
          data->bagData().itemNum(Define::HERO_BREAK_PROP_ID, Define::Item_Type::ITEM) >= next.integer("breach_stone_count");
  }
  if (break_red_img) break_red_img->setVisible(due);
}

// left_tab_index is read after changeRightTab has run, so the second call repeats the left panel
// that was settled on. On the information tab this keeps an opened detail panel and fills it for
// the current servant; on the talent tab it is the card.
void HeroInfoLayer::updateUI() {
  changeRightTab(right_tab_index);
  changeLeftTab(left_tab_index);
  updateCard();
  updateInfo();
  updateBreakRedPoint();
}

// Of 5 servants, the first hides the left arrow and the fifth the right one. With an empty list,
// index and count are both 0: the right arrow goes by that equality, the left one by the count.
void HeroInfoLayer::updateLeftRightBtn() {
  if (engine::Node* left = uimap_.find("Button_left")) left->setVisible(hero_index != 1 && hero_nums > 0);
  if (engine::Node* right = uimap_.find("Button_right")) right->setVisible(hero_index != hero_nums);
}

// Stops at the last servant instead of wrapping round. heroId_ has to change before updateUI,
// because the refreshes find the servant by it: from index 2 the new index is 3 and the id is
// heroes[2].
void HeroInfoLayer::moveRight() {
  if (hero_index >= hero_nums) return;
  ++hero_index;
  updateLeftRightBtn();
  heroId_ = heroes[static_cast<std::size_t>(hero_index - 1)];
  updateUI();
}

void HeroInfoLayer::moveLeft() {
  if (hero_index <= 1) return;
  --hero_index;
  updateLeftRightBtn();
  heroId_ = heroes[static_cast<std::size_t>(hero_index - 1)];
  updateUI();
}

// Computes on a copy, so the held record keeps its own attr. Handlers call it before and after a
// change and give both results to AttrChangeTip; without servant or config the result is empty.
std::vector<double> HeroInfoLayer::finalAttr() const {
  const HeroData* s = herodata();
  const ConfigData* config = ServantServices::current().config;
  if (s == nullptr || config == nullptr) return {};
  HeroData copy = *s;
  copy.getAttr(*config);
  return copy.attr.getFinalAttr();
}

void HeroInfoLayer::onPutOnEquip(const pro_equip::SPutOnEquip* msg) {
  if (answered<pro_equip::SPutOnEquip>(msg) == nullptr) return;
  HeroData* s = mutableHerodata();
  DyDataManager* data = model();
  if (s == nullptr || data == nullptr) return;
  // HeroInfoNode left this place in the state just before it sent the request.
  const int slot = data->dyHero().state().the_equiping_pos;
  // Has to be taken before setEquip, or the tip would compare the new values with themselves.
  const auto before = finalAttr();
  s->setEquip(slot, true);
  AttrChangeTip::showWithChange(before, finalAttr(), s->level);
  if (heroInfoNode) heroInfoNode->showEquipEffect(slot);
  updateInfo();
  updateAttr();
  kitUISound("UI_zhuangbei");
  kitEvent(QelEvent::HeroUpdate);
}

void HeroInfoLayer::onPutOnAllEquip(const pro_equip::SPutOnAllEquip* msg) {
  const auto* reply = answered<pro_equip::SPutOnAllEquip>(msg);
  HeroData* s = mutableHerodata();
  if (reply == nullptr || s == nullptr) return;
  const auto before = finalAttr();
  // The reply brings the complete set of worn places and replaces the old one. The old set is kept
  // so that the effect plays only on places that were filled by this reply.
  const int old = s->equips;
  s->equips = reply->equiped();
  updateInfo();
  updateAttr();
  if (heroInfoNode) heroInfoNode->showAutoEquipEffect(old, reply->equiped());
  kitUISound("UI_zhuangbei");
  AttrChangeTip::showWithChange(before, finalAttr(), s->level);
  kitEvent(QelEvent::HeroUpdate);
}

void HeroInfoLayer::onAdvance(const pro_hero::SAdvance* msg) {
  HeroData* s = mutableHerodata();
  if (answered<pro_hero::SAdvance>(msg) == nullptr || s == nullptr) return;
  // A full copy, because upAdvance changes the record in place and the success layer is given both
  // states.
  const HeroData before = *s;
  s->upAdvance();
  addChild(std::make_shared<HeroAdvanceSuccessLayer>(before, *s), 10);
  updateInfo();
  updateSkill();
  updateAttr();
  kitEvent(QelEvent::HeroUpdate);
  kitUISound("UI_qianghua");
}

void HeroInfoLayer::onStar(const pro_hero::SUpdateHeroStar* msg) {
  HeroData* s = mutableHerodata();
  DyDataManager* data = model();
  if (answered<pro_hero::SUpdateHeroStar>(msg) == nullptr || s == nullptr || data == nullptr) return;
  // Power is worked out on each side of upStar, since the record holds only the new star
  // afterwards.
  const double before = ServantIndex::power(*data, *s);
  s->upStar();
  const double after = ServantIndex::power(*data, *s);
  addChild(std::make_shared<HeroStarUpSuccessLayer>(before, after, s->id, s->star), 10);
  updateInfo();
  updateAttr();
  kitEvent(QelEvent::HeroUpdate);
  kitUISound("UI_qianghua");
}

void HeroInfoLayer::onChangeSpecial(const pro_guild::SChangeSpecial* msg) {
  HeroData* s = mutableHerodata();
  DyDataManager* data = model();
  if (answered<pro_guild::SChangeSpecial>(msg) == nullptr || s == nullptr || data == nullptr) return;
  // Applies the bit that changGiftType stored when the request was sent. This handler fires no
  // HeroUpdate.
  s->changeSpecial(data->dyHero().state().the_sp_pos);
  updateGift();
}

void HeroInfoLayer::onUpdateSkill(const pro_hero::SUpdateSkill* msg) {
  HeroData* s = mutableHerodata();
  DyDataManager* data = model();
  if (answered<pro_hero::SUpdateSkill>(msg) == nullptr || s == nullptr || data == nullptr) return;
  // The slot was left in the state by the sender. If skillLevel gives 1 for a slot without a
  // stored level, 2 is stored.
  const int slot = data->dyHero().state().the_skill_pos;
  // The level shown before the rise is the one the slot's rule gives (a skill opened by the
  // advance has no stored level yet).
  s->skilllevels[slot] = ServantGrowth::skillLevel(*s, slot) + 1;
  updateSkill();
  if (heroSkillList) heroSkillList->showSkillLevelUpEffect();
  updateInfo();
  kitUISound("UI_qianghua");
  kitEvent(QelEvent::HeroUpdate);
}

// The servant is taken from the reply rather than from heroId_, so the record changed need not be
// the one on screen; updateRune then redraws the servant shown.
void HeroInfoLayer::onUpdateRune(const pro_equip::SUpdateRune* msg) {
  const auto* reply = answered<pro_equip::SUpdateRune>(msg);
  DyDataManager* data = model();
  if (reply == nullptr || data == nullptr) return;
  HeroData* s = ServantIndex::servant(*data, reply->hero_id());
  if (s == nullptr) return;
  // Compared before the new level is stored, as afterwards the two would be equal. A reply that
  // raises only the experience plays no effect.
  if (reply->level() != ServantGrowth::runeLevel(*s, reply->rune_pos()) && rightRune) rightRune->showUpgardeEffect(reply->rune_pos());
  s->rune_levels[reply->rune_pos()] = reply->level();
  s->rune_exps[reply->rune_pos()] = reply->exp();
  updateRune();
  kitUISound("UI_qianghua");
}

// Writes nothing to the record itself but leaves the success step to the treasure node, which is
// therefore made if its panel was never opened. The attributes are read on both sides of that
// call.
void HeroInfoLayer::onPutOnTreasure(const pro_treasure::SPutOnTreasure* msg) {
  HeroData* s = mutableHerodata();
  if (answered<pro_treasure::SPutOnTreasure>(msg) == nullptr || s == nullptr) return;
  const auto before = finalAttr();
  hosted(baoju_node, "ProjectNode_baoju");
  if (baoju_node) baoju_node->petOnBaojuSuccess();
  updateInfo();
  kitUISound("UI_zhuangbei");
  AttrChangeTip::showWithChange(before, finalAttr(), s->level);
  kitEvent(QelEvent::HeroUpdate);
}

// Passes the success on to the breakthrough node in the same way. The red point is judged again
// afterwards because it depends on the breach level and on the chips and stones held.
void HeroInfoLayer::onHeroBreach(const pro_hero::SHeroBreach* msg) {
  if (answered<pro_hero::SHeroBreach>(msg) == nullptr) return;
  hosted(breakThroughNode, "ProjectNode_right_break");
  if (breakThroughNode) breakThroughNode->onHeroBreakSuccess();
  updateBreakRedPoint();
}

}  // namespace app
