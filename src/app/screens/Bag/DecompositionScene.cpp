/*
 * Runs the screen where held things are broken down or reborn in two rounds with the server. The
 * tab decides what a slot may hold; pickers and auto-add write the selection, and drawSlots()
 * redraws the slots from it after each change. decompose() sends only a preview request; the reply
 * opens DecReward, whose confirm action sends the real one from the same selection. Success events
 * then empty the slots. Creation takes a touch lock that the entry animation releases at its end,
 * where the tutorial step is checked too.
 */
#include "app/screens/Bag/DecompositionScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Bag/DecAddPetLayer.h"
#include "app/screens/Bag/DecHelpLayer.h"
#include "app/screens/Bag/DecReward.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace app {

namespace {

using IT = Define::Item_Type;
constexpr int kRedMarkPets = 5;
constexpr int kRebirthSlot = 2;  // the middle one of five
constexpr float kPlayInShift = 260;
constexpr float kPlayInFirst = 0.2f, kPlayInNext = 0.1f;
// Tutorial steps of the decomposer; 164 and 217 belong to the confirm and reward popups.
constexpr std::int64_t kGuideAutoAdd = 162, kGuideDecompose = 163, kGuideConfirm = 164, kGuideShop = 165;

// The shop group of each decomposition tab, its label node and its toast; the rebirth tabs count
// as the pet tab's group for the currency line.
struct TabShop {
  int group;
  const char* label;
  const char* toast;
  int navigation;
};
const TabShop& shopOf(int tab) {
  static const TabShop shops[] = {{7, "Image_Mall_JL", "寵物商店", FastGoIds::UI_ID_FJQ_pet},
                                  {8, "Image_Mall_DG", "材料商店", FastGoIds::UI_ID_FJQ_Material},
                                  {4, "Image_Mall_JLQ", "精靈球商店", FastGoIds::UI_ID_FJQ_Ball}};
  return tab >= 1 && tab <= 3 ? shops[tab - 1] : shops[0];
}

// The tab a jump into the screen asks for (the shop's way back names its tab), else the pet tab.
int startTab() {
  FastGoHelper& go = FastGoHelper::shared();
  if (!go.isGoto()) return 1;
  if (go.nCurGotoType == FastGoIds::UI_ID_FJQ_Ball) return 3;
  if (go.nCurGotoType == FastGoIds::UI_ID_FJQ_Material) return 2;
  return 1;
}

// Points into the model's player info, so writing through it moves the tutorial on. The tap
// callbacks below fetch it again instead of keeping it, and it is null without a model.
double* guideStep() {
  auto* model = kitModel();
  return model ? &model->roleData().player_info().guide : nullptr;
}

const std::string& decText(std::string_view key) { return kitText("Decomposition", key); }

std::vector<RewardInfo> rewardsOf(const google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& list) {
  std::vector<RewardInfo> out;
  for (const auto& r : list) out.push_back(RewardInfo::fromProto(r));
  return out;
}

}  // namespace

DecompositionScene::DecompositionScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void DecompositionScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("fenjieqi/fenjieqi");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_fj")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("HomeScene"); });
  }
  onRelease(uimap_.find("Button_fenjie"), true, [this] { decompose(); });
  onRelease(uimap_.find("Button_tianjia"), true, [this] { AutoAdd(); });
  // The tab numbers 1 to 5 double as the help ids, so each tab opens its own text.
  onRelease(uimap_.find("Button_help"), true, [this] { addChild(std::make_shared<DecHelpLayer>(bag_type_), 10); });
  onRelease(uimap_.find("Button_mall"), true, [this] { OpenShop(); });
  for (int i = 0; i < 5; ++i) {
    auto* node = uimap_.find("FileNode_add_" + std::to_string(i + 1));
    if (!node) continue;
    cells_[static_cast<std::size_t>(i)] = createMap(node->shared_from_this());
    onRelease(cells_[static_cast<std::size_t>(i)].find("Button_add"), true, [this] { openPicker(); });
    onRelease(cells_[static_cast<std::size_t>(i)].find("Button_shut"), true, [this, i] { removeSlot(i); });
  }
  std::vector<ImageCheckBox::TabPair> pairs;
  const std::array<std::array<const char*, 3>, 5> tabs = {{{"Node_checkbox_fj_JL", "Image_fjjl_on", "Image_fjjl_pick"},
                                                           {"Node_checkbox_fj_CL", "Image_fjcl_on", "Image_fjcl_pick"},
                                                           {"Node_checkbox_fj_JLQ", "Image_fjjlq_on", "Image_fjjlq_pick"},
                                                           {"Node_checkbox_cs_JL", "Image_csjl_on", "Image_csjl_pick"},
                                                           {"Node_checkbox_cs_BJ", "Image_csbj_on", "Image_csbj_pick"}}};
  for (const auto& t : tabs)
    if (auto* n = uimap_.find(t[0])) pairs.push_back(ImageCheckBox::initOneNode(*n, t[1], t[2]));
  // Input stays off until the entry animation has brought everything in; the tabs answer only then.
  entryLock_ = TouchLock::shared().hold();
  tabs_ = ImageCheckBox::initGroup(std::move(pairs), [this](int index) { selectTab(index); });
  if (tabs_) ImageCheckBox::setTouchEnabled(tabs_->imgs, false);
  const int tab = startTab();
  if (tabs_) ImageCheckBox::setSelectIndex(*tabs_, tab);
  // Called directly although it is also the group's callback; a second call with the same tab
  // returns at once. It must come before the animation, which looks at which buttons the tab has
  // left visible.
  selectTab(tab);
  OnPlayInAnimation();
  updateRed();
}

// Lists twelve steps: two pictures from the left, five tabs from the right, five slots from the
// left. A missing node still gets its entry, so firstSlot is 7 and the side buttons join entries
// 7, 9 and 11. Everything is hidden before the first step starts.
void DecompositionScene::OnPlayInAnimation() {
  const auto node = [this](const char* name) { return uimap_.find(name); };
  const auto slot = [this](int i) -> engine::Node* {
    const auto& root = cells_[static_cast<std::size_t>(i)].root();
    return root ? &*root : nullptr;
  };
  playIn_ = {{node("Image_blue"), -kPlayInShift, {}}, {node("Image_fenjieqi"), -kPlayInShift, {}}};
  for (const char* tab : {"Node_checkbox_fj_JL", "Node_checkbox_fj_CL", "Node_checkbox_fj_JLQ", "Node_checkbox_cs_JL", "Node_checkbox_cs_BJ"})
    playIn_.push_back({node(tab), kPlayInShift, {}});
  // Bringing the slots in shows all five, which fits because startTab() gives only tabs 1 to 3,
  // the ones that use five slots.
  for (int i = 0; i < 5; ++i) playIn_.push_back({slot(i), -kPlayInShift, {}});
  const std::size_t firstSlot = playIn_.size() - 5;
  // The shop, decompose and auto-add buttons come in beside slots 1, 3 and 5, each only where the
  // start tab shows it.
  const std::pair<const char*, std::size_t> besides[] = {{"Button_mall", firstSlot}, {"Button_fenjie", firstSlot + 2},
                                                         {"Button_tianjia", firstSlot + 4}};
  // Only a button visible now is listed, since bringing it in makes it visible: a start on the
  // ball tab must keep Button_tianjia hidden.
  for (auto [name, at] : besides)
    if (engine::Node* n = node(name); n != nullptr && n->isVisible()) playIn_[at].beside.emplace_back(n, kPlayInShift);
  for (const PlayIn& in : playIn_) {
    if (in.node) in.node->setVisible(false);
    for (auto [n, dx] : in.beside) n->setVisible(false);
  }
  playInStep(0);
}

// Runs one step and lets the end of its move start the next. With every node present the chain
// takes about 0.2 + 11 x 0.1 = 1.3 seconds; past the last entry it gives input back and checks the
// tutorial.
void DecompositionScene::playInStep(std::size_t step) {
  if (step == playIn_.size()) {
    entered_ = true;
    entryLock_.reset();
    if (tabs_) ImageCheckBox::setTouchEnabled(tabs_->imgs, true);
    return checkGuide();
  }
  const PlayIn& in = playIn_[step];
  const float seconds = step == 0 ? kPlayInFirst : kPlayInNext;
  const auto bringIn = [seconds](engine::Node& n, float dx, std::function<void()> arrived) {
    const engine::Vec2 place = n.position();
    n.setPosition(place + engine::Vec2{dx, 0});
    n.setVisible(true);
    n.runAction(engine::Sequence::create(engine::MoveTo::create(seconds, place), engine::CallFunc::create(std::move(arrived))));
  };
  // Side nodes get an empty callback: only the main node may go on, or the next step would run
  // twice.
  for (auto [n, dx] : in.beside) bringIn(*n, dx, [] {});
  // A missing main node has no move to wait for, so the chain goes on at once instead of stopping
  // with input still locked.
  if (in.node == nullptr) return playInStep(step + 1);
  bringIn(*in.node, in.dx, [this, step] { playInStep(step + 1); });
}

// Points at the button of the current tutorial step, if this screen has one. It runs after the
// entry animation, after a successful decomposition and after the guided auto-add, which moves 162
// to 163 and so points at Button_fenjie next.
void DecompositionScene::checkGuide() {
  double* step = guideStep();
  if (step == nullptr || !uiKit().showGuide) return;
  const auto point = [this](const char* name, int guideNo, std::function<void()> onTouch) {
    if (engine::Node* target = uimap_.find(name)) uiKit().showGuide(*target, guideNo, std::move(onTouch));
  };
  if (*step == kGuideAutoAdd) {
    point("Button_tianjia", static_cast<int>(kGuideAutoAdd), [this] {
      if (double* s = guideStep()) *s = kGuideDecompose;
      AutoAdd();
      checkGuide();
    });
  } else if (*step == kGuideDecompose) {
    point("Button_fenjie", static_cast<int>(kGuideDecompose), [this] {
      // Set before the request, because the confirm popup shows its own pointer only if it finds
      // 164 when it enters.
      if (double* s = guideStep()) *s = kGuideConfirm;
      decompose();
    });
  } else if (*step == kGuideShop) {
    point("Button_mall", static_cast<int>(kGuideShop), [this] {
      if (double* s = guideStep()) *s = 0;
      OpenShop();
    });
  }
}

void DecompositionScene::OpenShop() {
  if (isRebirth()) return;
  const TabShop& shop = shopOf(bag_type_);
  FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, shop.navigation, shop.group);
  MoveMessage::show(shop.toast);
}

// The currency the tab's shop sells for: its icon, the count held and its name.
void DecompositionScene::updateCurrency() {
  auto* model = kitModel();
  if (model == nullptr) return;
  // Follows the tables from the shop group through its shop_id1 entry to the resource that shop
  // takes. The rebirth case matters because the exchange event can arrive on any tab.
  const Row group = kitRow("st_shop_group", shopOf(isRebirth() ? 1 : bag_type_).group);
  const Row shop = group ? kitRow("st_shop_info", group.integer("shop_id1")) : Row();
  const std::int64_t currency = shop ? shop.integer("resource_1") : 0;
  if (currency == 0) return;
  const Row prop = kitRow("st_prop", currency);
  if (auto* icon = dynamic_cast<engine::ImageView*>(uimap_.find("Image_prop")))
    icon->setImage(IconPath::itemIcon(prop.whole("icon_id")));
  if (auto* count = dynamic_cast<engine::Text*>(uimap_.find("Text_num")))
    count->setString(std::to_string(model->bagData().itemNum(currency, IT::ITEM)));
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_prop"))) name->setString(prop.text("name") + ":");
}

// Each subscription captures this scene and hands back its own stop function; all are kept in
// stops_ so that onExit() can end them.
void DecompositionScene::onEnter() {
  SceneView::onEnter();
  stops_.push_back(kitOnEvent(QelEvent::DecomposeSucc, this, [this] {
    clearChoice();
    updateRed();
    checkGuide();
  }));
  stops_.push_back(kitOnEvent(QelEvent::GCEchange, this, [this] { updateCurrency(); }));
  stops_.push_back(kitOnEvent(QelEvent::RebornSucc, this, [this] { clearChoice(); }));
  stops_.push_back(kitOnReply(game_cmd::SDecomposeGet, [this](const pro_item::SDecomposeGet* m) { onDecomposePreview(m); }));
  stops_.push_back(kitOnReply(game_cmd::SRebornGet, [this](const pro_item::SRebornGet* m) { onRebornPreview(m); }));
}

void DecompositionScene::onExit() {
  for (auto& stop : stops_)
    if (stop) stop();
  stops_.clear();
  SceneView::onExit();
}

// Ignores the tab already open and numbers outside 1 to 5, so bag_type_ stays in range once set.
// It starts at 0, which lets the first call through whatever the tab.
void DecompositionScene::selectTab(int tab) {
  if (tab == bag_type_ || tab < CellType_Pet || tab > CellType_Baoju_rebirth) return;
  bag_type_ = tab;
  // Comes after bag_type_ is set, as drawSlots() reads the new tab to decide how many slots show.
  // A choice made on one tab isn't carried into another.
  clearChoice();
  const bool rebirth = isRebirth();
  uimap_.at("Image_chongsheng").setVisible(rebirth);
  uimap_.at("Image_fenjie").setVisible(!rebirth);
  uimap_.at("Button_tianjia").setVisible(tab == CellType_Pet || tab == CellType_Material);
  uimap_.at("Button_mall").setVisible(!rebirth);
  if (rebirth) return;
  for (int t = CellType_Pet; t <= CellType_PetBall; ++t)
    if (engine::Node* label = uimap_.find(shopOf(t).label)) label->setVisible(t == tab);
  updateCurrency();
}

void DecompositionScene::clearChoice() {
  SeleItem_ = {};
  SeleId_ = 0;
  drawSlots();
}

// Redraws all five slots from the current selection, throwing away the old cells first. Rebirth
// tabs show only the middle slot and wrap SeleId_ as a slot of kind PET or TREASURE, so both modes
// share the drawing below.
void DecompositionScene::drawSlots() {
  auto* model = kitModel();
  for (int i = 0; i < 5; ++i) {
    UiMap& slot = cells_[static_cast<std::size_t>(i)];
    if (!slot.root()) continue;
    const bool shown = !isRebirth() || i == kRebirthSlot;
    slot.root()->setVisible(shown);
    auto* holder = slot.find("Panel_head");
    if (holder) holder->removeAllChildren();
    const IT rebirthKind = bag_type_ == CellType_Baoju_rebirth ? IT::TREASURE : IT::PET;
    DecomposeSlot content = isRebirth() ? DecomposeSlot{static_cast<int>(rebirthKind), SeleId_} : SeleItem_[static_cast<std::size_t>(i)];
    const bool filled = shown && !content.empty();
    // A filled slot's add button is off, so a slot opens the picker only while it is empty;
    // Button_shut empties it again.
    if (auto* add = dynamic_cast<engine::Widget*>(slot.find("Button_add"))) add->setTouchEnabled(!filled);
    cell::setVisible(slot, "Text_add", !filled);  // the plus of an empty slot, under a filled slot's cell
    if (auto* shut = slot.find("Button_shut")) shut->setVisible(filled);
    if (!filled || !holder || !model) continue;
    UiMap cell = CellHelper::createOneCell();
    if (!cell.root()) continue;
    if (content.kind == static_cast<int>(IT::PET)) {
      // The slot holds the key of the hero map, while the cell is given the id inside the hero's
      // record. If the pet is no longer held, the cell is added without pet data.
      const auto& heroes = model->dyHero().heroes();
      if (auto pet = heroes.find(content.id); pet != heroes.end()) CellHelper::setPetdata(cell, pet->second.id, false, true);
    } else if (content.kind == static_cast<int>(IT::TREASURE)) {
      CellHelper::setBaojudata(cell, content.id, false, true);
    } else {
      const ItemData* held = model->bagData().getItem(static_cast<IT>(content.kind), content.id);
      if (held) CellHelper::setdata(cell, held, false, true);
    }
    cell.root()->setScale(0.8f);
    cell.root()->setPosition({holder->contentSize().width / 2, holder->contentSize().height / 2});
    holder->addChild(cell.root());
  }
}

void DecompositionScene::removeSlot(int index) {
  if (isRebirth()) {
    SeleId_ = 0;
  } else {
    SeleItem_[static_cast<std::size_t>(index)] = {};
  }
  drawSlots();
}

void DecompositionScene::AutoAdd() {
  auto* model = kitModel();
  if (!model) return;
  const bool anyFree = std::any_of(SeleItem_.begin(), SeleItem_.end(), [](const DecomposeSlot& s) { return s.empty(); });
  // Full slots end it silently; the toast below is for free slots with nothing found to put in
  // them.
  if (!anyFree) return;
  const int added = autoAdd(*model, bag_type_, SeleItem_);
  drawSlots();
  if (added == 0) MoveMessage::show(decText("notmaterial"));
}

void DecompositionScene::openPicker() {
  std::shared_ptr<DecAddPetLayer> picker;
  switch (bag_type_) {
    case CellType_Pet: picker = std::make_shared<DecAddPetLayer>(*this); break;
    case CellType_Material: picker = std::make_shared<DecAddMaterialLayer>(*this); break;
    case CellType_PetBall: picker = std::make_shared<DecAddPetBallLayer>(*this); break;
    case CellType_Pet_rebirth: picker = std::make_shared<DecAddPet_rebirthLayer>(*this); break;
    case CellType_Baoju_rebirth: picker = std::make_shared<DecAddPetBaoju_rebirthLayer>(*this); break;
    default: return;
  }
  addChild(picker, 10);
}

void DecompositionScene::CallBackSeleItem(std::int64_t uniqueId) {
  SeleId_ = uniqueId;
  drawSlots();
}

void DecompositionScene::CallBackSeleItem(const DecomposeSlots& slots) {
  SeleItem_ = slots;
  drawSlots();
}

// Sends only the preview request, CRebornGet or CDecomposeGet; the real one leaves from the
// popup's action. Both branches stop with a toast when nothing is chosen.
void DecompositionScene::decompose() {
  auto* model = kitModel();
  if (!model) return;
  if (isRebirth()) {
    if (SeleId_ == 0) return MoveMessage::show(decText("PleaseAddMaterial"));
    pro_item::CRebornGet msg;
    msg.set_item_type(static_cast<int>(bag_type_ == CellType_Pet_rebirth ? IT::PET : IT::TREASURE));
    msg.set_unique_id(SeleId_);
    return kitSend(game_cmd::CRebornGet, msg, true);
  }
  const auto datas = decomposeDatas(*model, SeleItem_);
  if (datas.empty()) return MoveMessage::show(decText("PleaseAddMaterial"));
  pro_item::CDecomposeGet msg;
  for (const auto& d : datas) *msg.add_datas() = d;
  kitSend(game_cmd::CDecomposeGet, msg, true);
}

// The tab number is the key of the question, so tabs 1 to 3 each use their own; both rebirth tabs
// use key 4. The slots stay as they are on confirm and are emptied by the DecomposeSucc event.
void DecompositionScene::onDecomposePreview(const pro_item::SDecomposeGet* reply) {
  if (!reply) return MoveMessage::show("SDecomposeGet");
  if (reply->ret() != error_message::SUCCESS) return ErrMessage::show(reply->ret());
  DecReward::show(decText(std::to_string(bag_type_)), rewardsOf(reply->rewards()), [this] {
    auto* model = kitModel();
    if (!model) return;
    // The same selection again: the confirm popup covered the screen, nothing could change it.
    pro_item::CDecompose msg;
    for (const auto& d : decomposeDatas(*model, SeleItem_)) *msg.add_datas() = d;
    kitSend(game_cmd::CDecompose, msg, true);
  });
}

void DecompositionScene::onRebornPreview(const pro_item::SRebornGet* reply) {
  if (!reply) return MoveMessage::show("SRebornGet");
  if (reply->ret() != error_message::SUCCESS) return ErrMessage::show(reply->ret());
  DecReward::show(decText("4"), rewardsOf(reply->items()), [this] {
    if (SeleId_ == 0) return;
    pro_item::CReborn msg;
    // The type is worked out from the tab again, just as in decompose(), so the real request names
    // the same kind as the preview did.
    msg.set_item_type(static_cast<int>(bag_type_ == CellType_Pet_rebirth ? IT::PET : IT::TREASURE));
    msg.set_unique_id(SeleId_);
    kitSend(game_cmd::CReborn, msg, true);
  });
}

// Both marks light once the hero data's count reaches five, and go out without a model. Only
// creation and a successful decomposition refresh them.
void DecompositionScene::updateRed() {
  auto* model = kitModel();
  const bool red = model && model->dyHero().getPetQualityNumber23() >= kRedMarkPets;
  if (auto* mark = uimap_.find("Image_hongdian")) mark->setVisible(red);
  if (auto* glow = uimap_.find("TX_icon_light")) glow->setVisible(red);
}

}  // namespace app
